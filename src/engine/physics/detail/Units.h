#pragma once
// Every conversion between our units and Box2D's lives here. At the API:
// points, degrees clockwise on screen, points per second and degrees per
// second. In Box2D: metres (32 points each), radians and their rates. The
// world is y-down, so a positive Box2D angle is clockwise on screen and no sign
// changes. Gravity, forces, impulses, torques and masses pass unchanged.
#include <box2d/b2_math.h>

#include "engine/core/Geometry.h"
#include "engine/physics/Limits.h"

namespace engine::physics {

inline float toMetres(double points) { return static_cast<float>(points / kPointsPerMetre); }
inline double toPoints(float metres) { return static_cast<double>(metres) * kPointsPerMetre; }
inline b2Vec2 toMetres(double x, double y) { return {toMetres(x), toMetres(y)}; }
inline Point toPoints(const b2Vec2& v) { return {toPoints(v.x), toPoints(v.y)}; }

inline float toRadians(double degrees) { return static_cast<float>(degrees * kPi / 180); }
inline double toDegrees(float radians) { return static_cast<double>(radians) * 180 / kPi; }

// Rates convert as their quantities do, per second on both sides.
inline b2Vec2 toMetresPerSecond(double vx, double vy) { return toMetres(vx, vy); }
inline Point toPointsPerSecond(const b2Vec2& v) { return toPoints(v); }
inline float toRadiansPerSecond(double degreesPerSecond) { return toRadians(degreesPerSecond); }
inline double toDegreesPerSecond(float radiansPerSecond) { return toDegrees(radiansPerSecond); }

// Raw engine quantities (N, N·s, N·m, kg, m/s²) cross unchanged, only narrowed.
inline float raw(double v) { return static_cast<float>(v); }
inline b2Vec2 raw(double x, double y) { return {raw(x), raw(y)}; }

} // namespace engine::physics
