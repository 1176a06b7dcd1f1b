/*
 * Pins the mass of a dynamic body whose fixtures have zero density: exactly 1, so gravity moves it
 * and a joint can carry it. Crates of density 0 are dropped beside a reference crate and must stay
 * level with it, also after a mass reset, fixed rotation or a type change. The last test marks the
 * limits: a body with real density and a kinematic one do not get that 1.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsMass : public PhysicsTest {};

TEST_F(PhysicsMass, AZeroDensityDynamicBodyFallsLikeAnyOther) {
    struct Case {
        const char* what;
        std::function<void(ph::Body&)> after;
    };
    const std::vector<Case> cases = {
        {"as made", [](ph::Body&) {}},
        {"after resetMassData", [](ph::Body& b) { b.resetMassData(); }},
        {"after fixed rotation", [](ph::Body& b) { b.setFixedRotation(true); }},
        {"after a type change", [](ph::Body& b) {
             // A static body carries no mass, so the switch back has to bring the 1 again.
             b.setBodyType(ph::BodyType::Static);
             b.setBodyType(ph::BodyType::Dynamic);
         }},
    };
    Rect& reference = rect("reference", 0, 0, 32, 32);
    ph::addBody(reference, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
    std::vector<Rect*> crates;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Rect& crate = rect(cases[i].what, 100.0 * static_cast<double>(i + 1), 0, 32, 32);
        ph::Body body = ph::addBody(crate, ph::BodyType::Dynamic, {fixture({0, 0, 0}, false, 0)});
        cases[i].after(body);
        EXPECT_EQ(body.mass(), 1) << cases[i].what;
        crates.push_back(&crate);
    }
    app.advanceFrames(30);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(crates[i]->y, reference.y, 1e-3) << cases[i].what;
}

TEST_F(PhysicsMass, WhatIsWeldedToAZeroDensityBodyDoesNotFreeze) {
    Rect& crate = rect("crate", 100, 0, 32, 32);
    Circle& spark = circle("spark", 100, -20, 2);
    ph::addBody(crate, ph::BodyType::Dynamic, {fixture({0, 0, 0})});
    // The all-zero filter keeps Box2D from making contacts, so the weld alone holds the spark 20
    // points above the crate.
    ph::addBody(spark, ph::BodyType::Dynamic, {ph::FixtureDef{.density = 0, .filter = {0, 0, 0}, .radius = 2}});
    ph::newJoint(ph::JointType::Weld, crate, spark, 100, -20);
    app.advanceFrames(30);
    EXPECT_GT(crate.y, 100);
    EXPECT_NEAR(spark.y - crate.y, -20, 0.5);
}

TEST_F(PhysicsMass, BodiesWithMassOrWithoutMotionKeepBox2dsMass) {
    Rect& crate = rect("crate", 100, 0, 32, 32);
    Rect& ledge = rect("ledge", 200, 0, 32, 32);
    // 32 points are one metre, so the crate covers 1 m² and density 2 gives 2 kg.
    EXPECT_NEAR(ph::addBody(crate, ph::BodyType::Dynamic, {fixture({}, false, 2)}).mass(), 2, 1e-6) << "2 kg per m²";
    EXPECT_EQ(ph::addBody(ledge, ph::BodyType::Kinematic, {fixture({}, false, 0)}).mass(), 0);
}

} // namespace
} // namespace physics_test
