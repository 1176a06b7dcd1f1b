/*
 * Measures how far a body's fixtures extend from its origin and uses that radius to set mass and
 * inertia on a dynamic body that has no mass.
 */
#include "engine/physics/detail/ZeroMassRule.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>

namespace engine::physics {
namespace {

// Edges and polygons are farthest from the origin at a vertex, so only vertices are measured. A
// circle centred at (3, 4) with radius 1 reaches 5 + 1 = 6.
float reach(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& c = static_cast<const b2CircleShape&>(shape);
            return c.m_p.Length() + c.m_radius;
        }
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            return std::max(e.m_vertex1.Length(), e.m_vertex2.Length());
        }
        case b2Shape::e_polygon: {
            const auto& p = static_cast<const b2PolygonShape&>(shape);
            float r = 0;
            for (int32 i = 0; i < p.m_count; ++i) r = std::max(r, p.m_vertices[i].Length());
            return r;
        }
        default: return 0;
    }
}

} // namespace

void applyZeroMassRule(b2Body& body) {
    if (body.GetType() != b2_dynamicBody || body.GetMass() > 0) return;
    // Box2D ignores an inertia of zero, so this floor lets even a body without fixtures turn.
    float r = kMinReachMetres;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) r = std::max(r, reach(*f->GetShape()));
    b2MassData md;
    md.mass = 1;
    md.center.SetZero();
    md.I = 0.5f * r * r;
    body.SetMassData(&md);
}

} // namespace engine::physics
