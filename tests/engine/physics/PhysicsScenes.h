#pragma once
// Scenes shared by the physics tests and benchmarks.
#include <array>
#include <vector>

#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/Joint.h"

namespace physics_scenes {

inline engine::Rect& centredRect(double x, double y, double w, double h) {
    return *engine::display::newRect(x - w / 2, y - h / 2, w, h);
}

// In the current engine's started world: the content area walled in, 16 static
// pegs, 8 kinematic sweepers, 152 dynamic boxes, balls, triangles and hexagons,
// and 20 dynamic links hanging from the pegs on pivots (half of them
// motorised): 200 bodies. With 20 welds between pairs of the dynamic shapes,
// 40 joints.
inline void buildMixedScene() {
    namespace ph = engine::physics;
    for (auto [x, y, w, h] : {std::array{240.0, 330.0, 500.0, 20.0}, std::array{240.0, -200.0, 500.0, 20.0},
                              std::array{-10.0, 65.0, 20.0, 550.0}, std::array{490.0, 65.0, 20.0, 550.0}})
        ph::addBody(centredRect(x, y, w, h), ph::BodyType::Static);

    std::vector<engine::Rect*> pegs;
    for (int i = 0; i < 16; ++i) {
        engine::Rect& peg = centredRect(30 + 28.0 * i, 120, 6, 6);
        ph::addBody(peg, ph::BodyType::Static);
        pegs.push_back(&peg);
    }
    for (int i = 0; i < 8; ++i) {
        engine::Rect& sweeper = centredRect(40 + 55.0 * i, 220, 40, 6);
        ph::addBody(sweeper, ph::BodyType::Kinematic).setAngularVelocity(i % 2 ? 90 : -90);
    }

    const ph::FixtureDef ball{.radius = 6};
    const ph::FixtureDef triangle{.shape = {0, -7, 7, 5, -7, 5}};
    const ph::FixtureDef hexagon{.shape = {-6, -3.5, 0, -7, 6, -3.5, 6, 3.5, 0, 7, -6, 3.5}};
    std::vector<engine::DisplayObject*> shapes;
    for (int i = 0; i < 152; ++i) {
        engine::Rect& r = centredRect(20 + 20.0 * (i % 22), -180 + 22.0 * (i / 22), 12, 12);
        switch (i % 4) {
            case 0: ph::addBody(r, ph::BodyType::Dynamic); break;
            case 1: ph::addBody(r, ph::BodyType::Dynamic, {ball}); break;
            case 2: ph::addBody(r, ph::BodyType::Dynamic, {triangle}); break;
            default: ph::addBody(r, ph::BodyType::Dynamic, {hexagon}); break;
        }
        shapes.push_back(&r);
    }
    for (int i = 0; i < 20; ++i) {
        engine::Rect& link = centredRect(pegs[i % 16]->x, 140 + 30.0 * (i / 16), 6, 30);
        ph::addBody(link, ph::BodyType::Dynamic);
        ph::Joint pin = ph::newJoint(ph::JointType::Pivot, *pegs[i % 16], link, link.x, link.y - 15);
        if (i % 2 == 0) {
            pin.setMotorEnabled(true);
            pin.setMotorSpeed(75);
            pin.setMaxMotorTorque(50);
        }
    }
    for (std::size_t i = 0; i + 1 < 40; i += 2) {
        engine::DisplayObject& a = *shapes[i];
        engine::DisplayObject& b = *shapes[i + 1];
        ph::newJoint(ph::JointType::Weld, a, b, (a.x + b.x) / 2, (a.y + b.y) / 2);
    }
}

} // namespace physics_scenes
