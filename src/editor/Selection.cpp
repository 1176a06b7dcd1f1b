/*
 * Turns taps and drags on level objects into a selection, a move or a rotation. A tap goes through
 * pickObject, which can end in select or selectWhole, while focuse takes an object directly; these
 * put it in the editor state's focusObject, and removeFocuse undoes that. objTouch sorts a touch
 * on a handle child to ringMove or boxTouch, which keep their bookkeeping in RingFields on the
 * object and on the handle. The pick text on EditorObject ties the steps together: focuse takes
 * the focus at "loaded", select is reached at "locked", and removeFocuse returns the object to
 * "locked".
 */
#include "editor/Selection.h"

#include <cmath>
#include <numbers>

#include "editor/Tools.h"
#include "editor/edit.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/timer/Transition.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"

namespace game::editor {
namespace {

using leveldata::EditorHandle;
using leveldata::EditorObject;

constexpr double kCentreGuard = 1;
constexpr double kLineEndLit = 0.8, kLineEndRest = 0.2;

// Gives a whole layer number from 1 to 7, and 0 for anything else: no LevelObject, no number, 8 or
// 2.5. Control names such as "layer-3" are built from it, so pickObject refuses 0 first.
int layerOf(const engine::Group& obj) {
    const auto* fields = obj.findData<leveldata::LevelObject>();
    const double n = fields ? fields->layer.numberOr(0) : 0;
    return n >= 1 && n <= 7 && n == std::floor(n) ? static_cast<int>(n) : 0;
}

// Shows or hides every handle child of this move type.
void showHandles(engine::Group& obj, const char* moveType, bool shown) {
    for (const auto& child : obj.children())
        if (const auto* h = child->findData<EditorHandle>(); h && h->moveType == moveType) child->isVisible = shown;
}

} // namespace

// With y pointing down, angles grow against the clock from the top: (-10, 0) gives -90 + 180 = 90,
// and (10, -10) gives -45 + 360 = 315. atan sees only the ratio, so the signs of lx and ly decide
// what is added. The centre guard also keeps 0 / 0 out; lx = 0 alone divides to an infinity, whose
// atan is a quarter turn.
std::optional<double> ringAngle(double lx, double ly) {
    if (std::hypot(lx, ly) < kCentreGuard) return std::nullopt;
    double a = -std::floor(std::atan(ly / lx) * 180 / std::numbers::pi + 90 + 0.5);
    if (lx < 0) a += 180;
    if (lx >= 0 && ly < 0) a += 360;
    return a;
}

// An object without EditorObject counts as not movable, so exactly one of the two controls is
// asked to show.
void Selection::showLockPair(const engine::Group& obj) {
    const auto* sel = obj.findData<EditorObject>();
    const bool movable = sel && !sel->isMovable.empty();
    owner_.controls().setShown("lock", movable);
    owner_.controls().setShown("lockon", !movable);
}

void Selection::posText(const engine::Group& obj) {
    owner_.updateFocuseText("mode", "Move: " + obj.name);
    owner_.updateFocuseText("obj", "Pos: " + engine::numToText(obj.x) + "*" + engine::numToText(obj.y));
}

// The object a tap picks: a line's end circle stands for its line.
static engine::Group* pickedObject(engine::DisplayObject* target) {
    // A group that is itself an editor object wins over its parent. The result can still be null
    // or a group without EditorObject, and pickObject has to reject both.
    auto* obj = dynamic_cast<engine::Group*>(target);
    if (obj && obj->findData<EditorObject>()) return obj;
    engine::Group* parent = target ? target->parent() : nullptr;
    const auto* f = parent ? parent->findData<leveldata::LevelObject>() : nullptr;
    return f && f->isLine && parent->findData<EditorObject>() ? parent : obj;
}

bool Selection::pickObject(engine::Event& event) {
    engine::Group* obj = pickedObject(event.target.get());
    if (!obj) return false;
    const int layer = layerOf(*obj);
    // A layer whose lock control is showing takes no picks. The test stands before showLockPair,
    // so such a tap leaves the lock controls as they were.
    if (layer == 0 || owner_.controls().isShown("lock-" + std::to_string(layer))) return false;
    showLockPair(*obj);
    auto* sel = obj->findData<EditorObject>();
    EditorState& s = owner_.state();
    if (!sel || sel->isLocked || !s.pickArmed) return false;
    const auto& kind = obj->data<leveldata::LevelObject>();
    if (kind.isCurve) {
        selectWhole(*obj, "Linked to : ");
    }
    // A gear goes on to the pick modes below and, if its pick is "locked", through select as well.
    if (kind.isGear) selectWhole(*obj, "Move: ");
    if (s.gearPickMode) {
        owner_.outside().completeGearPick(*obj);
        return false;
    }
    if (kind.isLink && !s.linkPickMode) {
        owner_.controls().show("link_A");
        owner_.controls().show("link_B");
    }
    if (s.linkPickMode && kind.physicType.asText() && *kind.physicType.asText() == "dynamic") {
        owner_.outside().completeLinkPick(*obj);
        return false;
    }
    if (sel->pick == "locked" && !kind.isCurve) select(*obj);
    return false;  // objects beneath get the same tap
}

// A curve or a gear is selected whatever its pick state: its layer lit, its
// move box shown, and the Move tool (which disarms picking).
void Selection::selectWhole(engine::Group& obj, const std::string& modePrefix) {
    owner_.toggleLayerBtn("layer-" + std::to_string(layerOf(obj)));
    obj.data<EditorObject>().isLocked = false;
    owner_.state().focusObject = engine::ObjRef<engine::Group>(&obj);
    showHandles(obj, "box", true);
    owner_.updateFocuseText("mode", modePrefix + obj.name);
    owner_.updateFocuseText("obj", "Pos: " + engine::numToText(obj.x) + "*" + engine::numToText(obj.y));
    owner_.buttonPick("move");
}

void Selection::select(engine::Group& obj) {
    owner_.toggleLayerBtn("layer-" + std::to_string(layerOf(obj)));
    obj.data<EditorObject>().isLocked = false;
    owner_.state().focusObject = engine::ObjRef<engine::Group>(&obj);
    owner_.buttonPick("move");
    showHandles(obj, "circle", false);
    showHandles(obj, "box", true);
    const auto& f = obj.data<leveldata::LevelObject>();
    if (f.isLine)
        for (const engine::ObjRef<>& end : {f.play.pointA, f.play.pointB})
            if (end) end->alpha = kLineEndLit;
    posText(obj);
}

// Only the first call after loading moves the focus: it turns pick from "loaded" to "unlocked",
// and later calls just bring back the tool and text of the object's own mode. A locked object is
// left alone before the lock controls change.
void Selection::focuse(engine::Group* obj) {
    if (!obj) {
        engine::log("obj failed");
        return;
    }
    auto& sel = obj->data<EditorObject>();
    if (sel.isLocked) return;
    showLockPair(*obj);
    if (sel.pick == "loaded") {
        // The old focus must go before focusObject is replaced, or removeFocuse would strip the
        // new object. It also sets pick to "locked", so "unlocked" has to be written afterwards in
        // case both are the same object.
        removeFocuse();
        owner_.state().focusObject = engine::ObjRef<engine::Group>(obj);
        posText(*obj);
        sel.pick = "unlocked";
        owner_.state().tile.active = false;
    }
    if (sel.mode == "move") {
        posText(*obj);
        owner_.buttonPick("move");
    } else if (sel.mode == "rotate") {
        owner_.buttonPick("rotate");
    } else if (sel.mode == "alpha") {
        owner_.buttonPick("alpha");
        owner_.updateFocuseText("mode", "Alpha: " + obj->name);
        owner_.updateFocuseText("obj", "Alpha: " + engine::numToText(obj->alpha));
    }
}

void Selection::removeFocuse() {
    engine::Group* obj = owner_.state().focusObject.get();
    if (!obj) return;
    showHandles(*obj, "circle", false);
    showHandles(*obj, "box", false);
    owner_.updateFocuseText("mode", "");
    owner_.updateFocuseText("obj", "");
    const auto& f = obj->data<leveldata::LevelObject>();
    if (f.isLink) {
        owner_.controls().hide("link_A");
        owner_.controls().hide("link_B");
    }
    if (f.isLine)
        for (const engine::ObjRef<>& end : {f.play.pointA, f.play.pointB})
            if (end) end->alpha = kLineEndRest;
    // This makes the object selectable again, since pickObject calls select only at "locked".
    obj->data<EditorObject>().pick = "locked";
    owner_.updateFocuseText("mode", "Pick Object!");
    owner_.updateFocuseText("obj", "");
    owner_.state().focusObject = {};
}

// A touch over an open bar belongs to the bar: the content bounds of the open
// left and right bars, not fixed edges.
bool Selection::barGuard(double x) const {
    for (const Slide bar : {Slide::Left, Slide::Right}) {
        if (!owner_.state().isOut(bar)) continue;
        const engine::Group* group = owner_.tools().groupOf(bar);
        if (!group) continue;
        const engine::Bounds b = group->contentBounds();
        // The edge itself belongs to the bar: with xMax at 60, a touch at x = 60 is held back.
        // Height is not looked at, so an open bar guards its whole column.
        if (bar == Slide::Left ? x <= b.xMax : x >= b.xMin) return true;
    }
    return false;
}

bool Selection::objTouch(engine::Event& event) {
    engine::DisplayObject* handle = event.target.get();
    engine::Group* obj = handle ? handle->parent() : nullptr;
    const EditorState& s = owner_.state();
    if (!obj || s.gearPickMode || s.linkPickMode || s.popupOpen || s.handMode || barGuard(event.x)) return false;
    const auto* sel = obj->findData<EditorObject>();
    const auto* h = handle->findData<EditorHandle>();
    if (!sel || sel->isMovable.empty() || !h) return false;
    // A hidden ring lies over the move box; it turns the object only while the
    // Rotate tool shows it, else the touch is the box's.
    if (h->moveType == "circle" && !handle->isVisible) return false;
    if (h->moveType == "circle") ringMove(*handle, *obj, event);
    else if (h->moveType == "box") boxTouch(*handle, *obj, event);
    return true;
}

// Movement is summed in readOut, and each time it passes lastRotCheck by more than one step the
// object turns one step. With a step of 15, a sum of 16 turns it to 15 and the next turn needs
// more than 30. One event turns at most one step, and what is left over waits for the next move.
void Selection::ringMove(engine::DisplayObject& ring, engine::Group& obj, const engine::Event& event) {
    RingFields& o = obj.data<RingFields>();
    RingFields& r = ring.data<RingFields>();
    if (event.phase == "moved") {
        if (!o.lastRot) o.lastRot = 0;
        const engine::Point local = ring.contentToLocal({event.x, event.y});
        const std::optional<double> a = ringAngle(local.x, local.y);
        if (a) {
            const double step = owner_.state().rotationStep;
            // Crossing the top jumps from about 5 to 355, so a difference of 180 or more is not
            // counted. The first move of a drag has no earlier angle and only records one.
            if (o.lastAngle && std::abs(*o.lastAngle - *a) < 180) r.readOut += *o.lastAngle - *a;
            int dir = r.readOut > r.lastRotCheck + step ? 1 : r.readOut < r.lastRotCheck - step ? -1 : 0;
            if (dir != 0) {
                r.lastRotCheck += dir * step;
                *o.lastRot += dir * step;
                engine::TransitionParams turn;
                turn.rotation = *o.lastRot;
                turn.time = step;
                engine::transition::to(obj.ref(), turn);
            }
            o.lastAngle = a;
        }
    }
    if (o.lastRot) owner_.updateFocuseText("obj", "Rot: " + engine::numToText(*o.lastRot));
    // Without this reset the next drag would count the gap between the two finger positions as a
    // turn.
    if (event.phase == "ended" || event.phase == "cancelled") o.lastAngle.reset();
}

// The offset taken at the start keeps the object from jumping to the finger: a touch at 130 on an
// object at 100 stores 30, and a move to 141.6 gives 111.6, rounded to 112. The focused flag makes
// the box ignore a move or end that no start came before.
void Selection::boxTouch(engine::DisplayObject& box, engine::Group& obj, const engine::Event& event) {
    RingFields& b = box.data<RingFields>();
    RingFields& o = obj.data<RingFields>();
    auto& stage = engine::Engine::current().stage();
    if (event.phase == "began") {
        stage.setFocus(box.ref(), event.id);
        b.focused = true;
        o.x0 = event.x - obj.x;
        o.y0 = event.y - obj.y;
    } else if (b.focused && event.phase == "moved") {
        obj.x = std::floor(event.x - o.x0 + 0.5);
        obj.y = std::floor(event.y - o.y0 + 0.5);
        owner_.updateFocuseText("obj", "Pos: " + engine::numToText(obj.x) + "*" + engine::numToText(obj.y));
    } else if (b.focused && (event.phase == "ended" || event.phase == "cancelled")) {
        saveEnds(obj);
        stage.setFocus({}, event.id);
        b.focused = false;
    }
}

// A dragged line or link keeps its saved ends in its layer's coordinates.
void Selection::saveEnds(engine::Group& obj) {
    const engine::Group* layer = obj.parent();
    auto* f = obj.findData<leveldata::LevelObject>();
    if (!layer || !f) return;
    for (const auto& child : obj.children()) {
        const bool a = child->id == "circleA", bEnd = child->id == "circleB";
        if (!a && !bEnd) continue;
        // Going through content coordinates takes the object's own rotation and scale into
        // account, which adding its position to the child's would not.
        const engine::Point p = layer->contentToLocal(child->localToContent({0, 0}));
        (a ? f->g_ApointX : f->g_BpointX) = leveldata::LevelValue::number(p.x);
        (a ? f->g_ApointY : f->g_BpointY) = leveldata::LevelValue::number(p.y);
    }
}

double Selection::lastRot(engine::Group& obj) {
    RingFields& o = obj.data<RingFields>();
    if (!o.lastRot) o.lastRot = 0;
    return *o.lastRot;
}

void Selection::clearRing(engine::Group& obj) {
    obj.data<RingFields>().lastRot.reset();
    const auto* sel = obj.findData<EditorObject>();
    if (engine::DisplayObject* ring = sel ? sel->moveCircle.get() : nullptr) {
        RingFields& r = ring->data<RingFields>();
        // Both are cleared together because ringMove compares them; clearing one alone would leave
        // a false difference that turns the object on the next move.
        r.readOut = r.lastRotCheck = 0;
    }
}

} // namespace game::editor
