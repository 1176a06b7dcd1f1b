#pragma once
// One live particle and the rules of its life. Alpha, scale, rotation and
// colour follow from its age alone, so they are exact whatever the update
// rhythm; position and velocity are stepped, since fields pull by position.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/particles/ParticleType.h"

namespace engine {
class Random;
}

namespace engine::particles {

// Points/s^2 that a weight of 1 falls with: a feather's 0.004 drifts and a
// shard's 0.3 drops a screen's height within its life.
inline constexpr double kGravity = 1000;
// Points/s^2 of pull per unit of a field's strength.
inline constexpr double kAttraction = 100;
// Fields leave particles this close to their centre alone (in the field's points).
inline constexpr double kFieldCore = 16;

// A named type as the kit keeps it; particles point at it, so a changed setting
// reaches the live ones (their start values excepted).
struct ParticleType {
    std::string name;
    ParticleTypeDef def;
};

struct Particle {
    const ParticleType* type = nullptr;
    int frame = 0;
    double born = 0, at = 0;  // kit ms of birth and of the state below
    Point pos, vel;           // in the layer's (the emitter's parent's) coordinates
    double baseDirection = 0; // degrees; random motion spreads about it
    double nextTurn = 0;      // age (ms) of the next random direction
    double alpha0 = 1, scale0 = 1, rotation0 = 0;
    Color color0;
    // Derived at `at`:
    double alpha = 1, scale = 1, rotation = 0;
    Color color;

    double age() const { return at - born; }
};

// A field's pull as seen from one layer's coordinates.
struct Pull {
    Point centre;
    double radius = 0, core = 0, accel = 0;
};

struct MotionContext {
    std::vector<Pull> pulls;
    Random* random = nullptr;
};

double alphaAt(const ParticleTypeDef& d, double alpha0, double ageMs);
double scaleAt(const ParticleTypeDef& d, double scale0, double ageMs);
double rotationAt(const ParticleTypeDef& d, double rotation0, double ageMs, Point vel);
Color colorAt(const ParticleTypeDef& d, const Color& color0, double ageMs);
// Whether the particle has reached the end of its life or faded out.
bool expired(const Particle& p);

// A unit vector for a direction in degrees: 0 up the screen, clockwise.
Point direction(double degrees);

// Moves p on to kit time t and derives its look there.
void advance(Particle& p, double t, const MotionContext& ctx);
// Derives alpha, scale, rotation and colour at the current age.
void derive(Particle& p);

} // namespace engine::particles
