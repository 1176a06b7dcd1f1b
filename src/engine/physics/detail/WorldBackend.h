#pragma once
// Box2D's side of a World, kept out of World.h so that the game never sees
// Box2D: the b2World while the world is started, and the listeners it calls.
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <memory>

#include "engine/physics/detail/ContactQueue.h"

namespace engine::physics {

// Box2D destroys a body's joints with it; their handles must then read as gone.
class JointGoodbyes : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
};

struct WorldBackend {
    std::unique_ptr<b2World> world;  // null while stopped
    ContactQueue contacts;
    JointGoodbyes goodbyes;
};

} // namespace engine::physics
