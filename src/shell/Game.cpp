#include "shell/Game.h"

#include "engine/Engine.h"
#include "shell/ScreenServices.h"

namespace game {
namespace {
Game*& currentGame() {
    static Game* g = nullptr;
    return g;
}
} // namespace

Game::Game() : screens(std::make_shared<ScreenServices>()), previous_(currentGame()) {
    currentGame() = this;
    modules.setOnUnrequire([this](std::string_view name) { g.clearByName(name); });
}

Game::~Game() {
    // Unload hooks reach the engine (timers, listeners); without one there is
    // nothing left for them to undo.
    if (engine::Engine::hasCurrent()) modules.clear();
    if (currentGame() == this) currentGame() = previous_;
}

Game& Game::current() { return *currentGame(); }

} // namespace game
