#pragma once
// Delivers queued input in the input phase: touches and taps through
// hit-testing, keys and system events to the runtime's listeners.
//
// A touch goes to the deepest hit object first, then its ancestors up to the
// stage, then the next unvisited object hit beneath, and so on, the runtime's
// listeners last; delivery stops at the first listener returning true. A
// focused touch goes to its focus object alone. A touch that ends within 20
// points of its start sends a tap after "ended"; taps within 300 ms and 20
// points of the previous one count up numTaps.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/input/InputQueue.h"

namespace engine {

class Engine;
struct Event;

class Input {
public:
    explicit Input(Engine& e);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Later events of that touch go to obj alone; a null obj releases it.
    void setFocus(const ObjRef<>& obj, long touchId);
    ObjRef<> focus(long touchId) const;
    // Off: only the oldest active touch is delivered.
    void setMultitouch(bool on);
    bool multitouch() const { return multitouch_; }

    // Called with a key event no listener consumed (volume steps, back exits).
    std::function<void(const Event&)> onUnconsumedKey;
    // Asked first with every key event; true keeps it from the listeners, as a
    // system screen over the game does with the back key.
    std::function<bool(const Event&)> keyGuard;

    // Sends a system event ("applicationStart", "applicationSuspend", ...).
    void sendSystem(const std::string& type);
    bool suspended() const { return suspended_; }

    // The objects a touch at p would reach, in delivery order (for tests).
    std::vector<DisplayObject*> receivers(Point p);

    // The key name the game sees for an SDL key (0 = by name only).
    std::string keyNameFor(int sdlKey, const std::string& name) const;

    static constexpr double kTapDistance = 20;
    static constexpr double kDoubleTapMs = 300;

private:
    struct Touch {
        Point start;
        double startTime = 0;
        long order = 0;
        bool delivered = true;  // false for touches dropped while multitouch is off
    };
    void drain();
    void deliverTouch(const InjectedInput& in);
    void deliverTap(Point p, int numTaps);
    void deliverKey(const InjectedInput& in);
    bool propagate(Event& e, Point p);
    int countTap(Point p);

    Engine& engine_;

public:
    // Whether this profile has hardware keys: Escape and Backspace are "back"
    // only then. From the device profile; tests may change it.
    bool hardwareKeys = true;

private:
    int hook_ = 0;
    bool multitouch_ = false;
    bool suspended_ = false;
    std::map<long, Touch> touches_;
    std::map<long, ObjRef<>> focus_;
    long touchSerial_ = 0;
    double lastTapTime_ = -1e18;
    Point lastTapAt_;
    int tapCount_ = 0;
};

namespace input {
// Shorthands on the current engine.
void setFocus(const ObjRef<>& obj, long touchId = 0);
void setMultitouch(bool on);
} // namespace input

} // namespace engine
