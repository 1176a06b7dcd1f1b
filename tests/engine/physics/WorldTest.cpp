/*
 * Runs small physics scenes frame by frame and checks what the world does to display objects: free
 * fall, pause, stop and restart, hand-written positions, scaling and repeatability. The usual path
 * is to give a rect or circle a body, advance the app, then read the motion back from the object's
 * own x, y and rotation or from the body handle. At 30 frames a second and 32 points to the metre,
 * 30 frames make one second and 10 m/s reads as 320.
 */
#include <cstring>

#include "PhysicsFixture.h"
#include "PhysicsScenes.h"

namespace physics_test {
namespace {

class PhysicsWorld : public PhysicsTest {};

TEST_F(PhysicsWorld, ABodyFallsAsGravitySaysOverOneSecond) {
    Rect& crate = rect("crate", 240, 0, 32, 32);
    ph::Body body = ph::addBody(crate, ph::BodyType::Dynamic);
    ASSERT_TRUE(body.isValid());
    app.advanceFrames(30);
    // 1/2 g t² = 5 m = 160 points; the fixed-step integrator runs ahead by
    // 1/2 g dt t (5.3 points).
    EXPECT_NEAR(crate.y, 160, 6);
    EXPECT_NEAR(body.getLinearVelocity().y, 320, 0.01) << "g t = 10 m/s";
    EXPECT_DOUBLE_EQ(crate.x, 240);
    EXPECT_DOUBLE_EQ(crate.rotation, 0);
}

TEST_F(PhysicsWorld, APausedWorldStandsStillAndResumesWhereItWas) {
    Rect& crate = rect("crate", 240, 0, 32, 32);
    ph::addBody(crate, ph::BodyType::Dynamic);
    app.advanceFrames(10);
    const double y = crate.y;
    ph::pause();
    EXPECT_FALSE(ph::isRunning());
    app.advanceFrames(10);
    EXPECT_DOUBLE_EQ(crate.y, y);
    ph::start();
    app.advanceFrames(1);
    EXPECT_GT(crate.y, y);
}

TEST_F(PhysicsWorld, StopDestroysEveryBodyAndJointAndAFreshStartTakesNewOnes) {
    Rect& anchor = rect("anchor", 100, 100, 10, 10);
    Rect& crate = rect("crate", 100, 100, 32, 32);
    ph::Body a = ph::addBody(anchor, ph::BodyType::Static);
    ph::Body b = ph::addBody(crate, ph::BodyType::Dynamic);
    ph::Joint j = ph::newJoint(ph::JointType::Pivot, anchor, crate, 100, 100);
    ASSERT_TRUE(j.isValid());
    ph::stop();
    EXPECT_FALSE(ph::isRunning());
    EXPECT_FALSE(a.isValid());
    EXPECT_FALSE(b.isValid());
    EXPECT_FALSE(j.isValid());
    app.advanceFrames(5);
    EXPECT_DOUBLE_EQ(crate.y, 100) << "no world, no motion";

    ph::start();
    // Reuses the crate whose first body went with the stop, so nothing left of that body may block
    // a second one.
    ph::Body again = ph::addBody(crate, ph::BodyType::Dynamic);
    EXPECT_TRUE(again.isValid());
    app.advanceFrames(5);
    EXPECT_GT(crate.y, 100);
}

TEST_F(PhysicsWorld, WritingPositionOrRotationTeleportsTheBodyAndKeepsItsVelocity) {
    ph::setGravity(0, 0);
    Rect& crate = rect("crate", 0, 0, 32, 32);
    ph::Body body = ph::addBody(crate, ph::BodyType::Dynamic);
    body.setLinearVelocity(90, 0);
    app.advanceFrames(1);
    // These writes replace a position the world has already stepped. At 90 points a second one
    // frame adds 3, so the next frame must end at 303, and y stays at 50 because gravity is off.
    crate.x = 300;
    crate.y = 50;
    crate.rotation = 45;
    app.advanceFrames(1);
    EXPECT_NEAR(crate.x, 303, 1e-3);
    EXPECT_NEAR(crate.y, 50, 1e-3);
    EXPECT_NEAR(crate.rotation, 45, 1e-4);
    EXPECT_NEAR(body.getLinearVelocity().x, 90, 1e-3);
}

TEST_F(PhysicsWorld, ScaleWritesLeaveTheFixturesAlone) {
    ph::setGravity(0, 0);
    Rect& wall = rect("wall", 100, 0, 10, 100);
    Circle& probe = circle("probe", 150, 0, 2);
    ph::addBody(wall, ph::BodyType::Static, {fixture({}, true)});
    ph::addBody(probe, ph::BodyType::Dynamic, {fixture({}, true)});
    listen(probe);
    wall.xScale = 20;  // drawn 200 wide, so it would cover the probe
    app.advanceFrames(3);
    EXPECT_TRUE(deliveredTo("probe").empty());
}

// Bodies are visited in creation order, never in the order of an address-keyed
// index, so two runs of one scene (with hand-made teleports, whose order
// reaches the contact order) agree bit for bit.
TEST(PhysicsDeterminism, OneSceneRunTwiceEndsInTheSameTransforms) {
    const auto run = [] {
        Scene scene;
        physics_scenes::buildMixedScene();
        const auto rects = scene.app.findAll([](const DisplayObject& d) { return d.kind() == std::string("rect"); });
        for (int frame = 0; frame < 120; ++frame) {
            // Nudges every tenth rect on frames 0, 15 and so on up to 105, eight times in a run.
            if (frame % 15 == 0)
                for (std::size_t i = 0; i < rects.size(); i += 10) rects[i]->x += 1;
            scene.app.advanceFrames(1);
        }
        std::uint64_t hash = 1469598103934665603ull;
        for (DisplayObject* o : rects)
            for (double v : {o->x, o->y, o->rotation}) {
                // Hashes the raw bits, so a difference in the last bit of a double counts, and so
                // does the order of the rects. The product wraps modulo 2^64, which is defined for
                // unsigned integers.
                std::uint64_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        return hash;
    };
    EXPECT_EQ(run(), run());
}

} // namespace
} // namespace physics_test
