#pragma once
// Checks a FixtureDef before any of it reaches Box2D, whose assertions abort
// the process (Debian keeps them on), and converts it to metres. A refused
// fixture is logged and skipped; a collinear polygon becomes an edge.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <optional>
#include <string>
#include <variant>

#include "engine/physics/FixtureDef.h"
#include "engine/physics/Limits.h"

namespace engine {
class DisplayObject;
}

namespace engine::physics {

// A checked fixture in Box2D's units.
struct ValidFixture {
    int element = 1;  // its 1-based place in the caller's list, reported in collision events
    float density = 0, friction = 0, restitution = 0;
    bool isSensor = false;
    b2Filter filter;
    std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape> shape;

    const b2Shape& b2shape() const;
};

// The fixture ready for Box2D, or nothing (with a log line naming why).
// `obj` supplies the default box: its local bounds times its scale.
std::optional<ValidFixture> validateFixture(const FixtureDef& def, const DisplayObject& obj, int element);

// How a log line names an object: its name, else its id, else its kind.
std::string describe(const DisplayObject& obj);

} // namespace engine::physics
