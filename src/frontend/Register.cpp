/*
 * Fills the shell's screen slots, pairing each interface with the front-end class that implements
 * it. The main menu's router tests some of these slots before opening a screen, so registration
 * has to come before such a tap for the screen to open.
 */
#include "frontend/Register.h"

#include "frontend/l_credits.h"
#include "frontend/l_cutScene_01.h"
#include "frontend/l_ep_level_menu.h"
#include "frontend/l_ep_menu.h"
#include "frontend/l_exitGameUI.h"
#include "frontend/l_gameNetworkUI.h"
#include "frontend/l_leaderboard.h"
#include "frontend/l_loadMain_menu.h"
#include "frontend/l_spiritBombUI.h"
#include "frontend/l_volUI.h"
#include "frontend/slider_lvl.h"

namespace game {

void registerFrontend(ScreenServices& services) {
    services.volUI = provide<VolumeUI, l_volUI>();
    services.exitGameUI = provideKept<ExitGameUI, l_exitGameUI>();
    services.leaderboard = provideKept<Leaderboard, l_leaderboard>();
    services.gameNetworkUI = provide<GameNetworkUI, l_gameNetworkUI>();
    services.spiritBombUI = provide<SpiritBombUI, l_spiritBombUI>();
    services.credits = provide<Credits, l_credits>();
    services.cutScene = provide<CutScene, l_cutScene_01>();
    services.mainMenu = provide<MainMenu, l_loadMain_menu>();
    services.epMenu = provide<EpisodeMenu, l_ep_menu>();
    services.levelMenu = provide<LevelMenu, l_ep_level_menu>();
    // The level slider gets no slot here; it is only listed for unloading at teardown.
    services.unloadAtTeardown<slider_lvl>();
}

} // namespace game
