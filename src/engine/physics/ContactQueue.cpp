/*
 * Turns Box2D contacts into "collision" events in two stages. record copies what it needs out of
 * the contact into a pending list, and dispatch later empties that list in arrival order, building
 * the events from the records alone. Each record goes to the first object, then the second, then
 * the engine's runtime, as long as both objects stay alive.
 */
#include "engine/physics/detail/ContactQueue.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/Engine.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/Units.h"

namespace engine::physics {
namespace {

const BodyState* stateOf(b2Fixture* f) {
    return reinterpret_cast<const BodyState*>(f->GetBody()->GetUserData().pointer);
}

int elementOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }

bool bothLive(const ContactRecord& r) { return r.object1.alive() && r.object2.alive(); }

Event eventFor(const ContactRecord& r, const Engine& engine) {
    Event e;
    e.name = "collision";
    e.phase = r.began ? "began" : "ended";
    e.time = engine.clock().now();
    e.frame = engine.clock().frame();
    e.object1 = r.object1;
    e.object2 = r.object2;
    e.element1 = r.element1;
    e.element2 = r.element2;
    e.velocity1 = r.velocity1;
    e.velocity2 = r.velocity2;
    return e;
}

// The event as one of the two objects sees it: itself, the other, their elements.
Event eventForSelf(const ContactRecord& r, const Engine& engine, bool first) {
    Event e = eventFor(r, engine);
    e.target = first ? r.object1 : r.object2;
    e.other = first ? r.object2 : r.object1;
    e.selfElement = first ? r.element1 : r.element2;
    e.otherElement = first ? r.element2 : r.element1;
    return e;
}

} // namespace

void ContactQueue::record(b2Contact* contact, bool began) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const BodyState* a = stateOf(fa);
    const BodyState* b = stateOf(fb);
    // A body whose user data is null has no object to report to, so its contacts are dropped.
    if (!a || !b) return;
    ContactRecord r;
    r.began = began;
    r.object1 = a->object;
    r.object2 = b->object;
    r.element1 = elementOf(fa);
    r.element2 = elementOf(fb);
    // Velocities are read now, because the bodies may have moved on or be gone by the time the
    // event is sent.
    r.velocity1 = toPointsPerSecond(fa->GetBody()->GetLinearVelocity());
    r.velocity2 = toPointsPerSecond(fb->GetBody()->GetLinearVelocity());
    pending_.push_back(std::move(r));
}

void ContactQueue::dispatch(Engine& engine) {
    // Records that handlers add while this runs are delivered in the same call. Each one is taken
    // off the list before its handlers run, so r stays valid whatever they do to pending_.
    while (!pending_.empty()) {
        const ContactRecord r = std::move(pending_.front());
        pending_.pop_front();
        // A handler may remove either object; later deliveries then stop.
        if (!bothLive(r)) continue;
        Event first = eventForSelf(r, engine, true);
        r.object1->dispatchEvent(first);
        if (!bothLive(r)) continue;
        Event second = eventForSelf(r, engine, false);
        r.object2->dispatchEvent(second);
        if (!bothLive(r)) continue;
        Event runtime = eventFor(r, engine);
        engine.runtime().dispatchEvent(runtime);
    }
}

} // namespace engine::physics
