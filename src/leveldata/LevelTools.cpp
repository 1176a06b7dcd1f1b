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
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/TNT.h"
#include "shell/cleangroup.h"
#include "shell/config.h"
#include "shell/file.h"
#include "shell/l_gameMain.h"

namespace game::leveldata {
namespace {

void startShowLevel(const std::string& levelName, const std::function<void()>& makeLayers) {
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
    engine::timer::performWithDelay(1, [levelName, makeLayers](engine::TimerEvent&) {
        Globals& now = globals();
        if (makeLayers) makeLayers();
        for (auto* layer : {&now.bground_dis, &now.ground_dis, &now.fground_dis})
            if (*layer) (*layer)->alpha = 1;
        if (now.level_display) now.level_display->x = now.level_display->y = 0;
        engine::physics::setGravity(0, 10);
        engine::physics::start(true);
        require<editLoadLevel>()->loadLevel(levelName, false);
    });
}

} // namespace

int runLevelCheck(const engine::Options& options) {
    ResourceArt art(options.resourceDir.empty() ? std::string(SP_DEFAULT_RES_DIR) : options.resourceDir);
    return checkLevelFiles(options.checkLevels, art, std::cout);
}

int runShowLevel(const std::vector<std::string>& args, const std::function<void()>& makeLayers) {
    const engine::Options options = engine::parseOptions(args).options;
    Game game;
    registerLeveldata(*game.screens);
    engine::AppHooks hooks;
    hooks.start = [&](engine::Engine&, const engine::Options&) { startShowLevel(options.showLevel, makeLayers); };
    hooks.exit = [&](engine::Engine&) { game.modules.clear(); };
    return engine::runApp(args, hooks);
}

} // namespace game::leveldata
