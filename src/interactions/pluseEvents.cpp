#include "interactions/pluseEvents.h"

#include "engine/Engine.h"
#include "shell/Game.h"

namespace game::interactions {

pluseEvents::pluseEvents()
    : calls_(std::make_shared<PulseCalls>(defaultPulseCalls())), slash_(calls_), paths_(calls_, slash_), moods_(calls_) {}

void pluseEvents::nilPULS() { Game::current().modules.unrequire(kName); }

// The dispatcher goes on the runtime itself, not into the screen switch's
// runtime-event registry: a replay and a friendly loss empty that registry,
// and collisions must still reach the dispatcher afterwards.
void pluseEvents::runtime_onCollision(bool on) {
    auto& slot = screenServices().levelEvents;
    if (!on && !slot.isLoaded()) return;
    auto events = slot.get();
    engine::ListenerHandle listener = events ? events->onCollision() : nullptr;
    if (!listener) return;
    auto& runtime = engine::Engine::current().runtime();
    if (on) runtime.addEventListener("collision", listener);
    else runtime.removeEventListener("collision", listener);
}

} // namespace game::interactions
