/*
 * Runs the level tools from the command line: checking level files, saving a level back after an
 * editor read, and showing a level. The check needs no engine run, while the other two register
 * the modules on a Game, hang their work on the start and exit hooks and hand over to runApp. In
 * both, startLevelTool comes first, then a 1 ms timer makes the layers and loads the level, in
 * that order, because the reader finds its layer groups through the globals. A resave writes in
 * the exit hook, once the deferred insertions have run.
 */
#include "leveldata/LevelTools.h"

#include <iostream>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/physics/World.h"
#include "engine/system/System.h"
#include "engine/timer/Timer.h"
#include "leveldata/ResourceArt.h"
#include "leveldata/Register.h"
#include "leveldata/editLoadLevel.h"
#include "leveldata/editSave.h"
#include "engine/files/Files.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/TNT.h"
#include "shell/cleangroup.h"
#include "shell/config.h"
#include "shell/file.h"
#include "shell/l_gameMain.h"

namespace game::leveldata {
namespace {

// The game's services for a level tool, without its start-up: level files
// read as with --dev, the art at the screen's scale and the physics world.
void startLevelTool() {
    // The dev switch is set before the modules are required, so they already see it when they
    // load.
    Globals& g = globals();
    g.switches = buildSwitches({.dev = true});
    require<cleangroup>();
    require<TNT>();
    require<LG>();
    require<file>();
    const DisplayScale scale = chooseDisplayScale(engine::system::contentScaleX(), engine::system::model());
    g.dis_scale = scale.dis_scale;
    g.img_scale = scale.img_scale;
    engine::physics::start(true);
    engine::physics::world().setContinuous(false);
    regenGameCore();
}

// Writes the level read in editor mode back at path; false (with a line on
// stderr) when it was not read or cannot be written.
bool resave(const std::string& levelName, bool found, const std::string& path) {
    // Leaving here means a level that was never read cannot overwrite the file at path.
    if (!found) {
        std::cerr << "spiritportal: no level file " << levelName << ".lvl\n";
        return false;
    }
    if (!require<LevelWriter>()->saveTo(globals().level_display.get(), levelName, path)) {
        std::cerr << "spiritportal: " << levelName << ".lvl could not be written\n";
        return false;
    }
    return true;
}

void startShowLevel(const std::string& levelName, const std::function<void()>& makeLayers) {
    startLevelTool();
    engine::timer::performWithDelay(1, [levelName, makeLayers](engine::TimerEvent&) {
        Globals& now = globals();
        // The callback may be empty. It must run before the lines below, which use the groups it
        // makes.
        if (makeLayers) makeLayers();
        for (auto* layer : {&now.bground_dis, &now.ground_dis, &now.fground_dis})
            if (*layer) (*layer)->alpha = 1;
        if (now.level_display) now.level_display->x = now.level_display->y = 0;
        engine::physics::setGravity(0, 10);
        engine::physics::start(true);
        // false asks for play mode, where resave passes true for the editor's reading.
        require<editLoadLevel>()->loadLevel(levelName, false);
    });
}

} // namespace

int runLevelCheck(const engine::Options& options) {
    ResourceArt art(options.resourceDir.empty() ? std::string(SP_DEFAULT_RES_DIR) : options.resourceDir);
    return checkLevelFiles(options.checkLevels, art, std::cout);
}

int runResaveLevel(const std::vector<std::string>& args, const engine::Options& options,
                   const std::function<void()>& makeLayers) {
    // Exit codes: 2 for a missing option, 1 for a bad name or a failed save, 0 for a written
    // level.
    if (options.levelsDir.empty()) {
        std::cerr << "spiritportal: --resave-level needs --levels-dir\n" << engine::usage() << "\n";
        return 2;
    }
    const std::string levelName = options.resaveLevel;
    if (!isLevelName(levelName)) {
        std::cerr << "spiritportal: " << levelName << " is no level name (ep_N_lvl_M)\n";
        return 1;
    }
    Game game;
    registerLeveldata(*game.screens);
    // The hooks and the timer reach these by reference, which holds because runApp returns before
    // they go out of scope.
    bool found = false, saved = false;
    engine::AppHooks hooks;
    hooks.start = [&](engine::Engine&, const engine::Options&) {
        startLevelTool();
        engine::timer::performWithDelay(1, [&, makeLayers](engine::TimerEvent&) {
            if (makeLayers) makeLayers();
            found = require<editLoadLevel>()->loadLevel(levelName, true).found;
        });
    };
    // The objects the reader places a frame later are in by the last frame.
    hooks.exit = [&](engine::Engine&) {
        const auto path = engine::files::pathFor(levelName + ".lvl", engine::files::Dir::Levels);
        // With no path found, resave is not called and saved stays false, which ends in exit code
        // 1.
        saved = path && resave(levelName, found, *path);
        // Cleared last, since resave still needs the writer module and the level's groups.
        game.modules.clear();
    };
    std::vector<std::string> run = args;
    // The load takes one timer step and the deferred insertions another, so three frames leave
    // room for both. A frame count given by the caller is kept.
    if (!options.frames) run.insert(run.end(), {"--frames", "3"});
    if (!options.headless) run.emplace_back("--headless");  // it never opens a window
    const int status = engine::runApp(run, hooks);
    // An engine failure wins over the save result: status 3 gives 3 even after a good save, status
    // 0 without a save gives 1.
    return status != 0 ? status : saved ? 0 : 1;
}

int runShowLevel(const std::vector<std::string>& args, const std::function<void()>& makeLayers) {
    Game game;
    registerLeveldata(*game.screens);
    engine::AppHooks hooks;
    hooks.start = [&](engine::Engine&, const engine::Options& options) { startShowLevel(options.showLevel, makeLayers); };
    hooks.exit = [&](engine::Engine&) { game.modules.clear(); };
    return engine::runApp(args, hooks);
}

} // namespace game::leveldata
