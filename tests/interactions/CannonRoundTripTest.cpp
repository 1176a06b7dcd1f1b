// A cannon on a level with the real interactions: something that falls on it
// is taken in by the collision handler, the loaded barrel swings, and a tap on
// the cannon fires the load out of the muzzle. Loading and firing are written
// by two subsystems, so only both together show that they share the cannon's
// fields.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "interactions/EventObject.h"
#include "interactions/PulseRunner.h"
#include "leveldata/LevelObject.h"
#include "level/MachineFields.h"
#include "level/MachineRecords.h"

namespace {

namespace physics = engine::physics;
using game::level::CannonFields;

TEST(CannonRoundTrip, AFallingBoxIsLoadedSwungAndFiredByATap) {
    testsupport::PulseRunner run;
    // A tracked crate far away keeps the level from ending as stuck meanwhile.
    run.startPlayable("ep_1_lvl_2", {leveltest::cannonAt("Cannon_R", 1, 240, 200,
                                                         {{"s_maxMotorForce", "300"}, {"s_motorSpeed", "40"}}),
                                     leveltest::crate(3, 400, 60, {{"myEvent", "TrackVel"}})});
    ASSERT_TRUE(run.runUntil([&] { return run.state()["levelStarted"] == "1"; }, 5000));
    const engine::ObjRef<> cannon = run.runtime()->findObjectByUuid(leveltest::uuidNo(1));
    ASSERT_TRUE(cannon);
    const CannonFields& c = cannon->data<CannonFields>();
    ASSERT_TRUE(c.axis.isValid());

    const engine::ObjRef<> box = run.addObject("box", 240, 140);
    ASSERT_TRUE(run.runUntil([&] { return c.loadedObj.same(box); }, 3000)) << "the box was never taken in";
    EXPECT_TRUE(c.loaded);
    EXPECT_NEAR(box->x, c.mypivot.x, 1e-6);
    EXPECT_NEAR(box->y, c.mypivot.y, 1e-6);
    EXPECT_NEAR(c.axis.motorSpeed(), 40, 1e-9) << "a loaded cannon swings";

    run.tap(cannon->x, cannon->y);
    ASSERT_TRUE(run.runUntil([&] { return !c.loadedObj; }, 1000)) << "the tap did not fire";
    const engine::Point v = physics::bodyOf(*box).getLinearVelocity();
    EXPECT_GT(v.x, 100) << "a right cannon fires to the right";
    EXPECT_EQ(physics::bodyOf(*box).bodyType(), physics::BodyType::Dynamic);
    EXPECT_FALSE(c.loaded);
}

// The loading handler holds a lit bomb's fuse while it sits in the barrel;
// the shot must hand it back, or the bomb flies on lit for ever and never
// goes off (nor scores).
TEST(CannonRoundTrip, ALitBombFiredFromTheCannonGoesOffWhenItsFuseHasRun) {
    testsupport::PulseRunner run;
    run.startPlayable("ep_1_lvl_2", {leveltest::cannonAt("Cannon_R", 1, 240, 200, {{"s_maxMotorForce", "300"}}),
                                     leveltest::crate(3, 400, 60, {{"myEvent", "TrackVel"}}),
                                     leveltest::spawnAt("grey_bomb", "grey_bomb_1.png", 4, 240, 120)});
    ASSERT_TRUE(run.runUntil([&] { return run.state()["levelStarted"] == "1"; }, 5000));
    const engine::ObjRef<> cannon = run.runtime()->findObjectByUuid(leveltest::uuidNo(1));
    const engine::ObjRef<> bomb = run.runtime()->findObjectByUuid(leveltest::uuidNo(4));
    ASSERT_TRUE(cannon && bomb);
    const CannonFields& c = cannon->data<CannonFields>();
    ASSERT_TRUE(run.runUntil([&] { return c.loadedObj.same(bomb); }, 3000)) << "the bomb was never taken in";
    const auto& fuse = game::interactions::marks(*bomb).timer;
    ASSERT_TRUE(fuse && fuse->isValid()) << "lit by the cannon";
    run.app.advanceMs(4000);
    EXPECT_TRUE(c.loadedObj.same(bomb)) << "held in the barrel, it does not go off";

    run.tap(cannon->x, cannon->y);
    ASSERT_TRUE(run.runUntil([&] { return !c.loadedObj; }, 1000)) << "the tap did not fire";
    const auto health = [&] { return bomb->data<game::leveldata::LevelObject>().myHealth.numberOr(-1); };
    EXPECT_GT(health(), 0);
    EXPECT_TRUE(run.runUntil([&] { return health() == 0; }, 3500)) << "the fired bomb never went off";
    EXPECT_TRUE(run.runUntil([&] { return run.state()["score"] == "500"; }, 500)) << "nor scored its points";
}

} // namespace
