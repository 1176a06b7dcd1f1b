#pragma once
// What the world keeps for each joint. Handles hold it weakly; the b2Joint's
// user data points here, so the destruction listener can mark it gone when
// Box2D destroys the joint with one of its bodies.
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/physics/Joint.h"

class b2Joint;

namespace engine::physics {

class World;
struct BodyState;

struct JointState {
    World* world = nullptr;
    JointType type = JointType::Pivot;
    std::weak_ptr<BodyState> a, b;
    Point anchor;  // points
    // Null while its creation waits for the deferred phase, and once destroyed.
    b2Joint* joint = nullptr;
    bool destroyed = false;

    // Requested settings, applied to the live joint at once or at its creation.
    bool motorEnabled = false;
    double motorSpeed = 0;  // degrees per second
    double maxMotorTorque = 0;
    bool limitEnabled = false;
    double lower = 0, upper = 0;  // degrees

    // Kept for the game only (pivot), or mapped onto the weld's stiffness.
    double maxMotorForce = 0;
    double motorTorque = 0;
    double dampingRatio = 0;
    double frequency = 0;
};

// Creates the Box2D joint; marks the joint gone when a body is missing (Joint.cpp).
void createB2Joint(JointState& s);

} // namespace engine::physics
