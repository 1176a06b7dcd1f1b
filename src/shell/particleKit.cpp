/*
 * Builds the kit lazily, so kit() after an unload makes a new one and earlier references are dead.
 */
#include "shell/particleKit.h"

#include "engine/Engine.h"

namespace game {

engine::particles::ParticleKit& particleKit::kit() {
    if (!kit_) kit_ = std::make_unique<engine::particles::ParticleKit>(engine::Engine::current());
    return *kit_;
}

void particleKit::onUnload() {
    kit_.reset();  // its destructor cleans up
}

} // namespace game
