/*
 * Turns touches on the stage root into panning and zooming while hand mode is on. moveActive hooks
 * a listener onto the root, and that listener passes touches to moveStage, which sorts them by
 * phase. The gesture's state lives in a StageGesture stored on the root itself: the first finger
 * opens it, later fingers join it, and the last one to lift resets it. How many fingers are
 * recorded decides whether a move pans, zooms or does nothing.
 */
#include "editor/HandMode.h"

#include <algorithm>
#include <cmath>

#include "editor/Dispatcher.h"
#include "editor/edit.h"
#include "engine/display/Group.h"
#include "engine/input/Input.h"
#include "shell/Game.h"

namespace game::editor {
namespace {

double distanceBetween(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The stage root's touch counted with this one: 1 while no gesture runs.
int touchCount(const StageGesture& g, long id) {
    // A finger already recorded is not counted twice: with two recorded, a move of either gives 1
    // + 2 - 1 = 2, while a new third finger gives 3.
    if (!g.isFocus) return 1;
    return 1 + g.numPreviousTouches - (g.find(id) ? 1 : 0);
}

} // namespace

const StageGesture::Touch* StageGesture::find(long id) const {
    for (const Touch& t : previousTouches)
        if (t.id == id) return &t;
    return nullptr;
}

const StageGesture::Touch* StageGesture::other(long id) const {
    for (const Touch& t : previousTouches)
        if (t.id != id) return &t;
    return nullptr;
}

void HandMode::moveActive(const std::string& state) {
    const bool on = state == "on";
    owner_.state().handMode = on;
    engine::Group* root = owner_.state().stageRoot.get();
    if (on && root && !listener_) {
        // The editor is looked up when the touch arrives, and the touch still counts as handled
        // when the editor is gone or dead.
        listener_ = engine::makeListener([](engine::Event& e) {
            auto ed = Game::current().modules.loaded<edit>();
            return !ed || ed->dead() || ed->hand().moveStage(e);
        });
        root->addEventListener("touch", listener_);
        // Remembers which root got the listener, so that switching off unhooks that same one even
        // if the state's stageRoot has changed since.
        root_ = engine::ObjRef<engine::Group>(root);
    } else if (!on && listener_) {
        if (engine::Group* held = root_.get()) {
            held->removeEventListener("touch", listener_);
            // Switching off in mid-gesture also has to give back the focus of the fingers still
            // down, because their later events no longer reach ended.
            if (auto* g = held->findData<StageGesture>(); g && g->isFocus) endGesture(*g);
        }
        listener_.reset();
        root_ = {};
    }
}

bool HandMode::moveStage(engine::Event& event) {
    engine::Group* root = root_.get();
    if (!root) return false;
    StageGesture& g = root->data<StageGesture>();
    if (event.phase == "began") began(*root, g, event);
    else if (event.phase == "moved") moved(*root, g, event);
    else if (event.phase == "ended" || event.phase == "cancelled") ended(*root, g, event);
    return true;
}

void HandMode::began(engine::Group& root, StageGesture& g, const engine::Event& e) {
    // Offset for a one-finger pan: a finger at 300 on a root at x 100 stores 200, so a move to 310
    // puts the root at 110.
    g.x0 = e.x - root.x;
    g.y0 = e.y - root.y;
    const int n = touchCount(g, e.id);
    if (!g.isFocus) {
        g.isFocus = true;
        g.previousTouches.clear();
        g.numPreviousTouches = 0;
    } else if (!g.distance && n >= 2) {
        if (const StageGesture::Touch* other = g.other(e.id)) {
            const double d = distanceBetween({e.x, e.y}, other->began);
            // A zero distance is not kept, because moved divides by it.
            if (d > 0) {
                g.distance = d;
                g.xScaleOriginal = root.xScale;
                g.yScaleOriginal = root.yScale;
            }
        }
    }
    // Every finger of the gesture stays with the root, wherever it moves.
    engine::input::setFocus(root.ref(), e.id);
    if (auto* known = const_cast<StageGesture::Touch*>(g.find(e.id))) {
        known->began = known->last = {e.x, e.y};
    } else {
        g.previousTouches.push_back({e.id, {e.x, e.y}, {e.x, e.y}});
        // The counter has to stay equal to the vector's size, since touchCount works from it.
        ++g.numPreviousTouches;
    }
}

void HandMode::moved(engine::Group& root, StageGesture& g, const engine::Event& e) {
    auto* touch = const_cast<StageGesture::Touch*>(g.find(e.id));
    if (!g.isFocus || !touch) return;  // a touch that began elsewhere
    touch->last = {e.x, e.y};
    const int n = touchCount(g, e.id);
    if (n == 2) {
        owner_.updateFocuseText("mode", "hit 2");
        const StageGesture::Touch* other = g.other(e.id);
        if (!g.distance || !other) return;
        // Fingers that began 100 apart and now measure 150 give 1.5: a starting scale of 2 becomes
        // 3, and one of 4 stops at kZoomMax, 5.
        const double ratio = distanceBetween({e.x, e.y}, other->began) / *g.distance;
        if (!(ratio > 0) || !std::isfinite(ratio)) return;
        root.xScale = root.yScale = std::clamp(g.xScaleOriginal * ratio, kZoomMin, kZoomMax);
    } else if (n == 1) {
        root.x = g.newX = e.x - g.x0;
        root.y = g.newY = e.y - g.y0;
    }
}

void HandMode::ended(engine::Group& root, StageGesture& g, const engine::Event& e) {
    // Later zooms and pinches scale about what is now the view's centre.
    const engine::Point centre = root.contentToLocal({240, 160});
    root.setReferenceOffset(centre.x, centre.y);
    const auto it = std::find_if(g.previousTouches.begin(), g.previousTouches.end(),
                                 [&](const StageGesture::Touch& t) { return t.id == e.id; });
    if (!g.isFocus || it == g.previousTouches.end()) return;
    g.previousTouches.erase(it);
    --g.numPreviousTouches;
    if (g.numPreviousTouches > 0) {
        // The old distance belonged to a set of fingers that is no longer complete, so it must not
        // scale the root any more.
        g.distance.reset();
        // The finger left down pans on from where it is, with no jump.
        const StageGesture::Touch& left = g.previousTouches.front();
        g.x0 = left.last.x - root.x;
        g.y0 = left.last.y - root.y;
        return;
    }
    endGesture(g);
}

void HandMode::endGesture(StageGesture& g) {
    for (const StageGesture::Touch& t : g.previousTouches) engine::input::setFocus({}, t.id);
    g = StageGesture{};
}

} // namespace game::editor
