#pragma once
// Bodies on display objects. A body sits at its object's reference point in the
// object's parent, at angle `rotation`; after each step the object takes the
// body's x, y and rotation. Writing x, y or rotation by hand or by a transition
// teleports the body before the next step (syncFromObject does it at once).
// Scale writes never touch fixtures.
//
// Body is a weak handle: once the body is gone (removeBody, the object removed,
// the world stopped) isValid() is false, readings give 0 or false and changes
// do nothing. During collision dispatch, creation, removal, bodyType,
// isBodyActive, isFixedRotation, resetMassData and teleports wait for the
// deferred phase, and reading one back gives the requested value; the other
// changes apply at once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/physics/FixtureDef.h"

namespace engine {
class DisplayObject;
}

namespace engine::physics {

struct BodyState;

enum class BodyType { Static, Dynamic, Kinematic };

// "static", "dynamic", "kinematic"; nothing for any other name.
std::optional<BodyType> bodyTypeFromName(std::string_view name);
const char* bodyTypeName(BodyType type);

class Body {
public:
    Body() = default;
    explicit Body(std::weak_ptr<BodyState> state) : state_(std::move(state)) {}

    bool isValid() const;
    ObjRef<> object() const;

    BodyType bodyType() const;
    void setBodyType(BodyType type);
    // True when every fixture is a sensor; setting it sets every fixture.
    bool isSensor() const;
    void setSensor(bool on);
    bool isBullet() const;
    void setBullet(bool on);
    bool isSleepingAllowed() const;
    void setSleepingAllowed(bool on);
    bool isAwake() const;
    void setAwake(bool on);
    bool isBodyActive() const;
    void setBodyActive(bool on);
    bool isFixedRotation() const;
    void setFixedRotation(bool on);
    double gravityScale() const;
    void setGravityScale(double scale);
    double linearDamping() const;
    void setLinearDamping(double damping);
    double angularDamping() const;
    void setAngularDamping(double damping);

    // Points per second.
    void setLinearVelocity(double vx, double vy);
    Point getLinearVelocity() const;
    // Degrees per second, clockwise.
    double angularVelocity() const;
    void setAngularVelocity(double degreesPerSecond);

    // Forces in N and impulses in N·s at a point in the parent's points.
    void applyForce(double fx, double fy, double px, double py);
    void applyLinearImpulse(double ix, double iy, double px, double py);
    void applyAngularImpulse(double impulse);
    void applyTorque(double torque);
    void resetMassData();
    // kg; a dynamic body of density 0 has 1 (see ZeroMassRule.h).
    double mass() const;

    const std::weak_ptr<BodyState>& state() const { return state_; }

private:
    std::shared_ptr<BodyState> live() const;
    std::weak_ptr<BodyState> state_;
};

// Makes a body of the given fixtures (one default box when none are given).
// Refused fixtures are logged and skipped; the others keep their element
// numbers. Invalid when the world is not started, the object is removed or
// already has a body, a number is not finite, or no fixture remains.
Body addBody(DisplayObject& obj, BodyType type = BodyType::Dynamic);
Body addBody(DisplayObject& obj, BodyType type, const std::vector<FixtureDef>& fixtures);
// Destroys the object's body, and with it its joints. False when it had none.
bool removeBody(DisplayObject& obj);
Body bodyOf(const DisplayObject& obj);
// Teleports the object's body to its x, y and rotation now (in the deferred
// phase during collision dispatch). Does nothing for an object without one.
void syncFromObject(DisplayObject& obj);
// " body=static", " body=dynamic" or " body=kinematic" for an object with a
// body, "" without: the note a display-tree dump adds.
std::string bodyNote(const DisplayObject& obj);

} // namespace engine::physics
