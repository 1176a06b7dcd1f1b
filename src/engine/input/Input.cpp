/*
 * Turns one frame's queued input into events for display objects and runtime listeners. The phase
 * hook runs drain(), which empties the queue, merges moves and hands each entry to the touch, key
 * or system path. The touch path keeps a record per touch id from press to release, which decides
 * whether the touch is delivered and whether its end also makes a tap. Touches without a focus,
 * and all taps, go through propagate(), which tries the hit objects before the runtime.
 */
#include "engine/input/Input.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/display/HitTest.h"
#include "engine/runtime/Event.h"
#include "engine/system/System.h"

namespace engine {

namespace {
double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keeps only the latest "moved" of each touch among the events of one frame,
// in the place of the first, so at most one "moved" per touch reaches the game.
std::vector<InjectedInput> coalesceMoves(std::vector<InjectedInput> batch) {
    std::vector<InjectedInput> out;
    std::map<long, std::size_t> pendingMove;  // touch id -> index in out of its moved
    for (auto& in : batch) {
        if (in.kind != InjectedInput::Kind::Touch) {
            out.push_back(std::move(in));
            continue;
        }
        if (in.phase == "moved") {
            if (auto it = pendingMove.find(in.id); it != pendingMove.end()) {
                out[it->second] = std::move(in);
                continue;
            }
            // Remembers where this move will land in out, so a later one overwrites it there:
            // moves to 5, 6 and 7 leave a single move to 7.
            pendingMove[in.id] = out.size();
        } else {
            // A press or release closes the run of moves. Otherwise, in moved, ended, began, moved
            // with one id, the last move would jump ahead of the release.
            pendingMove.erase(in.id);
        }
        out.push_back(std::move(in));
    }
    return out;
}
} // namespace

Input::Input(Engine& e) : engine_(e), hardwareKeys(system::hardwareKeys()) {
    // The hook captures this, so the destructor must remove it.
    hook_ = engine_.addPhaseHook(Phase::Input, [this] { drain(); });
}

Input::~Input() { engine_.removePhaseHook(hook_); }

void Input::setFocus(const ObjRef<>& obj, long touchId) {
    if (obj) focus_[touchId] = obj;
    else focus_.erase(touchId);
}

ObjRef<> Input::focus(long touchId) const {
    auto it = focus_.find(touchId);
    return it == focus_.end() ? ObjRef<>() : it->second;
}

void Input::setMultitouch(bool on) {
    multitouch_ = on;
    if (on || touches_.empty()) return;
    // Switching off mid-gesture silently drops all but the oldest touch.
    auto oldest = std::min_element(touches_.begin(), touches_.end(),
                                   [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    // The record stays with delivered off, so the touch's later moves and release are still
    // recognised and swallowed. Switching multitouch on again does not revive it.
    for (auto& [id, t] : touches_)
        if (id != oldest->first) t.delivered = false;
}

void Input::drain() {
    // The queue is emptied before anything is delivered, so input that a listener pushes waits for
    // the next drain.
    std::vector<InjectedInput> batch;
    while (!engine_.input().empty()) batch.push_back(engine_.input().pop());
    for (const InjectedInput& in : coalesceMoves(std::move(batch))) {
        switch (in.kind) {
            case InjectedInput::Kind::Touch: deliverTouch(in); break;
            case InjectedInput::Kind::Tap: {
                // A scripted tap is a press and release in place.
                InjectedInput t = in;
                // As a Touch, a scripted numTaps above 1 is passed on by deliverTouch(); a count
                // of 1 leaves the counting to countTap().
                t.kind = InjectedInput::Kind::Touch;
                t.phase = "began";
                deliverTouch(t);
                t.phase = "ended";
                t.numTaps = in.numTaps;
                deliverTouch(t);
                break;
            }
            case InjectedInput::Kind::Key: deliverKey(in); break;
            case InjectedInput::Kind::System: sendSystem(in.type); break;
        }
    }
}

std::vector<DisplayObject*> Input::receivers(Point p) {
    std::vector<DisplayObject*> order;
    std::set<DisplayObject*> seen;
    for (DisplayObject* hit : display::hitTest(engine_.stage(), p)) {
        for (DisplayObject* o = hit; o; o = o->parent()) {
            // With A above B, both hit and both in group G on the stage, the order is A, G, stage,
            // B.
            if (!seen.insert(o).second) break;  // its ancestors were visited already
            order.push_back(o);
        }
    }
    return order;
}

bool Input::propagate(Event& e, Point p) {
    // Targets are held as references and locked one by one, because a listener may remove an
    // object that is still waiting its turn.
    std::vector<ObjRef<>> targets;
    for (DisplayObject* o : receivers(p)) targets.push_back(ObjRef<>(o));
    for (const ObjRef<>& ref : targets) {
        auto o = ref.lock();
        if (!o) continue;
        e.target = ref;
        if (o->dispatchEvent(e)) return true;
    }
    e.target = ObjRef<>();
    return engine_.runtime().dispatchEvent(e, true);
}

void Input::deliverTouch(const InjectedInput& in) {
    const Point p{in.x, in.y};
    const double now = engine_.clock().now();
    if (in.phase == "began") {
        Touch t;
        t.start = p;
        t.startTime = now;
        t.order = ++touchSerial_;
        // The touch's own id is left out, so a repeated press replaces its record instead of being
        // blocked by it. Dropped touches do not block a new one either.
        const bool othersActive = std::any_of(touches_.begin(), touches_.end(),
                                              [&](const auto& kv) { return kv.first != in.id && kv.second.delivered; });
        t.delivered = multitouch_ || !othersActive;
        touches_[in.id] = t;
    }
    auto it = touches_.find(in.id);
    if (it == touches_.end()) {
        // A move or release of a touch we never saw begin: deliver it as it is.
        it = touches_.emplace(in.id, Touch{p, now, ++touchSerial_, multitouch_ || touches_.empty()}).first;
    }
    // A copy, because the record may be erased on the next lines and a listener may change
    // touches_ during dispatch.
    const Touch t = it->second;
    const bool ends = in.phase == "ended" || in.phase == "cancelled";
    if (ends) touches_.erase(it);
    if (!t.delivered) return;

    Event e;
    e.name = "touch";
    e.phase = in.phase;
    e.x = p.x;
    e.y = p.y;
    e.xStart = t.start.x;
    e.yStart = t.start.y;
    e.id = in.id;
    e.time = now;
    e.frame = engine_.clock().frame();
    if (auto f = focus(in.id)) {
        e.target = f;
        if (auto o = f.lock()) o->dispatchEvent(e);
        // Released after the final event, so the focus object still gets the ending and a reused
        // id starts without focus.
        if (ends) focus_.erase(in.id);
    } else {
        propagate(e, p);
    }
    // Only the end points are compared, so a drag that returns to its start still taps. A
    // cancelled touch never does.
    if (in.phase == "ended" && distance(p, t.start) <= kTapDistance) {
        // Counted even when a scripted number overrides it, so the next tap compares with this
        // one.
        const int n = countTap(p);
        deliverTap(p, in.kind == InjectedInput::Kind::Touch && in.numTaps > 1 ? in.numTaps : n);
    }
}

int Input::countTap(Point p) {
    const double now = engine_.clock().now();
    // Each tap is compared with the one before, not the first: taps in place at 0, 250 and 500 ms
    // count 1, 2, 3. The initial lastTapTime_ lies far enough back that the first tap counts 1.
    if (now - lastTapTime_ <= kDoubleTapMs && distance(p, lastTapAt_) <= kTapDistance) ++tapCount_;
    else tapCount_ = 1;
    lastTapTime_ = now;
    lastTapAt_ = p;
    return tapCount_;
}

void Input::deliverTap(Point p, int numTaps) {
    Event e;
    e.name = "tap";
    e.x = p.x;
    e.y = p.y;
    e.numTaps = numTaps;
    e.time = engine_.clock().now();
    e.frame = engine_.clock().frame();
    propagate(e, p);
}

std::string Input::keyNameFor(int sdlKey, const std::string& name) const {
    const std::string n = lower(name);
    if (sdlKey == SDLK_AC_BACK || n == "back" || n == "ac back") return "back";
    // Without hardware keys, Escape and Backspace fall through and keep their own lowercase names.
    if (hardwareKeys && (sdlKey == SDLK_ESCAPE || sdlKey == SDLK_BACKSPACE || n == "escape" || n == "backspace"))
        return "back";
    if (sdlKey == SDLK_VOLUMEUP || sdlKey == SDLK_PLUS || sdlKey == SDLK_EQUALS || sdlKey == SDLK_KP_PLUS ||
        n == "volumeup" || n == "+" || n == "=")
        return "volumeUp";
    if (sdlKey == SDLK_VOLUMEDOWN || sdlKey == SDLK_MINUS || sdlKey == SDLK_KP_MINUS || n == "volumedown" || n == "-")
        return "volumeDown";
    return n;
}

void Input::deliverKey(const InjectedInput& in) {
    Event e;
    e.name = "key";
    e.phase = in.phase;
    e.keyName = keyNameFor(in.sdlKey, in.keyName);
    e.time = engine_.clock().now();
    e.frame = engine_.clock().frame();
    if (keyGuard && keyGuard(e)) return;
    const bool consumed = engine_.runtime().dispatchEvent(e);
    if (!consumed && onUnconsumedKey) onUnconsumedKey(e);
}

void Input::sendSystem(const std::string& type) {
    Event e;
    e.name = "system";
    e.type = type;
    e.time = engine_.clock().now();
    e.frame = engine_.clock().frame();
    // Listeners hear of a suspend while the clock still runs, and of a resume once it runs again.
    // A repeated suspend, or a resume without one, is ignored so that the clock calls stay paired.
    if (type == "applicationSuspend") {
        if (suspended_) return;
        engine_.runtime().dispatchEvent(e);
        suspended_ = true;
        engine_.clock().suspend();
    } else if (type == "applicationResume") {
        if (!suspended_) return;
        suspended_ = false;
        engine_.clock().resume();
        engine_.runtime().dispatchEvent(e);
    } else if (type == "applicationExit") {
        if (engine_.quitRequested()) return;
        // Listeners run before the quit is requested; once it has been, further exit events are
        // dropped.
        engine_.runtime().dispatchEvent(e);
        engine_.requestQuit();
    } else {
        engine_.runtime().dispatchEvent(e);
    }
}

namespace input {
void setFocus(const ObjRef<>& obj, long touchId) { Engine::current().service<Input>().setFocus(obj, touchId); }
void setMultitouch(bool on) { Engine::current().service<Input>().setMultitouch(on); }
} // namespace input

} // namespace engine
