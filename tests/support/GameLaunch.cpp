/*
 * Runs the game on an engine built from a LaunchConfig, steps it until the chosen level is under
 * way, and takes it down again. The constructor leaves the game started but steps no frame;
 * runIntoLevel does the stepping, with inLevel as its stop condition.
 */
#include "support/GameLaunch.h"

#include "app/Subsystems.h"
#include "engine/input/Input.h"
#include "shell/ScreenServices.h"
#include "shell/main.h"

namespace testsupport {
namespace {

engine::EngineConfig engineConfig(const LaunchConfig& c) {
    engine::EngineConfig e;
    e.headless = c.headless;
    e.windowWidth = c.width;
    e.windowHeight = c.height;
    e.seed = c.seed;
    e.resourceDir = c.resourceDir;
    e.documentsDir = c.documentsDir;
    e.levelsDir = c.levelsDir;
    return e;
}

} // namespace

GameLaunch::GameLaunch(const LaunchConfig& cfg) : engine_(engineConfig(cfg)), level_(cfg.level) {
    game::registerSubsystems(game::screenServices());
    // Naming a level is what turns dev mode on; with an empty one the game starts normally.
    game::require<game::main>()->start({.dev = !cfg.level.empty(), .level = cfg.level});
    engine_.service<engine::Input>().sendSystem("applicationStart");
}

GameLaunch::~GameLaunch() {
    if (!engine_.quitRequested()) engine_.service<engine::Input>().sendSystem("applicationExit");
    // engine_ is declared after game_ and so is destroyed first; modules left to game_'s own
    // destructor would outlive the engine.
    game_.modules.clear();
}

bool GameLaunch::inLevel() const {
    const game::Globals& g = game_.g;
    return game::screenServices().level.isLoaded() && g.curLevel == level_ && g.levelNewAt.has_value();
}

bool GameLaunch::runIntoLevel(double ms, double timeoutMs) {
    while (!inLevel()) {
        // The limit is compared with the engine clock itself, not with the time since this call.
        if (engine_.clock().now() > timeoutMs || engine_.quitRequested()) return false;
        engine_.stepFrame();
    }
    // Counted from the level's start: started at 5500 with ms 1000, it runs to 6500.
    const double until = *game_.g.levelNewAt + ms;
    while (engine_.clock().now() < until) engine_.stepFrame();
    return true;
}

} // namespace testsupport
