/*
 * Checks how particles are born, move, change and die by driving a particle kit in fixed time
 * steps and reading the live particles back. The table of cases goes through runCase, which builds
 * a fresh fixture, lets the case alter a plain type, emits one particle and compares it at the
 * listed times. The separate tests cover birth positions, fields, the screen edge and random
 * turns, which need several particles or extra objects. The type and the emitter exist before
 * attach links them, and start comes after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "ParticleFixture.h"
#include "engine/display/Display.h"

using namespace particletest;

namespace {

// What one particle should look like t ms after its birth (t = 0: straight
// after the start, before any update). Unset fields are not checked.
struct Expect {
    double t;
    // When false, only the absence of the particle is checked and the other fields are ignored, as
    // there is nothing left to read.
    bool alive = true;
    std::optional<double> x, y, alpha, scale, rotation;
    std::optional<Color> color;
};

struct MotionCase {
    const char* name;
    // Receives the plain type and changes just the settings under test, so the rest keep their
    // plain values.
    std::function<void(ParticleTypeDef&)> setup;
    double emitterRotation;
    std::vector<Expect> expect;
};

// Emits one particle of the case's type at (240, 160) and checks it on 100 ms updates.
void runCase(const MotionCase& c) {
    KitFixture f(100);
    ParticleTypeDef d = plainType();
    c.setup(d);
    f.kit.createParticleType("T", d);
    auto e = f.kit.createEmitter("E", 240, 160, c.emitterRotation, false, false);
    f.kit.attach("E", "T", 1, 1000, 0);
    f.kit.start("E", true);
    double at = 0;
    for (const Expect& x : c.expect) {
        // Runs only the time since the last check, so a case must list its expectations in rising
        // order of t: 500 then 1300 runs 500 ms and then 800 ms more.
        f.runMs(x.t - at);
        at = x.t;
        const auto live = f.live();
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(x.t) + " ms");
        // This has to be an ASSERT because front() below is undefined on an empty list. A failure
        // leaves runCase only, so the later cases still run.
        ASSERT_EQ(live.size(), x.alive ? 1u : 0u);
        if (!x.alive) continue;
        const Particle& p = live.front();
        const auto check = [](const std::optional<double>& want, double got, double tolerance, const char* what) {
            if (want) {
                EXPECT_NEAR(got, *want, tolerance) << what;
            }
        };
        // Such a tight tolerance demands exact motion under constant acceleration. At 100 ms
        // steps, updating the velocity first and then moving by it would cover 0.55 of the
        // acceleration in the first second instead of 0.5.
        check(x.x, p.pos.x, 1e-6, "x");
        check(x.y, p.pos.y, 1e-6, "y");
        check(x.alpha, p.alpha, 1e-9, "alpha");
        check(x.scale, p.scale, 1e-9, "scale");
        check(x.rotation, p.rotation, 1e-6, "rotation");
        if (x.color) {
            EXPECT_NEAR(p.color.r, x.color->r, 1e-6);
            EXPECT_NEAR(p.color.g, x.color->g, 1e-6);
            EXPECT_NEAR(p.color.b, x.color->b, 1e-6);
        }
    }
}

} // namespace

TEST(ParticleMotion, ParticlesMoveFadeAndDieAsTheirSettingsSay) {
    const MotionCase cases[] = {
        {"flies up (0 degrees) at its start speed", [](ParticleTypeDef& d) { d.velocityStart = 50; }, 0,
         {{.t = 0, .x = 240, .y = 160}, {.t = 1000, .x = 240, .y = 110}}},
        {"starts in the emitter's direction, turned like it",
         [](ParticleTypeDef& d) {
             // Angles turn clockwise from up, so at 90 degrees the 50 points of one second go
             // right, from x 240 to 290.
             d.velocityStart = 50;
             d.useEmitterRotation = true;
         },
         90, {{.t = 1000, .x = 290, .y = 160, .rotation = 90}}},
        {"ignores the emitter's rotation unless told", [](ParticleTypeDef& d) { d.velocityStart = 50; }, 90,
         {{.t = 1000, .x = 240, .y = 110, .rotation = 0}}},
        {"falls by its weight", [](ParticleTypeDef& d) { d.weight = 0.1; }, 0,
         {{.t = 1000, .x = 240, .y = 160 + 0.5 * 0.1 * kGravity}, {.t = 2000, .y = 160 + 2 * 0.1 * kGravity}}},
        {"born invisible, fades in and is not removed at alpha 0",
         [](ParticleTypeDef& d) {
             d.alphaStart = 0;
             d.fadeInSpeed = 1;
             // Alpha would be 1.3 by 1300 ms and is held at 1. The particle is already gone when
             // its age equals the life time, not one update later.
             d.lifeTime = 1400;
         },
         0, {{.t = 0, .alpha = 0}, {.t = 500, .alpha = 0.5}, {.t = 1300, .alpha = 1}, {.t = 1400, .alive = false}}},
        {"fades out after its delay (a negative speed counts by size) and dies at alpha 0",
         [](ParticleTypeDef& d) {
             // Half a second past the delay leaves 1 - 0.5 x 0.5 = 0.75, and two seconds past it
             // leave 0.
             d.fadeOutSpeed = -0.5;
             d.fadeOutDelay = 1000;
         },
         0,
         {{.t = 1000, .alpha = 1},
          {.t = 1500, .alpha = 0.75},
          {.t = 2900, .alpha = 0.05},
          {.t = 3000, .alive = false}}},
        {"fading in stops where the fade-out starts",
         [](ParticleTypeDef& d) {
             // Alpha reaches 0.5 + 0.1 x 0.5 = 0.55 at the delay, then drops to 0.55 - 0.3 x 0.5 =
             // 0.4. With both fades running together it would end at 0.45.
             d.alphaStart = 0.5;
             d.fadeInSpeed = 0.1;
             d.fadeOutSpeed = 0.3;
             d.fadeOutDelay = 500;
         },
         0, {{.t = 500, .alpha = 0.55}, {.t = 1000, .alpha = 0.4}}},
        {"grows up to its cap",
         [](ParticleTypeDef& d) {
             d.scaleStart = 0.2;
             d.scaleInSpeed = 1;
             d.scaleMax = 0.4;
         },
         0, {{.t = 100, .scale = 0.3}, {.t = 1000, .scale = 0.4}}},
        {"a start above the cap is kept, then shrinks after its delay",
         [](ParticleTypeDef& d) {
             // The cap limits growth only; clamping to it would shrink the particle to 0.2 at
             // once. One second past the delay takes off 0.05, whatever the sign of the speed.
             d.scaleStart = 4;
             d.scaleInSpeed = 1;
             d.scaleMax = 0.2;
             d.scaleOutSpeed = -0.05;
             d.scaleOutDelay = 1000;
         },
         0, {{.t = 1000, .scale = 4}, {.t = 2000, .scale = 3.95}}},
        {"changes colour per second, clamped to 0-255",
         [](ParticleTypeDef& d) { d.colorChange = {-255, -150, 90, 0}; }, 0,
         {{.t = 500, .color = Color{127.5, 180, 255}}, {.t = 2000, .color = Color{0, 0, 255}}}},
        {"turns at its rotation change",
         [](ParticleTypeDef& d) {
             d.startRotation = 10;
             d.rotationChange = 90;
         },
         0, {{.t = 500, .rotation = 55}}},
        {"faces its flight when auto-oriented",
         [](ParticleTypeDef& d) {
             // Thrown upwards, it slows under its weight and is falling by 2000 ms, so its heading
             // flips from 0 to 180.
             d.velocityStart = 100;
             d.weight = 0.1;
             d.autoOrientation = true;
         },
         0, {{.t = 500, .rotation = 0}, {.t = 2000, .rotation = 180}}},
        {"dies at the end of its life", [](ParticleTypeDef& d) { d.lifeTime = 300; }, 0,
         {{.t = 200}, {.t = 300, .alive = false}}},
    };
    for (const MotionCase& c : cases) runCase(c);
}

TEST(ParticleMotion, EmissionShapesPlaceBirthsOnAPointARingOrADisc) {
    struct Case {
        int shape;
        double minDistance, maxDistance;
    };
    for (const Case c : {Case{kShapePoint, 0, 0}, Case{kShapeRing, 20, 20}, Case{kShapeDisc, 0, 20}}) {
        KitFixture f;
        ParticleTypeDef d = plainType();
        d.emissionShape = c.shape;
        // Set for the point as well, which must ignore it and keep its births at distance 0.
        d.emissionRadius = 20;
        f.kit.createParticleType("T", d);
        f.kit.createEmitter("E", 240, 160, 0, false, false);
        f.kit.attach("E", "T", 50, 1000, 0);
        f.kit.start("E", true);
        // The first particle replaces both start values. Without any births lo would stay at 1e9
        // and fail the check below.
        double lo = 1e9, hi = 0;
        for (const Particle& p : f.live()) {
            const double r = std::hypot(p.pos.x - 240, p.pos.y - 160);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        // Disc births are scattered, so their extremes only come near 0 and 20, while a point and
        // a ring can be held to exact distances.
        EXPECT_NEAR(lo, c.minDistance, c.shape == kShapeDisc ? 6 : 1e-9) << "shape " << c.shape;
        EXPECT_NEAR(hi, c.maxDistance, c.shape == kShapeDisc ? 2 : 1e-9) << "shape " << c.shape;
    }
}

TEST(ParticleMotion, AFieldPullsParticlesWithinItsRadiusButOutsideItsCore) {
    struct Case {
        double distance;   // content points from the field's centre, to its left
        double fieldZoom;  // scale of the field's group: its radius, core and pull grow with it
        bool pulled;
    };
    // The radius is 50, so 60 is out of reach at zoom 1 but inside the 100 of zoom 2. A distance
    // of 30 is pulled at zoom 1 but lies within the doubled core at zoom 2.
    const Case cases[] = {{30, 1, true}, {10, 1, false}, {60, 1, false}, {30, 2, false}, {60, 2, true}};
    for (const Case& c : cases) {
        KitFixture f(100);
        f.kit.createParticleType("T", plainType());
        f.kit.createEmitter("E", 240 - c.distance, 160, 0, false, false);
        f.kit.attach("E", "T", 1, 1000, 0);
        auto zoomed = display::newGroup();
        zoomed->xScale = zoomed->yScale = c.fieldZoom;
        // Dividing by the zoom cancels the group's scale, as in 120 x 2 = 240, so the field's
        // centre stays at (240, 160) in content points.
        zoomed->insert(f.kit.createField("A", "attract", 240 / c.fieldZoom, 160 / c.fieldZoom, 1, 50, false));
        f.kit.start("E", true);
        f.run(1);
        const Particle p = f.live().at(0);
        const double moved = p.pos.x - (240 - c.distance);
        // Constant pull of strength x kAttraction for 0.1 s, from rest.
        const double expected = c.pulled ? 0.5 * kAttraction * c.fieldZoom * 0.01 : 0;
        EXPECT_NEAR(moved, expected, 1e-9) << "at " << c.distance << ", field zoom " << c.fieldZoom;
        EXPECT_NEAR(p.pos.y, 160, 1e-9);
    }
}

TEST(ParticleMotion, ParticlesFlaggedSoDieOffScreenOthersLiveOn) {
    for (bool kill : {true, false}) {
        KitFixture f(100);
        ParticleTypeDef d = plainType();
        d.velocityStart = 1000;
        d.useEmitterRotation = true;
        d.killOutsideScreen = kill;
        f.kit.createParticleType("T", d);
        f.kit.createEmitter("E", 20, 160, 270, false, false);  // flies left
        f.kit.attach("E", "T", 1, 1000, 0);
        f.kit.start("E", true);
        // One update carries the particle 100 points, from x 20 to -80, well past the left edge.
        f.run(1);
        EXPECT_EQ(f.kit.count(), kill ? 0 : 1) << "killOutsideScreen " << kill;
    }
}

TEST(ParticleMotion, RandomMotionTurnsAParticleEveryIntervalAtItsSpeed) {
    // An interval of 0 means no turns at all; 100 equals the update step, so a turn is due at each
    // update.
    for (double interval : {0.0, 100.0}) {
        KitFixture f(100);
        ParticleTypeDef d = plainType();
        d.velocityStart = 50;
        d.directionVariation = 360;
        d.randomMotionInterval = interval;
        f.kit.createParticleType("T", d);
        f.kit.createEmitter("E", 240, 160, 0, false, false);
        f.kit.attach("E", "T", 1, 1000, 0);
        f.kit.start("E", true);
        const Point v0 = f.live().at(0).vel;
        for (int k = 0; k < 3; ++k) {
            f.run(1);
            const Point v = f.live().at(0).vel;
            EXPECT_NEAR(std::hypot(v.x, v.y), 50, 1e-9);
            // Exact comparison with the birth velocity: without turns nothing may alter it, and
            // with them each of the three updates must show another direction.
            EXPECT_EQ(v == v0, interval == 0) << "interval " << interval << ", update " << k;
        }
    }
}
