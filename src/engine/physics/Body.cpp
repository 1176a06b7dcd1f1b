/*
 * Ties display objects to Box2D bodies. addBody() checks the object and its fixtures, hands a
 * BodyState to the world and has the b2Body made through World::apply(), at once or in the
 * deferred phase. A Body is a weak handle on that state; its setters store lasting settings there
 * and change the b2Body directly or through onBody() and whenAllowed(). The last place stored in
 * the state is how catchUp() notices that the object was moved.
 */
#include "engine/physics/Body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/Units.h"
#include "engine/physics/detail/WorldBackend.h"
#include "engine/physics/detail/ZeroMassRule.h"
#include "engine/physics/World.h"

namespace engine::physics {
namespace {

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool finite(std::initializer_list<double> values, const char* what) {
    for (double v : values)
        if (!fitsBox2d(v)) {
            log(std::string("physics: ") + what + " refused: not a finite number within range");
            return false;
        }
    return true;
}

bool finiteNonNegative(double v, const char* what) {
    // The range check goes first, so a NaN gets that message and not the one about negatives.
    if (!finite({v}, what)) return false;
    if (v >= 0) return true;
    log(std::string("physics: ") + what + " refused: it must not be negative");
    return false;
}

bool placeFits(const DisplayObject& obj) { return fitsBox2d(obj.x) && fitsBox2d(obj.y) && fitsBox2d(obj.rotation); }

// The body of a handle that is live and made, or null.
std::shared_ptr<BodyState> made(const std::weak_ptr<BodyState>& w) {
    auto s = w.lock();
    return s && !s->destroyed && s->body ? s : nullptr;
}

// Applies a change to the Box2D body now, or behind its creation when that
// still waits for the deferred phase.
template <class F>
void onBody(const std::shared_ptr<BodyState>& s, F change) {
    if (s->body) {
        change(*s->body);
        return;
    }
    // The closure holds the state weakly and looks it up again, so a change is dropped if the body
    // is removed, or its creation refused, before its turn comes.
    s->world->defer([w = std::weak_ptr<BodyState>(s), change] {
        if (auto live = made(w)) change(*live->body);
    });
}

// Applies a deferred-kind change now, or in the deferred phase while events
// are delivered; it reads the requested value when it runs.
template <class F>
void whenAllowed(const std::shared_ptr<BodyState>& s, F change) {
    // Box2D does not allow SetType, SetEnabled or SetTransform during a step. As the value is read
    // late, setBodyType(Static) then setBodyType(Dynamic) in one handler runs twice, both times
    // with Dynamic. If no body exists when this runs, nothing is done, and createB2Body() takes
    // the value from the state.
    s->world->apply([w = std::weak_ptr<BodyState>(s), change] {
        if (auto live = made(w)) change(*live, *live->body);
    });
}

} // namespace

std::optional<BodyType> bodyTypeFromName(std::string_view name) {
    if (name == "static") return BodyType::Static;
    if (name == "dynamic") return BodyType::Dynamic;
    if (name == "kinematic") return BodyType::Kinematic;
    return std::nullopt;
}

const char* bodyTypeName(BodyType type) {
    switch (type) {
        case BodyType::Static: return "static";
        case BodyType::Kinematic: return "kinematic";
        case BodyType::Dynamic: break;
    }
    return "dynamic";
}

void createB2Body(BodyState& s, const DisplayObject& obj) {
    b2BodyDef d;
    d.type = toB2(s.type);
    d.position = toMetres(obj.x, obj.y);
    d.angle = toRadians(obj.rotation);
    d.enabled = s.active;
    d.fixedRotation = s.fixedRotation;
    d.bullet = s.bullet;
    d.allowSleep = s.sleepingAllowed;
    d.gravityScale = raw(s.gravityScale);
    d.linearDamping = raw(s.linearDamping);
    d.angularDamping = raw(s.angularDamping);
    // Box2D keeps this bare address, so the state must stay where it is for as long as the b2Body
    // exists.
    d.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    s.body = s.world->backend().world->CreateBody(&d);
    for (const ValidFixture& f : s.fixtures) {
        b2FixtureDef fd;
        // CreateFixture() copies the shape, which is why the list can be cleared below.
        fd.shape = &f.b2shape();
        fd.density = f.density;
        fd.friction = f.friction;
        fd.restitution = f.restitution;
        fd.isSensor = f.isSensor;
        fd.filter = f.filter;
        fd.userData.pointer = static_cast<uintptr_t>(f.element);
        s.body->CreateFixture(&fd);
    }
    // Comes after the last fixture, because adding one with a density recalculates the body's
    // mass.
    applyZeroMassRule(*s.body);
    // From here on Box2D's own fixture list is the one to read; isSensor() and setSensor() rely on
    // this switch.
    s.fixtures.clear();
    s.lastX = obj.x;
    s.lastY = obj.y;
    s.lastRotation = obj.rotation;
}

// Needs a made body and a world that is not mid-step. A bad place is undone on the object, which
// goes back to its last stored one; otherwise the body jumps there with its velocity unchanged.
void teleport(BodyState& s, DisplayObject& obj) {
    if (!placeFits(obj)) {
        log("physics: teleport of " + describe(obj) + " refused: not a finite number within range");
        obj.x = s.lastX;
        obj.y = s.lastY;
        obj.rotation = s.lastRotation;
        return;
    }
    s.body->SetTransform(toMetres(obj.x, obj.y), toRadians(obj.rotation));
    s.lastX = obj.x;
    s.lastY = obj.y;
    s.lastRotation = obj.rotation;
}

void catchUp(BodyState& s) {
    if (!s.body) return;
    auto obj = s.object.lock();
    // Exact comparison is enough, as createB2Body() and teleport() store plain copies of the
    // object's values. A NaN differs from everything, itself included, so it reaches teleport()
    // and is refused there.
    if (obj && (obj->x != s.lastX || obj->y != s.lastY || obj->rotation != s.lastRotation)) teleport(s, *obj);
}

// ---- the handle ---------------------------------------------------------------

std::shared_ptr<BodyState> Body::live() const {
    // The methods below start here, and the returned pointer keeps the state alive until the call
    // ends. Without a usable state, setters do nothing and getters return a default.
    auto s = state_.lock();
    return s && s->usable() ? s : nullptr;
}

bool Body::isValid() const { return live() != nullptr; }

ObjRef<> Body::object() const {
    auto s = live();
    return s ? s->object : ObjRef<>();
}

BodyType Body::bodyType() const {
    auto s = live();
    // Dynamic is also the answer of a dead handle; ask isValid() to tell them apart, as bodyNote()
    // does.
    return s ? s->type : BodyType::Dynamic;
}

void Body::setBodyType(BodyType type) {
    auto s = live();
    if (!s) return;
    s->type = type;
    whenAllowed(s, [](BodyState& st, b2Body& b) {
        b.SetType(toB2(st.type));  // ends its contacts now, and resets its mass
        applyZeroMassRule(b);
    });
}

// True only if there is at least one fixture and all are sensors: one sensor beside one solid
// gives false. Before the body is made, the waiting fixtures are asked instead.
bool Body::isSensor() const {
    auto s = live();
    if (!s) return false;
    bool any = false;
    if (s->body) {
        for (const b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext()) {
            if (!f->IsSensor()) return false;
            any = true;
        }
        return any;
    }
    for (const ValidFixture& f : s->fixtures) {
        if (!f.isSensor) return false;
        any = true;
    }
    return any;
}

void Body::setSensor(bool on) {
    auto s = live();
    if (!s) return;
    for (ValidFixture& f : s->fixtures) f.isSensor = on;
    if (s->body)
        for (b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(on);
}

bool Body::isBullet() const {
    auto s = live();
    return s && s->bullet;
}

void Body::setBullet(bool on) {
    auto s = live();
    if (!s) return;
    s->bullet = on;
    if (s->body) s->body->SetBullet(on);
}

bool Body::isSleepingAllowed() const {
    auto s = live();
    return s && s->sleepingAllowed;
}

void Body::setSleepingAllowed(bool on) {
    auto s = live();
    if (!s) return;
    s->sleepingAllowed = on;
    if (s->body) s->body->SetSleepingAllowed(on);
}

bool Body::isAwake() const {
    auto s = live();
    // A body still waiting to be made counts as awake, which is how Box2D creates it.
    return s && (!s->body || s->body->IsAwake());
}

void Body::setAwake(bool on) {
    auto s = live();
    // createB2Body() reads no wanted value for this, so the call itself must wait for the body.
    // Putting a body to sleep also zeroes its velocities in Box2D.
    if (s) onBody(s, [on](b2Body& b) { b.SetAwake(on); });
}

bool Body::isBodyActive() const {
    auto s = live();
    return s && s->active;
}

void Body::setBodyActive(bool on) {
    auto s = live();
    if (!s) return;
    s->active = on;
    whenAllowed(s, [](BodyState& st, b2Body& b) { b.SetEnabled(st.active); });
}

bool Body::isFixedRotation() const {
    auto s = live();
    return s && s->fixedRotation;
}

void Body::setFixedRotation(bool on) {
    auto s = live();
    if (!s) return;
    s->fixedRotation = on;
    // A change here also stops the body's spin: Box2D zeroes the angular velocity.
    whenAllowed(s, [](BodyState& st, b2Body& b) {
        b.SetFixedRotation(st.fixedRotation);  // resets its mass
        applyZeroMassRule(b);
    });
}

double Body::gravityScale() const {
    auto s = live();
    return s ? s->gravityScale : 0;
}

void Body::setGravityScale(double scale) {
    auto s = live();
    if (!s || !finite({scale}, "gravity scale")) return;
    s->gravityScale = scale;
    if (s->body) s->body->SetGravityScale(raw(scale));
}

double Body::linearDamping() const {
    auto s = live();
    return s ? s->linearDamping : 0;
}

void Body::setLinearDamping(double damping) {
    auto s = live();
    if (!s || !finiteNonNegative(damping, "linear damping")) return;
    s->linearDamping = damping;
    if (s->body) s->body->SetLinearDamping(raw(damping));
}

double Body::angularDamping() const {
    auto s = live();
    return s ? s->angularDamping : 0;
}

void Body::setAngularDamping(double damping) {
    auto s = live();
    if (!s || !finiteNonNegative(damping, "angular damping")) return;
    s->angularDamping = damping;
    if (s->body) s->body->SetAngularDamping(raw(damping));
}

void Body::setLinearVelocity(double vx, double vy) {
    auto s = live();
    if (!s || !finite({vx, vy}, "linear velocity")) return;
    // Converted now and captured by value, unlike the settings read late in whenAllowed(), so
    // queued calls run with their own numbers.
    onBody(s, [v = toMetresPerSecond(vx, vy)](b2Body& b) { b.SetLinearVelocity(v); });
}

Point Body::getLinearVelocity() const {
    auto s = live();
    return s && s->body ? toPointsPerSecond(s->body->GetLinearVelocity()) : Point{};
}

double Body::angularVelocity() const {
    auto s = live();
    // Reads 0 until the body is made, even if a setAngularVelocity() is already waiting.
    return s && s->body ? toDegreesPerSecond(s->body->GetAngularVelocity()) : 0;
}

void Body::setAngularVelocity(double degreesPerSecond) {
    auto s = live();
    if (!s || !finite({degreesPerSecond}, "angular velocity")) return;
    onBody(s, [w = toRadiansPerSecond(degreesPerSecond)](b2Body& b) { b.SetAngularVelocity(w); });
}

void Body::applyForce(double fx, double fy, double px, double py) {
    auto s = live();
    if (!s || !finite({fx, fy, px, py}, "force")) return;
    // px, py is a point in the world, not an offset from the body; off the centre of mass it also
    // adds torque. Passing true wakes a sleeping body.
    onBody(s, [f = raw(fx, fy), p = toMetres(px, py)](b2Body& b) { b.ApplyForce(f, p, true); });
}

void Body::applyLinearImpulse(double ix, double iy, double px, double py) {
    auto s = live();
    if (!s || !finite({ix, iy, px, py}, "linear impulse")) return;
    // An impulse changes velocity at once: 10 on a mass of 2 adds 5 m/s.
    onBody(s, [i = raw(ix, iy), p = toMetres(px, py)](b2Body& b) { b.ApplyLinearImpulse(i, p, true); });
}

void Body::applyAngularImpulse(double impulse) {
    auto s = live();
    if (!s || !finite({impulse}, "angular impulse")) return;
    onBody(s, [i = raw(impulse)](b2Body& b) { b.ApplyAngularImpulse(i, true); });
}

void Body::applyTorque(double torque) {
    auto s = live();
    if (!s || !finite({torque}, "torque")) return;
    onBody(s, [t = raw(torque)](b2Body& b) { b.ApplyTorque(t, true); });
}

void Body::resetMassData() {
    auto s = live();
    if (!s) return;
    whenAllowed(s, [](BodyState&, b2Body& b) {
        b.ResetMassData();
        applyZeroMassRule(b);
    });
}

double Body::mass() const {
    auto s = live();
    return s && s->body ? s->body->GetMass() : 0;
}

// ---- making and removing ----------------------------------------------------------

Body addBody(DisplayObject& obj, BodyType type) { return addBody(obj, type, {FixtureDef{}}); }

Body addBody(DisplayObject& obj, BodyType type, const std::vector<FixtureDef>& fixtures) {
    World& w = world();
    const auto refuse = [&](const std::string& why) {
        log("physics: no body for " + describe(obj) + ": " + why);
        return Body();
    };
    if (!w.isStarted()) return refuse("the world is not started");
    if (obj.isRemoved()) return refuse("the object is removed");
    if (w.bodyFor(obj)) return refuse("it already has a body");
    if (!placeFits(obj)) return refuse("its position or rotation is not a finite number within range");
    if (fixtures.empty()) return refuse("no fixtures given");

    auto s = std::make_shared<BodyState>();
    // Fixtures are numbered from 1 by their place in the given list. If the second of three is
    // refused, the others still go by 1 and 3.
    for (std::size_t i = 0; i < fixtures.size(); ++i)
        if (auto f = validateFixture(fixtures[i], obj, static_cast<int>(i) + 1)) s->fixtures.push_back(std::move(*f));
    if (s->fixtures.empty()) return refuse("no fixture remains");

    s->world = &w;
    s->object = ObjRef<>(&obj);
    s->key = &obj;
    s->type = type;
    // Comes before the creation is queued: the handle and the closure below hold the state only
    // weakly, so the world has to own it by the time this returns.
    w.adopt(s);
    w.apply([ws = std::weak_ptr<BodyState>(s)] {
        auto live = ws.lock();
        if (!live || live->destroyed) return;
        auto o = live->object.lock();
        // A handler may have spoilt the place while the creation waited.
        if (o && placeFits(*o)) {
            createB2Body(*live, *o);
            return;
        }
        if (o) log("physics: no body for " + describe(*o) + ": its position or rotation is not a finite number within range");
        // Takes the adopted state back out, so the object is not left with a body that was never
        // made.
        live->world->removeBody(live);
    });
    return Body(s);
}

bool removeBody(DisplayObject& obj) {
    World& w = world();
    auto s = w.bodyFor(obj);
    if (!s) return false;
    w.removeBody(s);
    return true;
}

Body bodyOf(const DisplayObject& obj) { return Body(world().bodyFor(obj)); }

void syncFromObject(DisplayObject& obj) {
    World& w = world();
    auto s = w.bodyFor(obj);
    if (!s) return;
    // The place is read when this runs, so moves made in between count too. A body not made yet is
    // skipped, since createB2Body() reads the place itself.
    w.apply([ws = std::weak_ptr<BodyState>(s)] {
        auto live = made(ws);
        if (!live) return;
        if (auto o = live->object.lock()) teleport(*live, *o);
    });
}

std::string bodyNote(const DisplayObject& obj) {
    const Body body = bodyOf(obj);
    return body.isValid() ? std::string(" body=") + bodyTypeName(body.bodyType()) : std::string();
}

} // namespace engine::physics
