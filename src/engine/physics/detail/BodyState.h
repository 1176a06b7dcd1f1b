#pragma once
// What the world keeps for each body. Handles hold it weakly; the world owns
// it until the body is destroyed. The b2Body's user data points here, and each
// fixture's user data holds its element number.
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/detail/ShapeValidation.h"

class b2Body;

namespace engine::physics {

class World;

struct BodyState {
    World* world = nullptr;
    ObjRef<> object;
    const DisplayObject* key = nullptr;  // the world's index of bodies by object
    // Null while its creation waits for the deferred phase, and once destroyed.
    b2Body* body = nullptr;
    // Set as soon as destruction is asked for, so the handle reads as gone at once.
    bool destroyed = false;

    // Requested values; the live body follows them at once or in the deferred phase.
    BodyType type = BodyType::Dynamic;
    bool active = true;
    bool fixedRotation = false;
    bool bullet = false;
    bool sleepingAllowed = true;
    double gravityScale = 1;
    double linearDamping = 0;
    double angularDamping = 0;
    std::vector<ValidFixture> fixtures;  // kept for a creation that waits

    // What the object was last given, so that a write by anyone else reads as a teleport.
    double lastX = 0, lastY = 0, lastRotation = 0;

    bool usable() const { return !destroyed && object.alive(); }
};

// Creates the Box2D body at the object's place (Body.cpp).
void createB2Body(BodyState& s, const DisplayObject& obj);
// Moves the Box2D body to the object's x, y and rotation, keeping its velocity;
// puts back the object's last place when that is not finite.
void teleport(BodyState& s, DisplayObject& obj);
// Teleports the body if its object was moved since the body last placed it.
void catchUp(BodyState& s);

} // namespace engine::physics
