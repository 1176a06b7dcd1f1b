#pragma once
// The fixed scale of the physics world and the limits a body's shapes must keep
// (checked in detail/ShapeValidation.cpp), for code that prepares shapes without
// seeing Box2D: they keep its float arithmetic clear of its assertions.
#include <cmath>

namespace engine::physics {

inline constexpr double kPointsPerMetre = 32;

// Whether a number survives the narrowing to Box2D's float with room to spare:
// an infinity there fails its validity assertions.
inline constexpr double kMaxMagnitude = 1e30;
inline bool fitsBox2d(double v) { return std::isfinite(v) && std::abs(v) <= kMaxMagnitude; }

inline constexpr double kMinSizePoints = 0.5;     // box sides, radii, edge lengths
inline constexpr double kMaxExtentPoints = 1e5;   // any coordinate or size
inline constexpr double kMinPolygonArea = 1e-6;   // m², well above Box2D's float epsilon
inline constexpr double kMaxOffsetPerGyration = 200;  // centroid distance / radius of gyration
// Box2D's collision tolerance, b2_linearSlop (a float there; ShapeValidation.cpp
// checks the match). Box2D welds vertices closer than half of it; shape checks
// weld a little wider so that no two kept vertices can weld again in its float
// arithmetic.
inline constexpr double kLinearSlopMetres = static_cast<double>(0.005f);
inline constexpr double kWeldMetres = 0.75 * kLinearSlopMetres;

} // namespace engine::physics
