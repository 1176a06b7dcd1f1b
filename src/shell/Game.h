#pragma once
// One game context: the globals and the loaded modules. The application makes
// one; every test makes its own.
#include "engine/modules/Module.h"
#include "shell/Globals.h"

namespace game {

struct ScreenServices;

class Game {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    // The context the game's modules work in (the newest live one).
    static Game& current();

    Globals g;
    engine::ModuleRegistry modules;
    // The modules of later subsystems that the screen switch drives.
    std::shared_ptr<ScreenServices> screens;

private:
    Game* previous_ = nullptr;
};

// Shorthands for module code.
inline Globals& globals() { return Game::current().g; }
template <engine::NamedModule T>
std::shared_ptr<T> require() {
    return Game::current().modules.require<T>();
}
inline bool unrequire(std::string_view name) { return Game::current().modules.unrequire(name); }

} // namespace game
