/*
 * Carries a touched gem through a chain of transitions: it swells, shrinks back, flies to a slot
 * of the HUD and is counted there. Each step starts from the completion of the one before, and
 * goes on only while the seams and the gem still exist. The slots' colours and the number in use
 * live on the HUD objects. A slot is claimed at take-off, so two gems of one new colour in the air
 * together share it, and myBox on the gem remembers it until landing.
 */
#include "interactions/Gems.h"

#include <cmath>

#include "engine/display/Group.h"
#include "interactions/HandlerSupport.h"
#include "level/LevelMarks.h"
#include "leveldata/LevelObject.h"
#include "shell/Globals.h"
#include "shell/ScreenServices.h"
#include "shell/dmBitmapFont.h"

namespace game::interactions {

namespace {

ScoreBoardFields* boxFields() {
    auto& hud = globals().gameUI_dis;
    return hud ? &hud->data<ScoreBoardFields>() : nullptr;
}

// The slot icons' colour order.
int iconIndex(const std::string& colour) {
    static const char* order[] = {"blue", "green", "orange", "purp", "red"};
    for (int i = 0; i < 5; ++i)
        if (colour == order[i]) return i;
    return -1;
}

// Its scale as loaded, else its scale now.
engine::Point loadScale(const DisplayObject& gem) {
    if (const auto* r = gem.findData<level::ResetCopies>()) return {r->resetScaleX, r->resetScaleY};
    return {gem.xScale, gem.yScale};
}

std::optional<double> timeFreezeValue(const DisplayObject& gem) {
    const auto* r = gem.findData<leveldata::LevelObject>();
    return r ? r->play.TimeFreezeValue : std::nullopt;
}

} // namespace

engine::ObjRef<engine::Group> gemSlot(int n) {
    auto* f = boxFields();
    if (!f || n < 1 || n > 5) return {};
    return f->GEMBOX[n - 1];
}

void Gems::COL_GEM(const Obj& a, const Obj& b) {
    // If a is not a gem, b is taken as one without a test, so callers must pass at least one gem.
    const Obj& gem = AI(*a) == "gem" ? a : b;
    auto& m = marks(*gem);
    if (m.gemHit) return;
    // Marked before the bubble is looked up, so further contacts during the pop and the flight do
    // nothing, and a gem without a bubble stays where it is.
    m.gemHit = true;
    const Obj bubble = bubbleOf(*gem);
    if (!bubble) return;
    bubble->alpha = 0;
    gem->toFront();
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "totemHit_" + std::to_string(randomUpTo(3)),
                                               .object = gem, .volume = globals().sVol.collect});
    pop(gem);
}

void Gems::pop(const Obj& gem) {
    // Read before the growth starts: without ResetCopies this is the current scale, which in the
    // first completion would already be the enlarged one.
    const engine::Point s = loadScale(*gem);
    const Later later(seams_);
    engine::TransitionParams grow;
    grow.xScale = gem->xScale * 2.5;
    grow.yScale = gem->yScale * 2.5;
    grow.time = 100;
    grow.onComplete = [this, gem, s, later](engine::DisplayObject&) {
        if (!later.get() || !gem) return;
        engine::TransitionParams back;
        back.xScale = s.x;
        back.yScale = s.y;
        back.time = 100;
        back.onComplete = [this, gem, later](engine::DisplayObject&) {
            if (later.get() && gem) fly(gem);
        };
        tnt()->newTransition(gem, back, "gemPop");
    };
    tnt()->newTransition(gem, grow, "gemPop");
}

// With blue and red in slots 1 and 2, red gives 2, while green raises the count to 3 and claims
// that slot. Without a HUD the result is 0, for which gemSlot returns null and fly stops.
int Gems::chooseSlot(const std::string& colour) {
    auto* f = boxFields();
    if (!f) return 0;
    for (int i = 1; i <= f->currentNum; ++i) {
        auto slot = gemSlot(i);
        if (slot && slot->data<GemSlotFields>().color == colour) return i;
    }
    // Five colours, five slots: a sixth is never needed, but never index past them.
    if (f->currentNum < 5) ++f->currentNum;
    if (auto slot = gemSlot(f->currentNum)) slot->data<GemSlotFields>().color = colour;
    return f->currentNum;
}

void Gems::fly(const Obj& gem) {
    const int n = chooseSlot(Cmode(*gem));
    auto slot = gemSlot(n);
    if (!slot || !gem->parent()) return;
    marks(*gem).myBox = n;
    // The slot's corner and its icon's place, in the gem's layer.
    const engine::Point corner = gem->parent()->contentToLocal(slot->localToContent({0, 0}));
    const engine::Point icon = gem->parent()->contentToLocal(slot->localToContent({8, 12}));
    const double d = std::hypot(corner.x - gem->x, corner.y - gem->y);
    const engine::Point s = loadScale(*gem);
    engine::TransitionParams p;
    p.x = icon.x;
    p.y = icon.y;
    p.xScale = s.x;
    p.yScale = s.y;
    p.rotation = 0;
    // Milliseconds from the distance to the slot's corner, though the gem heads for the icon's
    // place: 200 points take 500 ms.
    p.time = d / kFlightSpeed * 1000;
    p.easing = engine::Easing::InQuad;
    const Later later(seams_);
    p.onComplete = [gem, later](engine::DisplayObject&) {
        if (later.get() && gem) land(gem);
    };
    wired(*gem).timer2.cancel();  // its spin would turn it on the way
    wired(*gem).tween = tnt()->newTransition(gem, p, "gemFlight");
}

void Gems::land(const Obj& gem) {
    auto slot = gemSlot(marks(*gem).myBox);
    auto* box = boxFields();
    if (!slot || !box) return;
    slot->isVisible = true;
    gem->isVisible = false;
    auto& sf = slot->data<GemSlotFields>();
    // An empty count means no gem has landed here yet, so the first one makes it 1.
    sf.count = sf.count.value_or(0) + 1;
    if (auto* text = dynamic_cast<BitmapText*>(sf.number.get())) {
        text->setText(*sf.count);
        text->isVisible = true;
    }
    // A colour outside the five gives -1 and shows no icon, but the gem is still counted.
    if (const int k = iconIndex(Cmode(*gem)); k >= 0 && sf.icons[k]) sf.icons[k]->isVisible = true;
    sf.myValue = myValue(*gem);
    // The freeze values add up over all slots, and a gem without one adds 0: gems of 2, none and 3
    // give 5.
    box->TimeFreezeValue = box->TimeFreezeValue.value_or(0) + timeFreezeValue(*gem).value_or(0);
}

} // namespace game::interactions
