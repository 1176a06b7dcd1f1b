/*
 * Starts a level in two stages: the old switch is unloaded at once, and after a delay the display,
 * modules, HUD and level are built in that order.
 */
#include "shell/NEXTLVL.h"

#include "engine/timer/Timer.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/l_gameMain.h"

namespace game {

NEXTLVL::NEXTLVL() {
    globals().LOADLEVEL = [](const std::string& levelName) { require<NEXTLVL>()->LOADLEVEL(levelName); };
}

void NEXTLVL::LOADLEVEL(const std::string& levelName) {
    unrequire(l_gameMain::kName);
    // The callback holds the module and its own copy of the name, since both must last until the
    // timer fires.
    engine::timer::performWithDelay(kBuildDelayMs, [self = selfAs<NEXTLVL>(), levelName](engine::TimerEvent&) {
        self->build(levelName);
    });
}

void NEXTLVL::build(const std::string& levelName) {
    Globals& g = globals();
    ScreenServices& s = screenServices();
    if (s.volUI) s.volUI.get()->createUI();
    if (!g.level_display) regenGameCore();
    newDebugDisplay();
    loadLevelModules(false);
    createLoading();
    buildHud();
    // The level loads the switch again on its first use, fresh.
    unrequire(l_gameMain::kName);
    if (s.level) {
        auto lvl = s.level.get();
        // The name must be set before newLevel starts the level.
        lvl->setLevel(levelName);
        lvl->newLevel();
    }
    g.LOADLEVEL = nullptr;
}

} // namespace game
