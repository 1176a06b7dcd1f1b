#pragma once
// The whole game launched in-process as the binary launches it (every
// subsystem registered, the entry script run, the start event sent), for the
// soak tool and the benchmarks that play shipped levels. Headless by
// default; with headless off it opens a window.
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "shell/Game.h"

namespace testsupport {

struct LaunchConfig {
    std::string level;  // started 5.5 s in, as with --dev --level; empty: the front end
    std::uint64_t seed = 1;
    std::string resourceDir = SP_DEFAULT_RES_DIR;
    std::string documentsDir;
    std::string levelsDir;
    bool headless = true;
    int width = 480, height = 320;
};

class GameLaunch {
public:
    explicit GameLaunch(const LaunchConfig& cfg);
    // Sends the exit event when nothing has (the game saves), then unloads
    // the modules while the engine still stands.
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    engine::Engine& engine() { return engine_; }
    // Whether the configured level is loaded and has started.
    bool inLevel() const;
    // Steps frames until the level has started and ms more have passed;
    // false when it has not started within timeoutMs of the launch.
    bool runIntoLevel(double ms, double timeoutMs = 30000);

private:
    game::Game game_;
    engine::Engine engine_;
    std::string level_;
};

} // namespace testsupport
