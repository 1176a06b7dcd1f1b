/*
 * Records when a level starts and, if a seed is switched on, restarts the engine's random source
 * from it.
 */
#include "shell/LevelStart.h"

#include "engine/Engine.h"
#include "shell/Game.h"

namespace game {

std::uint64_t levelSeed(std::uint64_t runSeed, std::string_view levelName) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : levelName) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // seed would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return runSeed ^ hash;
}

void markLevelStart(std::string_view levelName) {
    engine::Engine& engine = engine::Engine::current();
    globals().levelNewAt = engine.clock().now();
    if (const std::optional<std::uint64_t> seed = globals().switches.levelSeed)
        engine.random().reseed(levelSeed(*seed, levelName));
}

} // namespace game
