// spiritportal: the game's executable, and the composition root on top of
// every subsystem: it gives each its entries in the screen services and runs
// the level tools, which need no start-up.
#include <string>
#include <vector>

#include "app/Subsystems.h"
#include "engine/app/Options.h"
#include "level/MakeLayers.h"
#include "leveldata/LevelTools.h"
#include "shell/main.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A bad command line is reported by the game's own start.
    const engine::ParsedOptions parsed = engine::parseOptions(args);
    if (parsed.error.empty() && !parsed.options.checkLevels.empty())
        return game::leveldata::runLevelCheck(parsed.options);
    if (parsed.error.empty() && !parsed.options.showLevel.empty())
        return game::leveldata::runShowLevel(args, [] { game::level::makeLevelLayers(false); });
    if (parsed.error.empty() && !parsed.options.resaveLevel.empty())
        return game::leveldata::runResaveLevel(args, parsed.options, [] { game::level::makeLevelLayers(true); });
    return game::runGame(args, game::registerSubsystems);
}
