#pragma once
// One game context: the globals and the loaded modules. The application makes
// one; every test makes its own.
#include "assets/GlyphPack.h"
#include "assets/ShapeTable.h"
#include "assets/SheetDescriptor.h"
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

// The data modules (sheet descriptors, glyph packs, shape tables) of the
// current context.
inline std::shared_ptr<assets::SheetDescriptor> requireSheet(std::string_view name) {
    return assets::requireSheet(Game::current().modules, name);
}
inline std::shared_ptr<assets::GlyphPack> requireGlyphPack(std::string_view name) {
    return assets::requireGlyphPack(Game::current().modules, name);
}
inline std::shared_ptr<assets::ShapeTableModule> requireShapes(std::string_view name) {
    return assets::requireShapes(Game::current().modules, name);
}

} // namespace game
