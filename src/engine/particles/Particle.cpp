/*
 * Computes a particle's look from its age and steps its position and velocity through time.
 * advance moves the particle to a kit time, may turn it at random, and ends with derive, which
 * stores the look for the new age. expired reads that stored alpha, so it has to be asked after
 * one of the two.
 */
#include "engine/particles/Particle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine::particles {
namespace {

double seconds(double ms) { return ms / 1000; }

bool fadesOut(const ParticleTypeDef& d) { return d.fadeOutSpeed != 0; }
bool shrinks(const ParticleTypeDef& d) { return d.scaleOutSpeed != 0; }

// From 0.5 with speed 1 and a maximum of 1.2, the scale is 1.0 at 500 ms and stays 1.2 from 700 ms
// on.
double grownScale(const ParticleTypeDef& d, double scale0, double ageMs) {
    const double s = scale0 + d.scaleInSpeed * seconds(ageMs);
    // The cap stops growth only: a start above it is kept.
    if (d.scaleInSpeed > 0 && d.scaleMax > 0) return std::max(scale0, std::min(s, d.scaleMax));
    return std::max(0.0, s);
}

Point accelerationAt(const Particle& p, const MotionContext& ctx) {
    Point a{0, p.type->def.weight * kGravity};
    for (const Pull& f : ctx.pulls) {
        const double dx = f.centre.x - p.pos.x, dy = f.centre.y - p.pos.y;
        const double d = std::hypot(dx, dy);
        // Also keeps a particle exactly at the centre, where d is 0, from dividing by zero below.
        if (d <= f.core || d >= f.radius) continue;
        a.x += f.accel * dx / d;
        a.y += f.accel * dy / d;
    }
    return a;
}

void turnAtRandom(Particle& p, Random& random) {
    const ParticleTypeDef& d = p.type->def;
    const double speed = std::hypot(p.vel.x, p.vel.y);
    // Spreads about baseDirection and not the current heading, so repeated turns do not wander
    // off.
    const Point u = direction(p.baseDirection + (random.uniform() - 0.5) * d.directionVariation);
    p.vel = {u.x * speed, u.y * speed};
}

} // namespace

Point direction(double degrees) {
    const double r = degrees * kPi / 180;
    // y grows down the screen, hence the minus: 0 gives (0, -1) and 90 gives (1, 0).
    return {std::sin(r), -std::cos(r)};
}

double alphaAt(const ParticleTypeDef& d, double alpha0, double ageMs) {
    // Fading in runs until 1, or until the fade-out starts; then alpha falls.
    const double riseEnd = fadesOut(d) ? std::min(ageMs, d.fadeOutDelay) : ageMs;
    double a = alpha0;
    // From 0.2, fading in at 1 per second with a fade-out at 2 per second after 500 ms, alpha
    // peaks at 0.7 and is 0.3 at 700 ms.
    if (d.fadeInSpeed > 0 && a < 1) a = std::min(1.0, a + d.fadeInSpeed * seconds(std::max(0.0, riseEnd)));
    if (fadesOut(d) && ageMs > d.fadeOutDelay) a -= std::fabs(d.fadeOutSpeed) * seconds(ageMs - d.fadeOutDelay);
    return std::clamp(a, 0.0, 1.0);
}

double scaleAt(const ParticleTypeDef& d, double scale0, double ageMs) {
    if (!shrinks(d) || ageMs <= d.scaleOutDelay) return grownScale(d, scale0, ageMs);
    // Growth is frozen at the moment shrinking starts, so the two do not overlap.
    const double s = grownScale(d, scale0, d.scaleOutDelay);
    return std::max(0.0, s - std::fabs(d.scaleOutSpeed) * seconds(ageMs - d.scaleOutDelay));
}

double rotationAt(const ParticleTypeDef& d, double rotation0, double ageMs, Point vel) {
    // The inverse of direction(). A particle at rest has no heading and uses the age formula.
    if (d.autoOrientation && (vel.x != 0 || vel.y != 0)) return std::atan2(vel.x, -vel.y) * 180 / kPi;
    return rotation0 + d.rotationChange * seconds(ageMs);
}

Color colorAt(const ParticleTypeDef& d, const Color& c0, double ageMs) {
    const double s = seconds(ageMs);
    const auto channel = [](double v) { return std::clamp(v, 0.0, 255.0); };
    return {channel(c0.r + d.colorChange.r * s), channel(c0.g + d.colorChange.g * s),
            channel(c0.b + d.colorChange.b * s), c0.a};
}

bool expired(const Particle& p) {
    const ParticleTypeDef& d = p.type->def;
    if (p.age() >= d.lifeTime) return true;
    // Only a fading particle dies of transparency: some are born invisible and fade in.
    return fadesOut(d) && p.age() >= d.fadeOutDelay && p.alpha <= 0;
}

void derive(Particle& p) {
    const ParticleTypeDef& d = p.type->def;
    const double age = p.age();
    p.alpha = alphaAt(d, p.alpha0, age);
    p.scale = scaleAt(d, p.scale0, age);
    p.rotation = rotationAt(d, p.rotation0, age, p.vel);
    p.color = colorAt(d, p.color0, age);
}

void advance(Particle& p, double t, const MotionContext& ctx) {
    const double dt = seconds(t - p.at);
    if (dt > 0) {
        // Exact for constant acceleration, whatever the step.
        const Point a = accelerationAt(p, ctx);
        // Position uses the old velocity, so it is stepped first: 100 points/s with 1000
        // points/s^2 over 0.1 s moves 10 + 5 = 15 points and leaves 200 points/s.
        p.pos.x += p.vel.x * dt + 0.5 * a.x * dt * dt;
        p.pos.y += p.vel.y * dt + 0.5 * a.y * dt * dt;
        p.vel.x += a.x * dt;
        p.vel.y += a.y * dt;
        p.at = t;
    }
    const double interval = p.type->def.randomMotionInterval;
    if (interval > 0 && ctx.random && p.age() >= p.nextTurn) {
        turnAtRandom(p, *ctx.random);
        // Counted from the present age, so turns missed in a long step are not made up.
        p.nextTurn = p.age() + interval;
    }
    derive(p);
}

} // namespace engine::particles
