/*
 * Tests joints through what they do to bodies: motors, rotation limits, reaction forces, welds,
 * and what a handle reports once its joint is gone. Most tests build a small jointed scene, run 30
 * frames, which is one second, and compare positions or angles with values worked out by hand.
 * Filters of {0, 0, 0} keep contacts out of those scenes, so only the joint and gravity act. The
 * lifetime test builds a new scene per case because its cases destroy parts of the scene, up to
 * the world itself.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsJoints : public PhysicsTest {
protected:
    struct Wheel {
        ph::Joint axis;
        Circle* image;
    };
    // A wheel of the given density pinned at its centre to a static anchor;
    // wheels and anchors meet nothing.
    Wheel pinnedWheel(double density, double x, double y = 100) {
        // The pivot lies at the wheel's centre, so gravity has no lever arm and only the motor
        // turns the wheel.
        Rect& anchor = rect("anchor", x, y, 4, 4);
        Circle& w = circle("wheel", x, y, 20);
        ph::addBody(anchor, ph::BodyType::Static, {fixture({0, 0, 0})});
        ph::addBody(w, ph::BodyType::Dynamic, {ph::FixtureDef{.density = density, .filter = {0, 0, 0}, .radius = 20}});
        return {ph::newJoint(ph::JointType::Pivot, anchor, w, x, y), &w};
    }
    // Speed is in degrees a second. The torque cap is set as well, since it bounds how hard the
    // motor may push towards that speed.
    static void runMotor(ph::Joint& axis, double speed) {
        axis.setMotorEnabled(true);
        axis.setMotorSpeed(speed);
        axis.setMaxMotorTorque(50);
    }
};

TEST_F(PhysicsJoints, AMotorisedPivotTurnsAtItsSetSpeed) {
    struct Case {
        const char* what;
        double density, speed;
    };
    // The cases cover a wheel whose fixture adds no mass and a negative speed, which must turn the
    // other way. Wheels of radius 20 stand 100 points apart.
    const std::vector<Case> cases = {{"portal", 1, 75}, {"catcher of density 0", 0, 75}, {"bobble head", 2, -125}};
    std::vector<Wheel> wheels;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        wheels.push_back(pinnedWheel(cases[i].density, 100.0 + 100.0 * static_cast<double>(i)));
        runMotor(wheels.back().axis, cases[i].speed);
    }
    app.advanceFrames(30);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Wheel& w = wheels[i];
        EXPECT_NEAR(w.image->rotation, cases[i].speed, 1.5) << "one second at the set speed";
        EXPECT_NEAR(w.axis.jointSpeed(), cases[i].speed, 0.5);
        // The anchor is static and unrotated, so the joint's relative angle equals the wheel's own
        // rotation.
        EXPECT_NEAR(w.axis.jointAngle(), w.image->rotation, 1e-3);
        EXPECT_NEAR(w.image->y, 100, 0.01) << "held at its pivot";
    }
}

TEST_F(PhysicsJoints, RotationLimitsStopTheMotorAndReversedLimitsAreSwapped) {
    // Captures both calls below, so the check that nothing was swapped has to come before the
    // reversed limits are set.
    LogCapture logged;
    Wheel inOrder = pinnedWheel(1, 100), reversed = pinnedWheel(1, 200);
    for (Wheel* w : {&inOrder, &reversed}) {
        runMotor(w->axis, 75);
        w->axis.setLimitEnabled(true);
    }
    inOrder.axis.setRotationLimits(-30, 30);
    EXPECT_FALSE(logged.contains("swapped"));
    reversed.axis.setRotationLimits(30, -30);
    EXPECT_TRUE(logged.contains("rotation limits 30 > -30 swapped"));
    // At 75 degrees a second the limit of 30 is reached after 0.4 s. Without a limit the wheels
    // would stand at 75 by the end.
    app.advanceFrames(30);
    for (Wheel* w : {&inOrder, &reversed}) {
        EXPECT_EQ(w->axis.getRotationLimits(), std::pair(-30.0, 30.0));
        EXPECT_NEAR(w->axis.jointAngle(), 30, 1);
    }
}

TEST_F(PhysicsJoints, TheReactionForceOfAHangingBodyIsItsWeightInNewtons) {
    Rect& anchor = rect("anchor", 100, 100, 4, 4);
    Rect& crate = rect("crate", 100, 100, 32, 32);  // 1 m², density 1: 1 kg
    ph::addBody(anchor, ph::BodyType::Static, {fixture({0, 0, 0})});
    ph::addBody(crate, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
    ph::Joint pin = ph::newJoint(ph::JointType::Pivot, anchor, crate, 100, 100);
    app.advanceFrames(30);
    EXPECT_NEAR(pin.getReactionForce().x, 0, 1e-3);
    // y grows downwards, so the upward pull that carries the crate is negative.
    EXPECT_NEAR(pin.getReactionForce().y, -10, 0.05) << "holds 1 kg up against 10 m/s²";
    EXPECT_NEAR(crate.y, 100, 0.1);
}

TEST_F(PhysicsJoints, AJointUsesWhereItsObjectsWereMovedInTheSameFrame) {
    Rect& anchor = rect("anchor", 100, 100, 4, 4);
    Rect& crate = rect("crate", 0, 0, 32, 32);
    ph::addBody(anchor, ph::BodyType::Static, {fixture({0, 0, 0})});
    ph::addBody(crate, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
    // Moved after its body was made and before any step. If the joint still took the crate to be
    // at (0, 0), it would pin a point far from the centre and the crate would swing instead of
    // hanging still.
    crate.x = 100;
    crate.y = 100;
    ph::newJoint(ph::JointType::Pivot, anchor, crate, 100, 100);
    app.advanceFrames(30);
    EXPECT_NEAR(crate.x, 100, 0.1) << "pinned at its centre, it hangs still";
    EXPECT_NEAR(crate.y, 100, 0.1);
}

TEST_F(PhysicsJoints, AWeldCarriesItsPartnerRigidly) {
    Rect& crate = rect("crate", 100, 0, 32, 32);
    Rect& spark = rect("spark", 120, 0, 4, 4);
    ph::addBody(crate, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
    // Density 0 keeps the spark's fixture from adding mass.
    ph::addBody(spark, ph::BodyType::Dynamic, {fixture({0, 0, 0}, false, 0)});
    ASSERT_TRUE(ph::newJoint(ph::JointType::Weld, crate, spark, 120, 0).isValid());
    app.advanceFrames(30);
    // Free fall covers about 160 points in a second, so passing 100 shows that the weld ties the
    // two to each other and not to the world.
    EXPECT_GT(crate.y, 100) << "falls";
    // The offset must remain the starting one, 20 across and 0 down; any turning or stretching of
    // the pair would change it.
    EXPECT_NEAR(spark.x - crate.x, 20, 0.5);
    EXPECT_NEAR(spark.y - crate.y, 0, 0.5);
}

TEST(PhysicsJointLifetime, AJointReadsAsGoneOnceEitherBodyIsGone) {
    struct Case {
        const char* what;
        std::function<void(DisplayObject& anchor, DisplayObject& crate, ph::Joint&)> end;
    };
    const std::vector<Case> cases = {
        {"its body removed", [](DisplayObject&, DisplayObject& c, ph::Joint&) { ph::removeBody(c); }},
        {"its object removed", [](DisplayObject&, DisplayObject& c, ph::Joint&) { c.removeSelf(); }},
        {"the anchor's group removed", [](DisplayObject& a, DisplayObject&, ph::Joint&) { a.parent()->removeSelf(); }},
        {"the world stopped", [](DisplayObject&, DisplayObject&, ph::Joint&) { ph::stop(); }},
        {"the joint removed", [](DisplayObject&, DisplayObject&, ph::Joint& j) { j.removeSelf(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        Group& layer = *display::newGroup();
        // Made directly instead of through the scene's helper because it needs a parent group,
        // which one case removes to take the anchor with it. Its centre is (100, 100), where the
        // pivot goes.
        Rect& anchor = *display::newRect(90, 90, 20, 20, layer.ref().as<Group>());
        Rect& crate = scene.rect("crate", 100, 100, 32, 32);
        ph::addBody(anchor, ph::BodyType::Static);
        ph::addBody(crate, ph::BodyType::Dynamic);
        ph::Joint pin = ph::newJoint(ph::JointType::Pivot, anchor, crate, 100, 100);
        // Switched on beforehand so that isMotorEnabled() reading false later is a real change and
        // not the starting value.
        pin.setMotorEnabled(true);
        c.end(anchor, crate, pin);
        EXPECT_FALSE(pin.isValid());
        // A dead handle reads 0 and ignores changes.
        pin.setMotorSpeed(90);
        pin.setRotationLimits(-10, 10);
        pin.removeSelf();
        EXPECT_FALSE(pin.isMotorEnabled());
        // Still 0 although 90 was just set: a dead handle stores nothing.
        EXPECT_EQ(pin.motorSpeed(), 0);
        EXPECT_EQ(pin.jointAngle(), 0);
        EXPECT_EQ(pin.getReactionForce(), Point{});
        // Steps on after the removal, so that anything left dangling would show up while the
        // engine runs.
        scene.app.advanceFrames(3);
    }
}

} // namespace
} // namespace physics_test
