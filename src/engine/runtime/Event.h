#pragma once
// One event record for every kind the runtime and display objects send. Only
// the fields of the event's kind are meaningful; the rest keep their defaults.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Props.h"

namespace engine {

struct Event {
    std::string name;   // "enterFrame", "touch", "tap", "key", "system", "sprite", "collision", "finalize", ...
    std::string phase;  // touch: began/moved/ended/cancelled; key: down/up; sprite: began/next/loop/ended; collision: began/ended
    double time = 0;    // frame clock, ms
    long frame = 0;

    // touch, tap
    double x = 0, y = 0, xStart = 0, yStart = 0;
    long id = 0;
    int numTaps = 0;
    ObjRef<> target;

    // key, system
    std::string keyName;
    std::string type;

    // collision
    ObjRef<> other, object1, object2;
    int selfElement = 0, otherElement = 0, element1 = 0, element2 = 0;
    Point velocity1, velocity2;

    Props props;  // anything an event kind adds beyond these
};

// A listener returns true when it handled the event.
using ListenerFn = std::function<bool(Event&)>;
// A function listener's identity is its pointer, so it can be removed again.
using ListenerHandle = std::shared_ptr<ListenerFn>;

inline ListenerHandle makeListener(ListenerFn fn) { return std::make_shared<ListenerFn>(std::move(fn)); }

// A registration: either a function listener, or an object that handles the
// event in its own slot of the same name (held weakly, gone with the object).
struct Listener {
    ListenerHandle fn;
    ObjRef<> object;

    bool sameAs(const Listener& o) const {
        if (fn || o.fn) return fn == o.fn;
        return object.same(o.object);
    }
};

} // namespace engine
