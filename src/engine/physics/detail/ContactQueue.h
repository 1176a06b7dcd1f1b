#pragma once
// Box2D locks the world inside its callbacks, so the contact listener only
// records; the records are delivered after the step (or after the call that
// ended the contacts). Each record keeps weak handles to both objects, their
// 1-based element numbers and both linear velocities as they were inside the
// callback: before the solve, so before any bounce.
#include <box2d/b2_world_callbacks.h>

#include <deque>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"

namespace engine {
class Engine;
}

namespace engine::physics {

struct ContactRecord {
    bool began = true;
    ObjRef<> object1, object2;
    int element1 = 0, element2 = 0;
    Point velocity1, velocity2;  // points per second
};

class ContactQueue : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }

    // Delivers every record in order, each as a "collision" event: to the first
    // object's listeners, then the second's, then the runtime's. A record whose
    // objects are not both live is skipped.
    void dispatch(Engine& engine);
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }

private:
    void record(b2Contact* contact, bool began);
    std::deque<ContactRecord> pending_;
};

} // namespace engine::physics
