#pragma once
// The physics world of one engine (engine.service<physics::World>()), over
// Box2D 2.4. In the physics phase it teleports bodies whose objects were moved,
// takes one fixed step while running and moves every object to its body; the
// collisions phase delivers the contact events queued during the step; the
// deferred phase applies the changes handlers asked for and delivers the
// contact ends those cause, for at most 8 rounds.
//
// The free functions act on the current engine's world.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/physics/detail/DeferredOps.h"

namespace engine {
class DisplayObject;
class Engine;
}

namespace engine::physics {

struct BodyState;
struct JointState;
struct WorldBackend;

inline constexpr int kMaxDeferredRounds = 8;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Makes the world if there is none, and runs it. noSleep keeps every body awake.
    void start(bool noSleep);
    void pause();
    // Destroys the world with every body and joint; settings are kept.
    void stop();
    bool isStarted() const;
    bool isRunning() const { return isStarted() && running_; }

    // m/s², y down.
    void setGravity(double gx, double gy);
    Point gravity() const { return gravity_; }
    void setTimeStep(double seconds);
    double timeStep() const { return timeStep_; }
    void setVelocityIterations(int n);
    void setPositionIterations(int n);
    void setContinuous(bool on);

    // ---- for bodies and joints ----------------------------------------------
    Engine& engine() { return engine_; }
    // Box2D's side (detail/WorldBackend.h); its world is null while stopped.
    WorldBackend& backend() { return *backend_; }
    // Runs a change now, or in the deferred phase while events are delivered.
    void apply(std::function<void()> change) { ops_.run(std::move(change)); }
    // Queues a change behind a creation that waits for the deferred phase.
    void defer(std::function<void()> change) { ops_.push(std::move(change)); }
    bool holding() const { return ops_.holding(); }

    std::shared_ptr<BodyState> bodyFor(const DisplayObject& obj) const;
    void adopt(const std::shared_ptr<BodyState>& s);
    void adopt(const std::shared_ptr<JointState>& s);
    // Marks the body gone at once and destroys it now or in the deferred phase.
    void removeBody(const std::shared_ptr<BodyState>& s);
    void removeJoint(const std::shared_ptr<JointState>& s);

private:
    void onPhysics();
    void onDeferred();
    void dispatchContacts();
    void destroyNow(std::shared_ptr<BodyState> s);
    void sweepOrphans();
    void pullTeleports();
    void pushPositions();
    void dropDeadJoints();

    Engine& engine_;
    std::unique_ptr<WorldBackend> backend_;
    DeferredOps ops_;
    bool running_ = false;
    bool allowSleep_ = false;
    bool continuous_ = false;
    Point gravity_{0, 10};
    double timeStep_ = 1.0 / 30;
    int velocityIterations_ = 24;
    int positionIterations_ = 10;

    // Creation order, so that every frame visits bodies in the same order.
    std::vector<std::shared_ptr<BodyState>> bodies_;
    std::unordered_map<const DisplayObject*, std::shared_ptr<BodyState>> byObject_;
    std::vector<std::shared_ptr<JointState>> joints_;
    std::vector<int> hooks_;
    int removalHook_ = 0;
};

// The current engine's world.
World& world();

// noSleep defaults to true: sleeping is off, as is continuous collision.
void start(bool noSleep = true);
void pause();
void stop();
bool isRunning();
void setGravity(double gx, double gy);
Point getGravity();
// The scale is fixed at 32 points per metre (Limits.h); other values are refused.
bool setScale(double pointsPerMetre);
void setTimeStep(double seconds);
void setVelocityIterations(int n);
void setPositionIterations(int n);
void setContinuous(bool on);

} // namespace engine::physics
