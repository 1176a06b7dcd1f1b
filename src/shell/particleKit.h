#pragma once
// The level's particle-effects kit as a module, so that a level loads it and
// every screen teardown drops it with its particles, types and emitters.
#include <memory>

#include "engine/modules/Module.h"
#include "engine/particles/ParticleKit.h"

namespace game {

class particleKit : public engine::Module {
public:
    static constexpr const char* kName = "particleKit";

    // Made on first use with the current engine.
    engine::particles::ParticleKit& kit();
    // The kit's teardown: forgets everything it made.
    void onUnload() override;

private:
    std::unique_ptr<engine::particles::ParticleKit> kit_;
};

} // namespace game
