#pragma once
// The wiring pass: after the reader has built a level, the objects that
// depend on one another, on timers or on the level's state are made to work.
// The first start runs it whole; a replay runs it again without what survives
// a replay (sensors, portal, tracking, points, wing listeners).
#include "engine/core/ObjRef.h"

namespace game::level {

class level;

class Wiring {
public:
    explicit Wiring(level& owner) : owner_(owner) {}

    void wireObjects(bool replay);
    // The per-object wiring over the reset list, the same on a replay.
    void wireResetObjects();

    static constexpr double kWalkDelayMs = 1, kResetDelayMs = 500, kRampStepMs = 75, kRampStep = 0.5;
    static constexpr int kRampSteps = 20;
    static constexpr double kBombGraceMs = 2000;

private:
    void trackingPass();
    void mainWalk(bool replay);
    void wireChild(const engine::ObjRef<>& child, bool replay);
    void afterWalk(bool replay);
    void gravityRamp();

    level& owner_;
};

// ---- the kinds, in WireKinds.cpp ----
void wireJumper(engine::DisplayObject& obj);
void wireGem(level& owner, const engine::ObjRef<>& gem);
void wireBomb(level& owner, const engine::ObjRef<>& bomb);
void wireWisp(level& owner, const engine::ObjRef<>& wisp);
void countWisp(level& owner, const engine::DisplayObject& wisp);
void attachBobbleHead(level& owner, const engine::ObjRef<>& body);
void wireFlyer(level& owner, const engine::ObjRef<>& flyer, bool replay);
void wireFingerHint(level& owner, const engine::ObjRef<>& finger);

} // namespace game::level
