/*
 * Makes pivot and weld joints in Box2D and carries out the calls on their handles. newJoint checks
 * its input and builds a JointState at once, while createB2Joint makes the Box2D joint from it
 * when the world runs the queued step, which may be later. Until then the settings live in the
 * JointState alone, so setters write there first and then to the Box2D joint if it exists. Getters
 * of settings read the JointState, while measured values such as angle and torque come from Box2D
 * and are 0 before the joint is made.
 */
#include "engine/physics/Joint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/JointState.h"
#include "engine/physics/detail/Units.h"
#include "engine/physics/detail/WorldBackend.h"
#include "engine/physics/World.h"

namespace engine::physics {
namespace {

bool finite(std::initializer_list<double> values, const char* what) {
    for (double v : values)
        if (!fitsBox2d(v)) {
            log(std::string("physics: joint ") + what + " refused: not a finite number within range");
            return false;
        }
    return true;
}

bool finiteNonNegative(double v, const char* what) {
    // The finite check comes first, since a NaN would also fail v >= 0 and be logged as negative.
    if (!finite({v}, what)) return false;
    if (v >= 0) return true;
    log(std::string("physics: joint ") + what + " refused: it must not be negative");
    return false;
}

// Null for a weld and also for a pivot whose Box2D joint is not made yet, so callers need one test
// for both.
b2RevoluteJoint* pivot(const JointState& s) {
    return s.type == JointType::Pivot ? static_cast<b2RevoluteJoint*>(s.joint) : nullptr;
}

b2WeldJoint* weld(const JointState& s) {
    return s.type == JointType::Weld ? static_cast<b2WeldJoint*>(s.joint) : nullptr;
}

// The weld's angular spring from frequency and damping ratio; 0 Hz is rigid.
void weldSpring(const JointState& s, const b2Body* a, const b2Body* b, float& stiffness, float& damping) {
    // The result scales with the bodies' rotational inertia I: stiffness is I(2πf)² and damping is
    // 2I·ratio·2πf. With I = 2 kg·m², 1 Hz and a ratio of 0.5 that is about 79 and 12.6; at 0 Hz
    // both are 0, whatever the ratio.
    b2AngularStiffness(stiffness, damping, raw(s.frequency), raw(s.dampingRatio), a, b);
}

// Box2D keeps impulses and multiplies them by this to give forces: at a step of 1/30 s it is 30,
// so 0.5 N·s reads as 15 N.
float inverseStep(const JointState& s) { return static_cast<float>(1 / s.world->timeStep()); }

} // namespace

void createB2Joint(JointState& s) {
    auto a = s.a.lock(), b = s.b.lock();
    if (!a || !b || !a->body || !b->body || a->destroyed || b->destroyed) {
        log("physics: a joint was not made: one of its bodies is gone");
        // Marking the state destroyed makes every handle to it invalid, including one returned
        // before this ran.
        s.destroyed = true;
        return;
    }
    // The anchor is taken against where the objects are now, moved or not.
    catchUp(*a);
    catchUp(*b);
    const b2Vec2 anchor = toMetres(s.anchor.x, s.anchor.y);
    b2World& w = *s.world->backend().world;
    if (s.type == JointType::Pivot) {
        b2RevoluteJointDef d;
        // Initialize turns the anchor into a local point on each body and records their current
        // relative angle, which becomes the zero for the limits and jointAngle.
        d.Initialize(a->body, b->body, anchor);
        d.enableMotor = s.motorEnabled;
        d.motorSpeed = toRadiansPerSecond(s.motorSpeed);
        d.maxMotorTorque = raw(s.maxMotorTorque);
        d.enableLimit = s.limitEnabled;
        d.lowerAngle = toRadians(s.lower);
        d.upperAngle = toRadians(s.upper);
        // The Box2D joint points back at the state, so the state must stay at this address as long
        // as the joint exists.
        d.userData.pointer = reinterpret_cast<uintptr_t>(&s);
        s.joint = w.CreateJoint(&d);
    } else {
        b2WeldJointDef d;
        d.Initialize(a->body, b->body, anchor);
        weldSpring(s, a->body, b->body, d.stiffness, d.damping);
        d.userData.pointer = reinterpret_cast<uintptr_t>(&s);
        s.joint = w.CreateJoint(&d);
    }
}

Joint newJoint(JointType type, DisplayObject& a, DisplayObject& b, double anchorX, double anchorY) {
    World& w = world();
    const auto refuse = [&](const std::string& why) {
        log("physics: no joint between " + describe(a) + " and " + describe(b) + ": " + why);
        return Joint();
    };
    if (!fitsBox2d(anchorX) || !fitsBox2d(anchorY)) return refuse("the anchor is not a finite number within range");
    auto sa = w.bodyFor(a), sb = w.bodyFor(b);
    if (!sa || !sb) return refuse("both need a body");
    if (sa == sb) return refuse("a body cannot be joined to itself");

    auto s = std::make_shared<JointState>();
    s->world = &w;
    s->type = type;
    s->a = sa;
    s->b = sb;
    s->anchor = {anchorX, anchorY};
    // The handle and the queued step below hold only weak pointers, so the world has to own the
    // state before this function returns.
    w.adopt(s);
    // A joint removed before the step runs is skipped, so no Box2D joint appears for a dead
    // handle.
    w.apply([ws = std::weak_ptr<JointState>(s)] {
        if (auto live = ws.lock(); live && !live->destroyed) createB2Joint(*live);
    });
    return Joint(s);
}

// ---- the handle ---------------------------------------------------------------

std::shared_ptr<JointState> Joint::live() const {
    auto s = state_.lock();
    // Both tests are needed: a state can be marked destroyed while someone still holds a shared
    // pointer to it.
    return s && !s->destroyed ? s : nullptr;
}

bool Joint::isValid() const { return live() != nullptr; }

JointType Joint::type() const {
    auto s = live();
    return s ? s->type : JointType::Pivot;
}

void Joint::removeSelf() {
    if (auto s = live()) s->world->removeJoint(s);
}

bool Joint::isMotorEnabled() const {
    auto s = live();
    return s && s->type == JointType::Pivot && s->motorEnabled;
}

void Joint::setMotorEnabled(bool on) {
    auto s = live();
    if (!s || s->type != JointType::Pivot) return;
    s->motorEnabled = on;
    if (auto* j = pivot(*s)) j->EnableMotor(on);
}

double Joint::motorSpeed() const {
    auto s = live();
    return s && s->type == JointType::Pivot ? s->motorSpeed : 0;
}

void Joint::setMotorSpeed(double degreesPerSecond) {
    auto s = live();
    if (!s || s->type != JointType::Pivot || !finite({degreesPerSecond}, "motor speed")) return;
    s->motorSpeed = degreesPerSecond;
    if (auto* j = pivot(*s)) j->SetMotorSpeed(toRadiansPerSecond(degreesPerSecond));
}

double Joint::maxMotorTorque() const {
    auto s = live();
    return s && s->type == JointType::Pivot ? s->maxMotorTorque : 0;
}

void Joint::setMaxMotorTorque(double torque) {
    auto s = live();
    if (!s || s->type != JointType::Pivot || !finiteNonNegative(torque, "maximum motor torque")) return;
    s->maxMotorTorque = torque;
    if (auto* j = pivot(*s)) j->SetMaxMotorTorque(raw(torque));
}

double Joint::motorTorque() const {
    auto s = live();
    const b2RevoluteJoint* j = s ? pivot(*s) : nullptr;
    return j ? j->GetMotorTorque(inverseStep(*s)) : 0;
}

bool Joint::isLimitEnabled() const {
    auto s = live();
    return s && s->type == JointType::Pivot && s->limitEnabled;
}

void Joint::setLimitEnabled(bool on) {
    auto s = live();
    if (!s || s->type != JointType::Pivot) return;
    s->limitEnabled = on;
    if (auto* j = pivot(*s)) j->EnableLimit(on);
}

void Joint::setRotationLimits(double lower, double upper) {
    auto s = live();
    if (!s || s->type != JointType::Pivot || !finite({lower, upper}, "rotation limits")) return;
    // Both numbers are known to be finite here, so the comparison is meaningful: 45 and -10 are
    // stored as -10 and 45.
    if (lower > upper) {
        // Box2D asserts on reversed limits; level data can hold them.
        log("physics: rotation limits " + numToText(lower) + " > " + numToText(upper) + " swapped");
        std::swap(lower, upper);
    }
    s->lower = lower;
    s->upper = upper;
    if (auto* j = pivot(*s)) j->SetLimits(toRadians(lower), toRadians(upper));
}

std::pair<double, double> Joint::getRotationLimits() const {
    auto s = live();
    return s && s->type == JointType::Pivot ? std::pair{s->lower, s->upper} : std::pair{0.0, 0.0};
}

double Joint::jointAngle() const {
    auto s = live();
    const b2RevoluteJoint* j = s ? pivot(*s) : nullptr;
    return j ? toDegrees(j->GetJointAngle()) : 0;
}

double Joint::jointSpeed() const {
    auto s = live();
    const b2RevoluteJoint* j = s ? pivot(*s) : nullptr;
    return j ? toDegreesPerSecond(j->GetJointSpeed()) : 0;
}

Point Joint::getReactionForce() const {
    auto s = live();
    if (!s || !s->joint) return {};
    const b2Vec2 f = s->joint->GetReactionForce(inverseStep(*s));
    return {f.x, f.y};
}

double Joint::maxMotorForce() const {
    auto s = live();
    return s ? s->maxMotorForce : 0;
}

void Joint::setMaxMotorForce(double force) {
    auto s = live();
    // Accepted on either joint type and with a negative sign, as this value is not passed to
    // Box2D.
    if (s && finite({force}, "maximum motor force")) s->maxMotorForce = force;
}

double Joint::requestedMotorTorque() const {
    auto s = live();
    return s ? s->motorTorque : 0;
}

void Joint::setMotorTorque(double torque) {
    auto s = live();
    if (s && finite({torque}, "motor torque")) s->motorTorque = torque;
}

double Joint::dampingRatio() const {
    auto s = live();
    return s ? s->dampingRatio : 0;
}

void Joint::setDampingRatio(double ratio) {
    auto s = live();
    if (!s || !finiteNonNegative(ratio, "damping ratio")) return;
    s->dampingRatio = ratio;
    // The spring is worked out afresh from the stored frequency and the new ratio, using the
    // bodies' inertia at this moment.
    if (auto* j = weld(*s)) {
        float stiffness = 0, damping = 0;
        weldSpring(*s, j->GetBodyA(), j->GetBodyB(), stiffness, damping);
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
    }
}

double Joint::frequency() const {
    auto s = live();
    return s ? s->frequency : 0;
}

void Joint::setFrequency(double hertz) {
    auto s = live();
    if (!s || !finiteNonNegative(hertz, "frequency")) return;
    s->frequency = hertz;
    // Setting the unchanged ratio again recomputes the weld's spring. The new frequency must be
    // stored first, because weldSpring reads it from the state.
    setDampingRatio(s->dampingRatio);
}

} // namespace engine::physics
