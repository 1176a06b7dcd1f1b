/*
 * Drives a Box2D world from three engine phase hooks and keeps the body and joint records in step
 * with it. A removal marks its record at once, then frees the Box2D object immediately or, while
 * contact events are being delivered, in the deferred phase. The index by object therefore loses a
 * body as soon as removal is asked for, while the list keeps it until the Box2D body is destroyed.
 * Gravity, step and iteration settings live in the World itself, so they outlast stop() and can be
 * set before start().
 */
#include "engine/physics/World.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/BodyState.h"
#include "engine/physics/detail/JointState.h"
#include "engine/physics/detail/Units.h"
#include "engine/physics/detail/WorldBackend.h"

namespace engine::physics {

void JointGoodbyes::SayGoodbye(b2Joint* joint) {
    // Box2D frees the joint right after this call, so the record must let go of it here. The
    // record stays in joints_ until dropDeadJoints() runs.
    if (auto* s = reinterpret_cast<JointState*>(joint->GetUserData().pointer)) {
        s->joint = nullptr;
        s->destroyed = true;
    }
}

World::World(Engine& engine) : engine_(engine), backend_(std::make_unique<WorldBackend>()) {
    hooks_.push_back(engine.addPhaseHook(Phase::Physics, [this] { onPhysics(); }));
    hooks_.push_back(engine.addPhaseHook(Phase::Collisions, [this] { dispatchContacts(); }));
    hooks_.push_back(engine.addPhaseHook(Phase::Deferred, [this] { onDeferred(); }));
    removalHook_ = engine.addRemovalHook([this](DisplayObject& obj) {
        if (auto s = bodyFor(obj)) removeBody(s);
    });
}

World::~World() {
    stop();
    for (int id : hooks_) engine_.removePhaseHook(id);
    engine_.removeRemovalHook(removalHook_);
}

bool World::isStarted() const { return backend_->world != nullptr; }

void World::start(bool noSleep) {
    allowSleep_ = !noSleep;
    auto& b2 = backend_->world;
    // Only a missing world is built, so start() after pause() resumes with the bodies in place,
    // and a repeated call can still change the sleep setting.
    if (!b2) {
        b2 = std::make_unique<b2World>(raw(gravity_.x, gravity_.y));
        b2->SetContactListener(&backend_->contacts);
        b2->SetDestructionListener(&backend_->goodbyes);
        b2->SetContinuousPhysics(continuous_);
    }
    b2->SetAllowSleeping(allowSleep_);
    running_ = true;
}

void World::pause() { running_ = false; }

void World::stop() {
    running_ = false;
    auto& b2 = backend_->world;
    if (!b2) return;
    // Nothing may call back into us while Box2D frees the world.
    b2->SetContactListener(nullptr);
    b2->SetDestructionListener(nullptr);
    // A record can outlive these lists through a pointer someone has locked, so each one is cut
    // off from the memory that the reset below frees.
    for (auto& j : joints_) {
        j->joint = nullptr;
        j->destroyed = true;
    }
    for (auto& b : bodies_) {
        b->body = nullptr;
        b->destroyed = true;
    }
    joints_.clear();
    bodies_.clear();
    byObject_.clear();
    // Contacts and changes still queued refer to the world being freed, and must not reach one
    // started later.
    backend_->contacts.clear();
    ops_.clear();
    b2.reset();
}

void World::setGravity(double gx, double gy) {
    // One bad component refuses the pair, so gravity is never half changed.
    if (!fitsBox2d(gx) || !fitsBox2d(gy)) {
        log("physics: gravity refused: not a finite number within range");
        return;
    }
    gravity_ = {gx, gy};
    if (isStarted()) backend_->world->SetGravity(raw(gx, gy));
}

void World::setTimeStep(double seconds) {
    // NaN needs its own check: it would pass both range tests, since comparisons with it are
    // false.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 1) {
        log("physics: time step refused: it must be above 0 and at most 1 s");
        return;
    }
    timeStep_ = seconds;
}

void World::setVelocityIterations(int n) {
    if (n < 1 || n > 1000) {
        log("physics: velocity iterations refused: they must be 1 to 1000");
        return;
    }
    velocityIterations_ = n;
}

void World::setPositionIterations(int n) {
    if (n < 1 || n > 1000) {
        log("physics: position iterations refused: they must be 1 to 1000");
        return;
    }
    positionIterations_ = n;
}

void World::setContinuous(bool on) {
    continuous_ = on;
    if (isStarted()) backend_->world->SetContinuousPhysics(on);
}

std::shared_ptr<BodyState> World::bodyFor(const DisplayObject& obj) const {
    auto it = byObject_.find(&obj);
    // The address may belong to a newer object than the body's.
    if (it == byObject_.end() || it->second->destroyed || !it->second->object.same(&obj)) return nullptr;
    return it->second;
}

void World::adopt(const std::shared_ptr<BodyState>& s) {
    bodies_.push_back(s);
    // This replaces an entry left by an earlier object at the same address. The old body stays in
    // bodies_ until it is swept, and the it->second == s tests in the removal code stop it from
    // erasing the newer entry.
    byObject_[s->key] = s;
}

