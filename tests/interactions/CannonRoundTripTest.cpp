// A cannon on a level with the real interactions: something that falls on it
// is taken in by the collision handler, the loaded barrel swings, and a tap on
// the cannon fires the load out of the muzzle. Loading and firing are written
// by two subsystems, so only both together show that they share the cannon's
// fields.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "interactions/PulseRunner.h"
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

} // namespace
