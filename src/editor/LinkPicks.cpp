/*
 * Ties gears and links to other objects and lets the ends of links and lines be dragged. A pick
 * has two halves: a double tap on a circle or end raises gearPickMode or linkPickMode in the
 * owner's EditorState and leaves the picking object in pickSource, and a later completeGearPick or
 * completeLinkPick reads that state, ties the chosen target and clears it. cancelPending drops a
 * pick between the halves. A drag moves the end with the touch, and its release stores the
 * coordinates and, for a link, rebuilds the chain picture. Dots and touch offsets sit in
 * components on the objects concerned.
 */
#include "editor/LinkPicks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editor/EditorCall.h"
#include "editor/edit.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "engine/timer/Timer.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/UUID.h"

namespace game::editor {
namespace {

namespace d = engine::display;
using leveldata::EditorObject;
using leveldata::LevelObject;
using leveldata::LevelValue;

constexpr double kPickDelayMs = 100;
// targetUuid takes text of any other length as no uuid and replaces it.
constexpr std::size_t kUuidLength = 23;
// Alpha of an end or circle with no pick running, and of a link's end once its target is stored.
constexpr double kEndRest = 0.5, kEndLinked = 0.3;

std::string posText(double x, double y) { return "Pos: " + engine::numToText(x) + "*" + engine::numToText(y); }

// The angle a chain or a line between the ends is turned to.
double endAngle(engine::Point a, engine::Point b) {
    // Degrees are rounded up to a whole number, and the 90 makes an upright picture run along the
    // line. With A at (100, 0) and B at (0, 0) atan2 gives 0, so the result is 90 and the picture
    // lies flat.
    return std::ceil(std::atan2(a.y - b.y, a.x - b.x) * 180 / std::numbers::pi) + 90;
}

// Null for a null pointer as well as for an object that is not a group, so callers need one check.
engine::Group* groupOf(engine::DisplayObject* o) { return dynamic_cast<engine::Group*>(o); }

// Does nothing on an object without EditorObject data. After rebuildChain both slots hold the same
// box, which is then simply set twice.
void showBox(engine::Group& obj, bool shown) {
    if (auto* sel = obj.findData<EditorObject>())
        for (const engine::ObjRef<>& box : {sel->box, sel->moveBox})
            if (box) box->isVisible = shown;
}

// A dot of radius 4 inside the target, at its reference point moved by offset.
engine::ObjRef<> dot(engine::Group& target, double offset, bool red) {
    // The one offset serves for x and y, so dots with opposite offsets lie on a diagonal. As a
    // child of the target, the dot moves with it.
    auto c = d::newCircle(offset, offset, 4, &target);
    c->setFillColor(255, red ? 0 : 255, 0);
    c->name = "targetDot";
    return c;
}

void replaceDot(engine::ObjRef<>& slot, engine::ObjRef<> next) {
    // The old dot may sit in a different target than the new one, so it is removed through its own
    // reference; each end keeps a single dot.
    if (slot) slot->removeSelf();
    slot = std::move(next);
}

// A new guide line from end A to end B in the object, in place of the old one.
void redrawGuide(LevelObject& f, engine::Group& obj, double width, engine::Color colour, double alpha) {
    // Without both ends the old guide stays as it is.
    if (!f.play.pointA || !f.play.pointB) return;
    if (f.play.lineObj) f.play.lineObj->removeSelf();
    auto guide = d::newLine(f.play.pointA->x, f.play.pointA->y, f.play.pointB->x, f.play.pointB->y, &obj);
    guide->strokeWidth = width;
    guide->setStrokeColor(colour.r, colour.g, colour.b);
    guide->alpha = alpha;
    f.play.lineObj = guide;
}

} // namespace

// Worked through with a probe 20 tall: length 100 gives 5 + 1 = 6, length 440 gives 23, length 460
// gives 24 and so 26, and length 600 gives 31, then 33, cut to 30.
std::optional<int> chainCount(double length, double probeHeight) {
    // Written as a negation so that a NaN height is refused too.
    if (!(probeHeight > 0) || !std::isfinite(length) || !std::isfinite(probeHeight)) return std::nullopt;
    const double base = std::floor(length / probeHeight);
    // A very small height can still push the quotient to infinity.
    if (!std::isfinite(base)) return std::nullopt;
    // Capped before the cast, since converting a double too large for int is undefined; anything
    // from 100 up ends at 30 anyway.
    int n = static_cast<int>(std::min(base, 100.0)) + 1;
    if (n > 23) n += 2;
    return std::clamp(n, 1, 30);
}

// Writes to the target when its uuid is missing, so the id a link stores and the id the target
// carries are the same text.
std::string targetUuid(engine::Group& target) {
    auto& f = target.data<LevelObject>();
    const std::string* id = f.uuid.asText();
    if (!id || id->size() != kUuidLength) f.uuid = LevelValue::text(UUID());
    return *f.uuid.asText();
}

// Listener of the four circle groups, whose parent is the gear. Only a double tap counts.
bool LinkPicks::gearObjectTap(engine::Event& event) {
    auto* handle = groupOf(event.target.get());
    engine::Group* gear = handle ? handle->parent() : nullptr;
    if (!gear || event.numTaps != 2) return false;
    // The fourth circle starts no pick: it opens the joint pop-up for the focused object, if there
    // is one, and leaves the tap unhandled.
    if (handle->id == "circleD") {
        if (owner_.state().focusObject) owner_.outside().openJointPopup(owner_.state().focusObject.get(), "linkA");
        return false;
    }
    startGearPick(*gear, *handle);
    return true;
}

// Marks the tapped circle and hides the gear's box at once, but enters pick mode only when the
// timer fires.
void LinkPicks::startGearPick(engine::Group& gear, engine::Group& handle) {
    auto* p = gear.findData<PickFields>();
    if (!p) return;
    for (const auto& child : handle.children()) child->alpha = 1;
    showBox(gear, false);
    owner_.updateFocuseText("mode", "Pick Gear Target for  " + handle.id);
    owner_.updateFocuseText("obj", posText(handle.x, handle.y));
    // The last character of the id, "circleA" giving "A", is what completeGearPick later branches
    // on. The id must not be empty.
    const std::string letter = handle.id.substr(handle.id.size() - 1);
    // The gear or the circle may be gone when the timer fires, so both are held by reference and
    // checked there. The editor is looked up again for the same reason, instead of capturing this.
    engine::ObjRef<engine::Group> weak(&gear), tapped(&handle);
    engine::timer::performWithDelay(kPickDelayMs, [weak, tapped, letter](engine::TimerEvent&) {
        auto ed = Game::current().modules.loaded<edit>();
        engine::Group* g = weak.get();
        if (!ed || ed->dead() || !g || !tapped) return;
        EditorState& s = ed->state();
        s.pickSource = weak;
        s.gearPickMode = true;
        ed->buttonPick("pick");
        s.focusObject = {};
        auto& pf = g->data<PickFields>();
        pf.currentCircle = letter;
        // Only the circle being picked for stays visible until the pick is completed or cancelled.
        for (const auto& h : {pf.my_CircleA, pf.my_CircleB, pf.my_CircleC, pf.my_CircleD})
            if (h && !h.same(tapped.get())) h->isVisible = false;
    });
}

// Needs pickSource to be a gear with a pending letter A, B or C; otherwise it returns with the
// pick state unchanged. A and B store a target, C places the gear.
void LinkPicks::completeGearPick(engine::Group& target) {
    EditorState& s = owner_.state();
    auto* gear = groupOf(s.pickSource.get());
    auto* pf = gear ? gear->findData<PickFields>() : nullptr;
    if (!pf) return;
    // A copy, because the field itself is cleared at the end.
    const std::string which = pf->currentCircle;
    if (which != "A" && which != "B" && which != "C") return;
    for (const auto& h : {pf->my_CircleA, pf->my_CircleB, pf->my_CircleC, pf->my_CircleD}) {
        if (!h) continue;
        for (const auto& child : h->children()) child->alpha = kEndRest;
        h->isVisible = false;
    }
    auto& f = gear->data<LevelObject>();
    // For a target 90 wide the dots go to (-30, -30) for A and (30, 30) for B.
    const double third = target.localBounds().width() / 3;
    if (which == "A") {
        f.targetA = LevelValue::text(targetUuid(target));
        replaceDot(pf->dotA, dot(target, -third, true));
    } else if (which == "B") {
        f.targetB = LevelValue::text(targetUuid(target));
        replaceDot(pf->dotB, dot(target, third, false));
    } else {
        // C stores no uuid and draws no dot; it moves the gear onto the target's position.
        gear->x = target.x;
        gear->y = target.y;
    }
    // The gear is made the focus after removeFocuse has dealt with the previous one; the other
    // order would expose the new focus to that call.
    owner_.removeFocuse();
    s.focusObject = engine::ObjRef<engine::Group>(gear);
    owner_.updateFocuseText("mode", "Move: " + gear->name);
    owner_.updateFocuseText("obj", posText(gear->x, gear->y));
    if (auto* sel = target.findData<EditorObject>()) sel->isLocked = false;
    showBox(*gear, true);
    owner_.buttonPick("move");
    for (const auto& h : {pf->my_CircleA, pf->my_CircleB, pf->my_CircleC, pf->my_CircleD})
        if (h) h->isVisible = true;
    pf->currentCircle.clear();
    s.gearPickMode = false;
    s.pickSource = {};
}

// Listener of a link's ends. The focused object decides: with none, or with a line in focus, the
// tap is refused.
bool LinkPicks::linkObjectTap(engine::Event& event) {
    engine::DisplayObject* end = event.target.get();
    EditorState& s = owner_.state();
    engine::Group* sel = s.focusObject.get();
    if (!end || !sel || event.numTaps != 2) return false;
    if (const auto* f = sel->findData<LevelObject>(); f && f->isLine) return false;
    // Raised before the delay, so linkObject already refuses to drag an end while the timer runs.
    s.linkPickMode = true;
    engine::ObjRef<> tapped = end->ref();
    // The focused object is read again here, as it can change or vanish during the delay.
    engine::timer::performWithDelay(kPickDelayMs, [tapped](engine::TimerEvent&) {
        auto ed = Game::current().modules.loaded<edit>();
        if (!ed || ed->dead() || !tapped) return;
        EditorState& st = ed->state();
        engine::Group* obj = st.focusObject.get();
        if (!obj) return;
        ed->buttonPick("pick");
        if (auto* es = obj->findData<EditorObject>()) {
            if (es->moveCircle) es->moveCircle->isVisible = false;
            showBox(*obj, false);
        }
        ed->updateFocuseText("mode", "Pick Link for  " + tapped->id);
        ed->updateFocuseText("obj", posText(tapped->x, tapped->y));
        // The source is the end itself, not the link; completeLinkPick reaches the link as its
        // parent and needs the id to tell A from B.
        st.pickSource = tapped;
        tapped->alpha = 1;
        obj->data<EditorObject>().pick = "locked";
        st.focusObject = {};
    });
    return true;
}

// Returns with the pick still pending when the source's parent is not a link, as with the handle
// of a mover, which completeMoverPick serves.
void LinkPicks::completeLinkPick(engine::Group& target) {
    EditorState& s = owner_.state();
    engine::DisplayObject* end = s.pickSource.get();
    engine::Group* link = end ? end->parent() : nullptr;
    auto* f = link ? link->findData<LevelObject>() : nullptr;
    if (!f || !f->isLink) return;
    owner_.updateFocuseText("mode", "Linked to : " + target.name);
    owner_.updateFocuseText("obj", posText(target.x, target.y));
    s.linkPickMode = false;
    end->alpha = kEndLinked;
    // For a target 80 wide the dots go to (-20, -20) for A and (20, 20) for B.
    const double quarter = target.localBounds().width() / 4;
    auto& pf = link->data<PickFields>();
    if (end->id == "circleA") {
        f->targetA = LevelValue::text(targetUuid(target));
        replaceDot(pf.dotA, dot(target, -quarter, true));
    } else {
        f->targetB = LevelValue::text(targetUuid(target));
        replaceDot(pf.dotB, dot(target, quarter, false));
    }
    s.pickSource = {};
}

// Does nothing when neither mode is set, so it can be called before starting another pick.
void LinkPicks::cancelPending() {
    EditorState& s = owner_.state();
    if (!s.gearPickMode && !s.linkPickMode) return;
    engine::DisplayObject* source = s.pickSource.get();
    // In gear mode the source is the gear, and its hidden circles come back with their resting
    // alpha.
    if (auto* gear = groupOf(source); gear && s.gearPickMode)
        if (auto* pf = gear->findData<PickFields>()) {
            for (const auto& h : {pf->my_CircleA, pf->my_CircleB, pf->my_CircleC, pf->my_CircleD}) {
                if (!h) continue;
                h->isVisible = true;
                for (const auto& child : h->children()) child->alpha = kEndRest;
            }
            pf->currentCircle.clear();
        }
    if (source && s.linkPickMode) source->alpha = kEndRest;
    s.gearPickMode = s.linkPickMode = false;
    s.pickSource = {};
}

// Touch listener of a link's ends. It works in the link's own coordinates, since the ends are its
// children, and is refused while a link pick is pending.
bool LinkPicks::linkObject(engine::Event& event) {
    engine::DisplayObject* end = event.target.get();
    engine::Group* link = end ? end->parent() : nullptr;
    auto* f = link ? link->findData<LevelObject>() : nullptr;
    if (!f || !f->isLink || owner_.state().linkPickMode) return false;
    EndDrag& drag = end->data<EndDrag>();
    auto& stage = engine::Engine::current().stage();
    const engine::Point p = link->contentToLocal({event.x, event.y});
    if (event.phase == "began") {
        stage.setFocus(end->ref(), event.id);
        drag.focused = true;
        // Where on the end the touch landed, so the end does not jump to the finger: an end at 50
        // touched at 53 keeps 3, and a move to 73 puts it at 70.
        drag.x0 = p.x - end->x;
        drag.y0 = p.y - end->y;
    } else if (drag.focused && event.phase == "moved") {
        end->x = p.x - drag.x0;
        end->y = p.y - drag.y0;
        redrawLink(*link, false);
    } else if (drag.focused && (event.phase == "ended" || event.phase == "cancelled")) {
        // The release does the costly part once: coordinates are stored, the pivot follows the
        // end, and the chain is rebuilt for the new distance.
        storeEnds(*link, *end);
        engine::ObjRef<>& pivot = end->id == "circleA" ? f->play.AmyPivot : f->play.BmyPivot;
        if (pivot) {
            pivot->x = end->x;
            pivot->y = end->y;
        }
        rebuildChain(*link);
        stage.setFocus({}, event.id);
        drag.focused = false;
    }
    return true;
}

// Used during the drag: the existing chain picture is only moved to the midpoint and turned, and
// its length stays the same until rebuildChain runs.
void LinkPicks::redrawLink(engine::Group& link, bool /*released*/) {
    auto& f = link.data<LevelObject>();
    redrawGuide(f, link, 1, {0, 255, 0, 255}, 0.3);
    showBox(link, true);
    if (f.play.linkObj && f.play.pointA && f.play.pointB) {
        const engine::Point a{f.play.pointA->x, f.play.pointA->y}, b{f.play.pointB->x, f.play.pointB->y};
        f.play.linkObj->x = (a.x + b.x) / 2;
        f.play.linkObj->y = (a.y + b.y) / 2;
        f.play.linkObj->rotation = endAngle(a, b);
    }
}

// Both ends in the object's coordinates, the moved one also in its layer's.
void LinkPicks::storeEnds(engine::Group& obj, engine::DisplayObject& end) {
    auto& f = obj.data<LevelObject>();
    if (!f.play.pointA || !f.play.pointB) return;
    f.ApointX = LevelValue::number(f.play.pointA->x);
    f.ApointY = LevelValue::number(f.play.pointA->y);
    f.BpointX = LevelValue::number(f.play.pointB->x);
    f.BpointY = LevelValue::number(f.play.pointB->y);
    const engine::Group* layer = obj.parent();
    if (!layer) return;
    // Goes through content coordinates, so the object's own position, turn and scale are counted
    // in. Without a layer only the object's own coordinates are stored.
    const engine::Point at = layer->contentToLocal(end.localToContent({0, 0}));
    const bool isA = end.id == "circleA";
    (isA ? f.g_ApointX : f.g_BpointX) = LevelValue::number(at.x);
    (isA ? f.g_ApointY : f.g_BpointY) = LevelValue::number(at.y);
}

// Measures one probe picture, derives the picture number from the ends' distance, and swaps the
// chain and its box. The old chain is removed only once the new one exists.
void LinkPicks::rebuildChain(engine::Group& link) {
    auto& f = link.data<LevelObject>();
    const std::string prefix = f.image.asText() ? *f.image.asText() : "";
    const engine::GrabbedSheet* sheet = owner_.grabbedSheet(f.sheet.asText() ? *f.sheet.asText() : "");
    if (!sheet || !sheet->has(prefix + "1.png") || !f.play.pointA || !f.play.pointB) {
        engine::log("link " + link.name + ": no probe picture " + prefix + "1, the chain is kept");
        return;
    }
    const double s = globals().img_scale;
    // The probe is in the link just long enough to be measured, with its scale set first because
    // the content height depends on it.
    auto probe = sheet->grab(prefix + "1.png", &link);
    probe->xScale = 0.24 + s * 0.02;
    probe->yScale = 0.28 + s * 0.25;
    const double probeHeight = probe->contentHeight();
    probe->removeSelf();
    const engine::Point a{f.play.pointA->x, f.play.pointA->y}, b{f.play.pointB->x, f.play.pointB->y};
    const auto n = chainCount(std::hypot(a.x - b.x, a.y - b.y), probeHeight);
    // Counts above the sheet's own pictures come stretched from the grabber.
    auto chain = n ? sheet->grab(prefix + std::to_string(*n) + ".png", &link) : engine::ObjRef<engine::Image>{};
    if (!chain) {
        engine::log("link " + link.name + ": no chain picture for these ends, the chain is kept");
        return;
    }
    if (f.play.linkObj) f.play.linkObj->removeSelf();
    // The chain's scale differs from the probe's: at an img_scale of 0.5 it is 0.29 by 0.276, at 1
    // it is 0.44 by 0.43.
    chain->xScale = s == 0.5 ? 0.24 + s * 0.1 : 0.24 + s * 0.2;
    chain->yScale = s == 0.5 ? 0.28 - s * 0.008 : 0.28 + s * 0.15;
    chain->id = "linkImage";
    chain->name = prefix + std::to_string(*n);
    chain->x = (a.x + b.x) / 2;
    chain->y = (a.y + b.y) / 2;
    const double w = endAngle(a, b);
    chain->rotation = w;
    f.play.linkObj = chain;
    // The ends stay above the chain, to be dragged again.
    for (const engine::ObjRef<>& end : {f.play.pointA, f.play.pointB}) end->toFront();
    auto& sel = link.data<EditorObject>();
    for (engine::ObjRef<>* box : {&sel.box, &sel.moveBox})
        if (*box) (*box)->removeSelf();
    // Every release of an end comes through here, so without the check each drag would add one
    // more tap listener.
    if (!link.hasEventListener("tap")) link.addEventListener("tap", engine::ObjRef<>(&link));
    sel.pick = "locked";
    sel.isFocuse = true;
    sel.mode = "move";
    sel.isMovable = "true";
    sel.isLocked = false;
    f.myW = LevelValue::number(chain->contentWidth());
    f.myH = LevelValue::number(chain->contentHeight());
    // The re-armed box: a quarter of the picture, on it, turned with it.
    auto box = d::newRect(chain->x, chain->y, chain->contentWidth() / 4, chain->contentHeight() / 4, &link);
    // newRect is given a corner, so the position is set again to put the box's centre on the
    // chain's.
    box->x = chain->x;
    box->y = chain->y;
    box->setFillColor(0, 0, 0, 0);
    box->setStrokeColor(255, 255, 0);
    box->strokeWidth = 1;
    box->alpha = 0.5;
    box->name = link.name;
    box->rotation = w;
    box->data<leveldata::EditorHandle>().moveType = "box";
    box->addEventListener("touch", editorCall(&edit::objTouch));
    // One box fills both roles, so showBox and the removal above reach it through either slot.
    sel.box = sel.moveBox = box;
}

// Touch listener of a line's ends, active only while the focused object is a line. Unlike
// linkObject it takes just the first phase and reports the later ones as unhandled.
bool LinkPicks::lineObject(engine::Event& event) {
    engine::DisplayObject* end = event.target.get();
    engine::Group* line = end ? end->parent() : nullptr;
    const engine::Group* sel = owner_.state().focusObject.get();
    const auto* sf = sel ? sel->findData<LevelObject>() : nullptr;
    auto* f = line ? line->findData<LevelObject>() : nullptr;
    if (!f || !f->isLine || !sf || !sf->isLine) return false;
    EndDrag& drag = end->data<EndDrag>();
    auto& stage = engine::Engine::current().stage();
    const engine::Point p = line->contentToLocal({event.x, event.y});
    auto& es = line->data<EditorObject>();
    engine::DisplayObject* box = es.moveBox ? es.moveBox.get() : es.box.get();
    if (event.phase == "began") {
        stage.setFocus(end->ref(), event.id);
        drag.focused = true;
        drag.x0 = std::floor(p.x - end->x);
        drag.y0 = std::floor(p.y - end->y);
        // Taken here, so the move box beneath does not take the focus from the end.
        return true;
    }
    if (!drag.focused || !f->play.pointA || !f->play.pointB) return false;
    if (event.phase == "moved") {
        // Adding 0.5 before floor rounds to the nearest whole point, so 10.5 becomes 11.
        end->x = std::floor(p.x - drag.x0 + 0.5);
        end->y = std::floor(p.y - drag.y0 + 0.5);
        redrawGuide(*f, *line, 2, {0, 0, 255, 255}, 0.9);
    }
    // Read after the move, so the box follows the new ends.
    const engine::Point a{f->play.pointA->x, f->play.pointA->y}, b{f->play.pointB->x, f->play.pointB->y};
    if (box) {
        box->isVisible = true;
        box->x = (a.x + b.x) / 2;
        box->y = (a.y + b.y) / 2;
        // Together with the 90 inside endAngle this turns the box by nearly 180 degrees from the
        // line's direction, which lays its width along the line.
        box->rotation = endAngle(a, b) + 89.5;
    }
    if (event.phase == "ended" || event.phase == "cancelled") {
        storeEnds(*line, *end);
        // The box covers half the line: ends 200 apart give a width of 100.
        if (box) box->setWidth(std::hypot(a.x - b.x, a.y - b.y) / 2);
        stage.setFocus({}, event.id);
        drag.focused = false;
    }
    return false;
}

} // namespace game::editor
