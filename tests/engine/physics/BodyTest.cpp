/*
 * Checks physics bodies through the display objects they move: a test makes shapes, gives them
 * bodies, changes those through ph::Body handles, advances the app by frames and reads the
 * positions or contact events back. The first test runs a table of settings side by side in one
 * world. The others cover sensors, where the default box is placed, and how long a handle stays
 * valid once its object or body is removed.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsBody : public PhysicsTest {};

// Each setting reaches Box2D in our units: a 32 x 32 crate of density 1 is 1 kg.
TEST_F(PhysicsBody, SettingsAndPushesActInPointsDegreesAndSeconds) {
    struct Case {
        const char* what;
        std::function<void(ph::Body&, const DisplayObject&)> set;
        // Rows start at different heights, so y is measured from the crate's own row.
        double x, y, rotation;  // after one second from (0, 0), at 10 m/s² down
    };
    const std::vector<Case> cases = {
        {"gravity scale 0", [](ph::Body& b, const DisplayObject&) { b.setGravityScale(0); }, 0, 0, 0},
        {"kinematic ignores gravity", [](ph::Body& b, const DisplayObject&) { b.setBodyType(ph::BodyType::Kinematic); }, 0, 0, 0},
        {"inactive stays put", [](ph::Body& b, const DisplayObject&) { b.setBodyActive(false); }, 0, 0, 0},
        {"velocity in points per second",
         [](ph::Body& b, const DisplayObject&) {
             b.setGravityScale(0);
             // With gravity off, the distance covered in one second equals the velocity itself;
             // negative y is up.
             b.setLinearVelocity(60, -30);
         },
         60, -30, 0},
        {"angular velocity in degrees per second",
         [](ph::Body& b, const DisplayObject&) {
             b.setGravityScale(0);
             b.setAngularVelocity(90);
         },
         0, 0, 90},
        {"an impulse of 1 N·s gives 1 kg 1 m/s",
         [](ph::Body& b, const DisplayObject& o) {
             b.setGravityScale(0);
             // Pushing at the crate's centre gives no spin. At 32 points to the metre, 1 m/s for
             // one second is 32 points.
             b.applyLinearImpulse(1, 0, o.x, o.y);
         },
         32, 0, 0},
        {"fixed rotation ignores an off-centre push",
         [](ph::Body& b, const DisplayObject& o) {
             b.setGravityScale(0);
             b.setFixedRotation(true);
             // The push lands on the bottom edge, 16 points below the centre, and would spin a
             // crate that is free to rotate.
             b.applyLinearImpulse(1, 0, o.x, o.y + 16);
         },
         32, 0, 0},
    };
    std::vector<Rect*> crates;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each on its own row, far apart, meeting nothing.
        Rect& crate = rect(cases[i].what, 0, 1000.0 * static_cast<double>(i), 32, 32);
        ph::Body body = ph::addBody(crate, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
        cases[i].set(body, crate);
        crates.push_back(&crate);
    }
    // Thirty frames make up the one second that the table's values assume.
    app.advanceFrames(30);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_NEAR(crates[i]->x, cases[i].x, 0.01);
        EXPECT_NEAR(crates[i]->y - 1000.0 * static_cast<double>(i), cases[i].y, 0.01);
        EXPECT_NEAR(crates[i]->rotation, cases[i].rotation, 0.01);
    }
}

TEST_F(PhysicsBody, ASensorFallsThroughWhatASolidBodyLandsOn) {
    Rect& floor = rect("floor", 100, 100, 400, 20);
    Rect& solid = rect("solid", 50, 50, 20, 20);
    Rect& ghost = rect("ghost", 150, 50, 20, 20);
    ph::addBody(floor, ph::BodyType::Static);
    ph::addBody(solid, ph::BodyType::Dynamic);
    ph::addBody(ghost, ph::BodyType::Dynamic).setSensor(true);
    EXPECT_TRUE(ph::bodyOf(ghost).isSensor());
    app.advanceFrames(60);
    // The floor's top is at 100 - 10 = 90, and half the crate's height above that is 80.
    EXPECT_NEAR(solid.y, 80, 1) << "rests on the floor";
    EXPECT_GT(ghost.y, 200);
}

TEST_F(PhysicsBody, TheDefaultBoxSitsWhereTheReferencePointPutsTheObject) {
    // Without gravity the probe stays where it is put, so a contact can come only from where the
    // plate's box lies.
    ph::setGravity(0, 0);
    Rect& plate = rect("plate", 120, 110, 40, 20);
    plate.setReferencePoint(ReferencePoint::TopLeft);  // x, y is now (100, 100)
    // The plate covers x 100 to 140 and y 100 to 120. A box wrongly centred on (100, 100) would
    // end at x 120 and y 110, short of the probe.
    Circle& probe = circle("probe", 135, 115, 2);      // inside the plate, outside a box centred on (100, 100)
    ph::addBody(plate, ph::BodyType::Static, {fixture({}, true)});
    ph::addBody(probe, ph::BodyType::Dynamic, {ph::FixtureDef{.isSensor = true, .radius = 2}});
    // Listening has to begin before the frames run, or the contact's start would go unrecorded.
    listen(probe);
    app.advanceFrames(2);
    EXPECT_EQ(deliveredTo("probe", "began").size(), 1u);
}

TEST_F(PhysicsBody, RemovingTheObjectDestroysItsBodyAndDeadHandlesDoNothing) {
    Rect& crate = rect("crate", 0, 0, 32, 32);
    ph::Body body = ph::addBody(crate, ph::BodyType::Dynamic);
    EXPECT_TRUE(ph::bodyOf(crate).isValid());
    crate.removeSelf();
    EXPECT_FALSE(body.isValid());
    EXPECT_FALSE(ph::bodyOf(crate).isValid());
    // Returns false because the body went with the object, leaving nothing to remove.
    EXPECT_FALSE(ph::removeBody(crate));

    // Covers both kinds of dead handle, one that outlived its body and one that never had any.
    // Setters must do nothing and getters must return zero values.
    for (ph::Body dead : {body, ph::Body{}}) {
        dead.setLinearVelocity(10, 10);
        dead.applyForce(1, 1, 0, 0);
        dead.setBodyType(ph::BodyType::Static);
        dead.setSensor(true);
        dead.resetMassData();
        EXPECT_EQ(dead.getLinearVelocity(), Point{});
        EXPECT_FALSE(dead.isSensor());
        EXPECT_EQ(dead.mass(), 0);
        EXPECT_FALSE(dead.object().alive());
    }
    // The world must still step normally after the removal and the calls on dead handles.
    app.advanceFrames(2);
}

TEST_F(PhysicsBody, AnObjectTakesOneBodyAtATime) {
    Rect& crate = rect("crate", 0, 0, 32, 32);
    LogCapture logged;
    ph::Body first = ph::addBody(crate, ph::BodyType::Dynamic);
    // The second body is refused with an invalid handle and a log message, and the first stays
    // attached, which is why removeBody below still succeeds.
    EXPECT_FALSE(ph::addBody(crate, ph::BodyType::Static).isValid());
    EXPECT_TRUE(logged.contains("already has a body"));
    EXPECT_TRUE(ph::removeBody(crate));
    EXPECT_FALSE(first.isValid());
    EXPECT_TRUE(ph::addBody(crate, ph::BodyType::Static).isValid());
}

} // namespace
} // namespace physics_test
