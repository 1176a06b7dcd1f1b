/*
 * Scores a flying spirit's contact with a wisp and plays the collection out on screen.
 * COL_GHOSTWISP sorts out the pair, extends or restarts the colour run kept on the halo, and adds
 * the points to both the spirit and the score board. After that burst emits particles and pull
 * draws the wisp to the halo. The score changes at once, but the wisp is hidden and its body
 * switched off only after the transition, in two later frames.
 */
#include "interactions/Wisps.h"

#include "engine/core/Color.h"
#include "engine/physics/Body.h"
#include "interactions/Ghost.h"
#include "interactions/Damage.h"
#include "interactions/HandlerSupport.h"
#include "interactions/ScoreBoard.h"
#include "shell/Globals.h"
#include "shell/ScreenServices.h"

namespace game::interactions {

namespace physics = engine::physics;

namespace {

// The first word found decides, and a name with none of them bursts white.
engine::Color burstColour(const std::string& name) {
    if (contains(name, "blue")) return {0, 0, 255, 255};
    if (contains(name, "green")) return {0, 255, 0, 255};
    if (contains(name, "yellow")) return {234, 94, 12, 255};
    return {255, 255, 255, 255};
}

// Both of level_display's counts: the shell's, which the result reads, and the level's own.
void countWisp() {
    if (const auto& root = globals().level_display) root->data<LevelDisplayFields>().wispCount += 1;
}

} // namespace

std::string wispColour(const std::string& name) {
    for (const char* c : {"green", "blue", "yellow"})
        if (contains(name, c)) return c;
    return {};
}

void Wisps::COL_GHOSTWISP(const Obj& a, const Obj& b) {
    if (!a || !b) return;
    // A contact can name the pair in either order; when the first is not the wisp, the second is
    // taken to be it.
    const bool firstIs = Cmode(*a) == "wisp";
    const Obj& wisp = firstIs ? a : b;
    const Obj& part = firstIs ? b : a;
    auto& m = marks(*wisp);
    if (m.gemHit) return;
    // Marked before anything is scored, so further contacts of the same wisp stop at the test
    // above.
    m.gemHit = true;
    Ghost* ghost = ghostOf(*part);
    const Obj halo = haloOf(*part);
    if (!ghost || !halo) return;
    auto& run = halo->data<WispRun>();
    const std::string colour = wispColour(wisp->name);
    // For wisps worth 100 hit in the order blue, blue, green, times runs 1, 2, 1 and the amounts
    // are 100, 200 and 100.
    if (run.times > 0 && run.color == colour) {
        run.times += 1;
    } else {
        run.color = colour;
        run.times = 1;
    }
    const int times = run.times;
    const double amount = myValue(*wisp).value_or(0) * times;
    ghost->collectedValue += amount;
    board_.updateScoreBoard(amount);
    ghost->myValue = ghost->myValue.value_or(0) + amount;

    // The wisp's own movement is paused so that it does not work against the transition that pull
    // starts.
    wired(*wisp).tween.pause();
    wisp->removeEventListeners("collision");
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "wispHit_" + std::to_string(randomUpTo(5)),
                                               .object = wisp, .volume = globals().sVol.collect});
    burst(*wisp);
    // Set before x and y are read below, so that the points text starts from the middle of the
    // part.
    part->setReferencePoint(engine::ReferencePoint::Center);
    if (const auto& root = globals().level_display) {
        const engine::Point p = root->contentToLocal(part->parent() ? part->parent()->localToContent({part->x, part->y})
                                                                     : engine::Point{part->x, part->y});
        // The multiplier is passed from the second wisp of a run onwards; a single wisp shows its
        // points alone.
        board_.pointsText(p.x, p.y, amount, {0, 255, 0, 255}, times > 1 ? std::optional<int>(times) : std::nullopt);
    }
    countWisp();
    pull(wisp, halo);
}

void Wisps::burst(const DisplayObject& wisp) {
    auto& kit = level::particles();
    auto emitter = kit.getEmitter("E_WISP_COL");
    if (!emitter) return;
    callIf(seams_->level.addEmitterList, Obj(emitter), "E_WISP_COL");
    // The colour belongs to the particle type, not to this emitter, so it is set anew before each
    // burst.
    kit.setTypeProperty("STAR_1", "colorStart", burstColour(wisp.name));
    burstAt(emitter, wisp);
}

void Wisps::pull(const Obj& wisp, const Obj& halo) {
    const engine::Bounds box = halo->contentBounds();
    // A halo with empty bounds has no middle to compute, so its own origin stands in.
    engine::Point centre = box.empty() ? halo->localToContent({0, 0})
                                       : engine::Point{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    centre.y -= 15;
    // The target is worked out in content coordinates, including the shift of 15 upwards, and then
    // converted, because the transition moves the wisp within its parent.
    if (wisp->parent()) centre = wisp->parent()->contentToLocal(centre);
    engine::TransitionParams p;
    p.x = centre.x;
    p.y = centre.y;
    p.xScale = wisp->xScale - 0.1;
    p.yScale = wisp->yScale - 0.1;
    p.rotation = wisp->rotation + 360;
    p.time = kPullMs;
    const Later later(seams_);
    p.onComplete = [wisp, later](engine::DisplayObject&) {
        nextFrame(later, [wisp, later](EventSeams&) {
            if (!wisp) return;
            wisp->isVisible = false;
            nextFrame(later, [wisp](EventSeams&) {
                if (wisp) physics::bodyOf(*wisp).setBodyActive(false);
            });
        });
    };
    tnt()->newTransition(wisp, p, "wispPull");
}

} // namespace game::interactions
