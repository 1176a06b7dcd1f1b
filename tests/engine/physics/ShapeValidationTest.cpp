/*
 * Feeds malformed shapes, objects and parameters to the physics API and checks that each is
 * refused with a log line and does no lasting harm. The tests are mostly tables: a case applies
 * one bad input, a fresh log capture looks for its message, and an invalid handle or a still
 * finite position confirms the refusal. Most end by dropping a new body in the same world, which
 * would expose a bad value that had slipped into the simulation. Inputs that are unusual but
 * acceptable are covered too, so the checks cannot simply grow stricter.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// xs is a flat list of x, y pairs. Nothing is checked here, so malformed lists reach addBody as
// they are.
ph::FixtureDef polygon(std::vector<double> xs, double density = 1) {
    ph::FixtureDef f;
    f.density = density;
    f.shape = std::move(xs);
    return f;
}

class PhysicsValidation : public PhysicsTest {
protected:
    // Whatever was refused, the world goes on stepping a body beside it.
    void expectTheWorldRunsOn() {
        Rect& crate = rect("witness", 1000, 0, 32, 32);
        // Filter {0, 0, 0} keeps the witness from touching anything a test left behind.
        ph::addBody(crate, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
        app.advanceFrames(3);
        EXPECT_TRUE(std::isfinite(crate.y));
        // Relies on the scene's downward gravity, so a test that sets gravity to 0 cannot use this
        // helper.
        EXPECT_GT(crate.y, 0);
    }
    LogQuiet quiet;
};

TEST_F(PhysicsValidation, EachBadFixtureIsRefusedWithALogLine) {
    struct Case {
        const char* what;
        ph::FixtureDef def;
        const char* logged;
    };
    // The three non-convex shapes fail in different ways. The dart has an inward corner at (0, 0)
    // and the bow tie crosses itself. The star turns the same way at all five corners but goes
    // round twice, so comparing only the signs of the turns would let it through. Limits also
    // apply to ordinary finite numbers: 1e9 is out of range as a coordinate, and 1e-30 is refused
    // as a density although it is positive.
    const std::vector<Case> cases = {
        {"two vertices", polygon({0, 0, 10, 0}), "3 to 8 vertices, not 2"},
        {"nine vertices", polygon({0, -10, 7, -7, 10, 0, 7, 7, 0, 10, -7, 7, -10, 0, -7, -7, -3, -9}), "3 to 8 vertices, not 9"},
        {"an odd count", polygon({0, 0, 10, 0, 10}), "x, y pairs"},
        {"one point three times", polygon({5, 5, 5, 5, 5, 5}), "degenerate polygon"},
        {"points within a weld", polygon({0, 0, 0.05, 0, 0, 0.05}), "degenerate polygon"},
        {"a dart", polygon({-10, -10, 0, 0, 10, -10, 0, 10}), "not convex"},
        {"a bow tie", polygon({-10, -10, 10, -10, -10, 10, 10, 10}), "not convex"},
        {"a star", polygon({0, -10, 6, 8, -9, -3, 9, -3, -6, 8}), "not convex"},
        {"a NaN vertex", polygon({0, 0, 10, 0, kNaN, 10}), "not a finite number"},
        {"a vertex out of range", polygon({0, 0, 1e9, 0, 0, 10}), "not a finite number within range"},
        {"a tiny polygon far from the origin",
         polygon({1000, 1000, 1000.5, 1000, 1000.5, 1000.5, 1000, 1000.5}),
         "too small for its distance"},
        {"radius 0", ph::FixtureDef{.radius = 0}, "below 0.5 point"},
        {"radius NaN", ph::FixtureDef{.radius = kNaN}, "radius is not a finite number"},
        {"radius infinite", ph::FixtureDef{.radius = kInf}, "radius is not a finite number"},
        {"a zero-length edge", ph::FixtureDef{.edge = {3, 3, 3, 3}}, "shorter than 0.5 point"},
        {"an edge of three numbers", ph::FixtureDef{.edge = {0, 0, 3}}, "x1, y1, x2, y2"},
        {"a radius and a shape", ph::FixtureDef{.radius = 5, .shape = {0, 0, 10, 0, 0, 10}}, "one of radius, shape and edge"},
        {"density NaN", ph::FixtureDef{.density = kNaN}, "density"},
        {"negative density", ph::FixtureDef{.density = -1}, "density"},
        {"a vanishing density", ph::FixtureDef{.density = 1e-30}, "density"},
        {"negative friction", ph::FixtureDef{.friction = -0.5}, "friction"},
        {"bounce NaN", ph::FixtureDef{.bounce = kNaN}, "bounce"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture per case, so a message from an earlier case cannot satisfy this one.
        LogCapture logged;
        Rect& target = rect(c.what, 0, 0, 20, 20);
        // The object itself is sound, so only the fixture can be at fault. As it is the sole
        // fixture, refusing it leaves none and no body is made, hence the two log lines.
        EXPECT_FALSE(ph::addBody(target, ph::BodyType::Dynamic, {c.def}).isValid());
        EXPECT_TRUE(logged.contains(c.logged));
        EXPECT_TRUE(logged.contains("no fixture remains"));
    }
    expectTheWorldRunsOn();
}

TEST_F(PhysicsValidation, ABoxNeedsAnObjectOfSizeAndFiniteScale) {
    struct Case {
        const char* what;
        // Runs before addBody. With no fixture list the body takes a box from the object's own
        // size and scale, so spoiling the object spoils the box.
        std::function<void(Rect&)> spoil;
        const char* logged;
    };
    // A y of 1e300 is a finite double but exceeds the float range of about 3.4e38, so it counts as
    // not finite once narrowed.
    const std::vector<Case> cases = {
        {"zero width", [](Rect& r) { r.setWidth(0); }, "box is smaller than 0.5 point"},
        {"zero scale", [](Rect& r) { r.yScale = 0; }, "box is smaller than 0.5 point"},
        {"NaN scale", [](Rect& r) { r.xScale = kNaN; }, "box size is not a finite number"},
        {"NaN position", [](Rect& r) { r.x = kNaN; }, "position or rotation is not a finite number"},
        {"infinite rotation", [](Rect& r) { r.rotation = kInf; }, "position or rotation is not a finite number"},
        {"a position beyond any float", [](Rect& r) { r.y = 1e300; }, "position or rotation is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logged;
        Rect& target = rect(c.what, 0, 0, 20, 20);
        c.spoil(target);
        EXPECT_FALSE(ph::addBody(target, ph::BodyType::Static).isValid());
        EXPECT_TRUE(logged.contains(c.logged));
    }
    expectTheWorldRunsOn();
}

TEST_F(PhysicsValidation, CollinearPolygonsBecomeEdgesAndEitherWindingIsAccepted) {
    struct Case {
        const char* what;
        std::vector<double> shape;
        bool edge;
    };
    // In the line case the steps (10, 5) and (20, 10) from the first point have a cross product of
    // 10 * 10 - 5 * 20 = 0, so there is no area. The slash goes out and back over one segment.
    // Both still have length, unlike one point repeated, which is refused as degenerate.
    const std::vector<Case> cases = {
        {"clockwise on screen", {-10, -10, 10, -10, 10, 10, -10, 10}, false},
        {"counter-clockwise on screen", {-10, -10, -10, 10, 10, 10, 10, -10}, false},
        {"three points on a line", {0, 0, 10, 5, 20, 10}, true},
        {"a slash segment (current, previous, current)", {30, 4, 0, 0, 30, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logged;
        Rect& target = rect(c.what, 0, 0, 20, 20);
        EXPECT_TRUE(ph::addBody(target, ph::BodyType::Static, {polygon(c.shape)}).isValid());
        // Compared in both directions, so a proper polygon that was turned into an edge would fail
        // as well.
        EXPECT_EQ(logged.contains("a collinear polygon becomes an edge"), c.edge);
    }
    expectTheWorldRunsOn();
}

TEST_F(PhysicsValidation, ARefusedFixtureLeavesTheOthersWithTheirElementNumbers) {
    // Without gravity the probe stays inside the bar and the overlap gives a single "began".
    ph::setGravity(0, 0);
    Rect& bar = rect("bar", 0, 0, 20, 20);
    Circle& probe = circle("probe", 0, 0, 2);
    // The first fixture is refused and the second, a box sensor the size of the bar, survives.
    ph::addBody(bar, ph::BodyType::Static, {ph::FixtureDef{.radius = kNaN}, ph::FixtureDef{.isSensor = true}});
    ph::addBody(probe, ph::BodyType::Dynamic, {fixture({}, true)});
    listen(bar);
    app.advanceFrames(2);
    const auto began = deliveredTo("bar", "began");
    // Must stop the test on failure, because the next line indexes the first entry.
    ASSERT_EQ(began.size(), 1u);
    // Elements are numbered by their place in the list passed in. Counting only the survivors
    // would give 1 here.
    EXPECT_EQ(began[0].event.selfElement, 2);
}

TEST_F(PhysicsValidation, BadWorldBodyAndJointInputsAreRefusedWithoutACrash) {
    Rect& anchor = rect("anchor", 100, 100, 10, 10);
    Rect& crate = rect("crate", 100, 100, 32, 32);
    // Given no body on purpose, for the case that tries to join it.
    Rect& loose = rect("loose", 300, 100, 10, 10);
    ph::addBody(anchor, ph::BodyType::Static, {fixture({0, 0, 0})});
    ph::Body body = ph::addBody(crate, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
    ph::Joint pin = ph::newJoint(ph::JointType::Pivot, anchor, crate, 100, 100);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* logged;
    };
    // All cases act on the same world, crate and pin, one after another, so each refusal must
    // leave the earlier state intact for the next. Values such as 1e300 are finite doubles that do
    // not fit a float, and are refused like NaN.
    const std::vector<Case> cases = {
        {"NaN gravity", [] { ph::setGravity(kNaN, 0); }, "gravity refused"},
        {"a zero time step", [] { ph::setTimeStep(0); }, "time step refused"},
        {"a NaN time step", [] { ph::setTimeStep(kNaN); }, "time step refused"},
        {"no velocity iterations", [] { ph::setVelocityIterations(0); }, "velocity iterations refused"},
        {"negative position iterations", [] { ph::setPositionIterations(-3); }, "position iterations refused"},
        {"another scale", [] { EXPECT_FALSE(ph::setScale(30)); }, "fixed at 32 points per metre"},
        {"a NaN velocity", [&] { body.setLinearVelocity(kNaN, 0); }, "linear velocity refused"},
        {"a velocity beyond any float", [&] { body.setLinearVelocity(0, 1e300); }, "linear velocity refused"},
        {"an infinite force", [&] { body.applyForce(kInf, 0, 0, 0); }, "force refused"},
        {"a NaN torque", [&] { body.applyTorque(kNaN); }, "torque refused"},
        {"negative damping", [&] { body.setLinearDamping(-1); }, "must not be negative"},
        {"a NaN gravity scale", [&] { body.setGravityScale(kNaN); }, "gravity scale refused"},
        {"a NaN position written", [&] { crate.x = kNaN; }, "teleport of \"crate\" refused"},
        {"a joint to itself", [&] { EXPECT_FALSE(ph::newJoint(ph::JointType::Weld, crate, crate, 0, 0).isValid()); },
         "cannot be joined to itself"},
        {"a joint to an object without a body",
         [&] { EXPECT_FALSE(ph::newJoint(ph::JointType::Pivot, crate, loose, 0, 0).isValid()); }, "both need a body"},
        {"a NaN anchor", [&] { EXPECT_FALSE(ph::newJoint(ph::JointType::Pivot, anchor, crate, kNaN, 0).isValid()); },
         "anchor is not a finite number"},
        {"NaN limits", [&] { pin.setRotationLimits(kNaN, 10); }, "rotation limits refused"},
        {"a negative maximum torque", [&] { pin.setMaxMotorTorque(-5); }, "maximum motor torque refused"},
        {"a NaN motor speed", [&] { pin.setMotorSpeed(kNaN); }, "motor speed refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logged;
        c.call();
        // Has to come before the log check: a position written to the object is only examined when
        // the frame runs, so the teleport is not refused until then.
        app.advanceFrames(1);
        EXPECT_TRUE(logged.contains(c.logged));
        // After the NaN write this also shows that the refused value does not stay on the object.
        EXPECT_TRUE(std::isfinite(crate.x) && std::isfinite(crate.y));
    }
    // The first case tried to replace gravity, so the original value here shows that the refusal
    // changed nothing.
    EXPECT_EQ(ph::getGravity(), (Point{0, 10}));
    EXPECT_TRUE(pin.isValid());
    expectTheWorldRunsOn();
}

TEST_F(PhysicsValidation, NoBodyWithoutAStartedWorldOrALiveObject) {
    Rect& crate = rect("crate", 0, 0, 32, 32);
    Rect& gone = rect("gone", 0, 0, 32, 32);
    // Without this reference the removal could destroy the object and leave gone dangling for the
    // addBody call below.
    auto keep = gone.shared_from_this();  // removed, but still held by its caller
    gone.removeSelf();
    LogCapture logged;
    EXPECT_FALSE(ph::addBody(gone, ph::BodyType::Dynamic).isValid());
    EXPECT_TRUE(logged.contains("the object is removed"));
    // An explicitly empty list is refused, whereas leaving the argument out asks for the default
    // box.
    EXPECT_FALSE(ph::addBody(crate, ph::BodyType::Dynamic, {}).isValid());
    EXPECT_TRUE(logged.contains("no fixtures given"));
    // Comes last because stopping the world makes every later addBody fail, whatever its object.
    // The crate is a valid target, so only the stopped world can explain the refusal.
    ph::stop();
    EXPECT_FALSE(ph::addBody(crate, ph::BodyType::Dynamic).isValid());
    EXPECT_TRUE(logged.contains("the world is not started"));
}

} // namespace
} // namespace physics_test
