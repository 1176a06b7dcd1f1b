#pragma once
// What a body is made of: one FixtureDef per fixture, in points about the body
// origin (the object's reference point).
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::physics {

// Two fixtures meet when each one's categoryBits AND the other's maskBits is
// non-zero. A shared non-zero groupIndex overrides that: positive always
// meets, negative never does.
struct CollisionFilter {
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

// At most one of radius, shape and edge; with none, the fixture is a box over
// the object's local bounds times its own scale.
struct FixtureDef {
    double density = 1;
    double friction = 0.3;
    double bounce = 0;
    bool isSensor = false;
    CollisionFilter filter;
    std::optional<double> radius;  // a circle about the body origin
    std::vector<double> shape;     // a convex polygon x1, y1, ... of 3 to 8 vertices, clockwise on screen
    std::vector<double> edge;      // a segment x1, y1, x2, y2
};

} // namespace engine::physics
