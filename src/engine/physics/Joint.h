#pragma once
// Pivot (revolute) and weld joints between the bodies of two objects, at an
// anchor in the parent's points. Joined bodies do not collide.
//
// Joint is a weak handle: a joint removed, destroyed with one of its bodies or
// with the world reads isValid() false, and then readings give 0 and changes do
// nothing. Pivot settings on a weld do nothing either. During collision
// dispatch, creation and removal wait for the deferred phase; settings apply at
// once (or at creation).
#include <memory>
#include <utility>

#include "engine/core/Geometry.h"

namespace engine {
class DisplayObject;
}

namespace engine::physics {

struct JointState;

enum class JointType { Pivot, Weld };

class Joint {
public:
    Joint() = default;
    explicit Joint(std::weak_ptr<JointState> state) : state_(std::move(state)) {}

    bool isValid() const;
    JointType type() const;
    void removeSelf();

    // Pivot motor. Speeds are degrees per second, clockwise; torques N·m.
    bool isMotorEnabled() const;
    void setMotorEnabled(bool on);
    double motorSpeed() const;
    void setMotorSpeed(double degreesPerSecond);
    double maxMotorTorque() const;
    void setMaxMotorTorque(double torque);
    // The torque the motor applied over the last step.
    double motorTorque() const;

    // Pivot limits, in degrees from the angle between the bodies at creation.
    // Reversed limits are swapped (and logged).
    bool isLimitEnabled() const;
    void setLimitEnabled(bool on);
    void setRotationLimits(double lower, double upper);
    std::pair<double, double> getRotationLimits() const;

    // Pivot readings: degrees and degrees per second, clockwise.
    double jointAngle() const;
    double jointSpeed() const;
    // N, as applied over the last 1/30 s step (either joint type).
    Point getReactionForce() const;

    // Stored and read back only: Box2D's pivot has no such settings.
    double maxMotorForce() const;
    void setMaxMotorForce(double force);
    double requestedMotorTorque() const;
    void setMotorTorque(double torque);
    // Stored only on a pivot; on a weld, with frequency, it sets the weld's
    // angular stiffness and damping (frequency 0, the default, is rigid).
    double dampingRatio() const;
    void setDampingRatio(double ratio);
    double frequency() const;
    void setFrequency(double hertz);

    const std::weak_ptr<JointState>& state() const { return state_; }

private:
    std::shared_ptr<JointState> live() const;
    std::weak_ptr<JointState> state_;
};

// Joins the bodies of a and b at (anchorX, anchorY). Invalid (with a log
// line) when either has no body, both are one body, or a number is not finite.
Joint newJoint(JointType type, DisplayObject& a, DisplayObject& b, double anchorX, double anchorY);

} // namespace engine::physics