void World::adopt(const std::shared_ptr<JointState>& s) { joints_.push_back(s); }

void World::removeBody(const std::shared_ptr<BodyState>& s) {
    if (s->destroyed) return;
    s->destroyed = true;
    if (auto it = byObject_.find(s->key); it != byObject_.end() && it->second == s) byObject_.erase(it);
    // The weak pointer makes the change do nothing if the record is gone by the time it runs.
    apply([this, w = std::weak_ptr<BodyState>(s)] {
        if (auto live = w.lock()) destroyNow(live);
    });
}

void World::removeJoint(const std::shared_ptr<JointState>& s) {
    if (s->destroyed) return;
    s->destroyed = true;
    apply([this, w = std::weak_ptr<JointState>(s)] {
        auto j = w.lock();
        if (!j) return;
        // The pointer is null if the joint was never created or went with one of its bodies;
        // DestroyJoint must not be called then.
        if (j->joint && isStarted()) backend_->world->DestroyJoint(j->joint);
        j->joint = nullptr;
        dropDeadJoints();
    });
}

// Takes the state by value: erasing it from the list must not free it mid-call.
void World::destroyNow(std::shared_ptr<BodyState> s) {
    s->destroyed = true;
    if (auto it = byObject_.find(s->key); it != byObject_.end() && it->second == s) byObject_.erase(it);
    // The record must outlive this call, because the b2Body's user data points to it. Attached
    // joints are marked through SayGoodbye meanwhile, so dropDeadJoints() has to come afterwards.
    if (s->body && isStarted()) backend_->world->DestroyBody(s->body);  // ends its contacts and joints
    s->body = nullptr;
    std::erase(bodies_, s);
    dropDeadJoints();
}

void World::dropDeadJoints() {
    // Both conditions matter: a destroyed record with a joint still waits for DestroyJoint, and a
    // null joint that is not destroyed still waits for its creation.
    std::erase_if(joints_, [](const auto& j) { return j->destroyed && !j->joint; });
}

// An object freed without passing through removeSelf leaves its body behind.
void World::sweepOrphans() {
    // Collected first, because destroyNow() erases from bodies_ and would break a loop over it.
    std::vector<std::shared_ptr<BodyState>> gone;
    for (const auto& s : bodies_)
        if (!s->object.alive()) gone.push_back(s);
    for (auto& s : gone) destroyNow(s);
}

void World::pullTeleports() {
    for (const auto& s : bodies_) catchUp(*s);
}

void World::pushPositions() {
    for (const auto& s : bodies_) {
        b2Body* b = s->body;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        auto obj = s->object.lock();
        if (!obj) continue;
        const Point p = toPoints(b->GetPosition());
        // The last values are written together with the object's, so that the next frame does not
        // take this move for a teleport. A body at x = 2 m sets both to 64; if the game then
        // writes 100, the difference shows.
        obj->x = s->lastX = p.x;
        obj->y = s->lastY = p.y;
        obj->rotation = s->lastRotation = toDegrees(b->GetAngle());
    }
}

void World::onPhysics() {
    // Sweeping and teleporting go on while paused. Teleports must precede the step, or
    // pushPositions() would overwrite the places the game has just set.
    sweepOrphans();
    pullTeleports();
    if (!isRunning()) return;
    // The step ignores the real frame time: at the default 1/30 s, 30 frames make one simulated
    // second.
    backend_->world->Step(static_cast<float>(timeStep_), velocityIterations_, positionIterations_);
    pushPositions();
}

void World::dispatchContacts() {
    DeferredOps::Hold hold(ops_);
    backend_->contacts.dispatch(engine_);
}

void World::onDeferred() {
    // Each round can cause the next: destroying a body queues its contact ends, and a handler of
    // one may ask for another removal.
    for (int round = 0; round < kMaxDeferredRounds && !ops_.empty(); ++round) {
        ops_.runQueued();
        dispatchContacts();
    }
    // Past the limit the remaining changes run with no handler called in between, so the contact
    // records they cause stay queued for the next collisions phase.
    if (ops_.empty()) return;
    log("physics: collision handlers still asked for changes after 8 rounds; their events wait a frame");
    while (!ops_.empty()) ops_.runQueued();
}

World& world() { return Engine::current().service<World>(); }

void start(bool noSleep) { world().start(noSleep); }
void pause() { world().pause(); }
void stop() { world().stop(); }
bool isRunning() { return world().isRunning(); }
void setGravity(double gx, double gy) { world().setGravity(gx, gy); }
Point getGravity() { return world().gravity(); }
void setTimeStep(double seconds) { world().setTimeStep(seconds); }
void setVelocityIterations(int n) { world().setVelocityIterations(n); }
void setPositionIterations(int n) { world().setPositionIterations(n); }
void setContinuous(bool on) { world().setContinuous(on); }

bool setScale(double pointsPerMetre) {
    if (pointsPerMetre == kPointsPerMetre) return true;
    log("physics: scale refused: it is fixed at 32 points per metre");
    return false;
}

} // namespace engine::physics
