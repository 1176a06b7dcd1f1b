/*
 * Connects the shell's screen services to the in-level modules. The HUD, completion, skill and
 * tutorial screens go through provide and the failure panel through provideKept, while the
 * information pop-ups are declared straight to the current game's modules without a service slot.
 */
#include "ingame/Register.h"

#include "ingame/l_levelCompleteUI.h"
#include "ingame/l_levelFailUI.h"
#include "ingame/l_levelUI.h"
#include "ingame/l_infoUI.h"
#include "ingame/l_skillUI.h"
#include "ingame/l_tutorial.h"

namespace game {

void registerIngame(ScreenServices& services) {
    services.levelUI = provide<LevelUI, l_levelUI>();
    services.levelCompleteUI = provide<LevelCompleteUI, l_levelCompleteUI>();
    services.levelFailUI = provideKept<LevelFailUI, l_levelFailUI>();
    services.skillUI = provide<SkillUI, l_skillUI>();
    Game::current().modules.declare<l_infoUI>();  // kept across teardowns; it unloads itself on close
    services.tutorial = provide<Tutorial, l_tutorial>();
}

} // namespace game
