#include "frontend/Register.h"

#include "frontend/l_ep_level_menu.h"
#include "frontend/l_ep_menu.h"
#include "frontend/l_exitGameUI.h"
#include "frontend/l_loadMain_menu.h"
#include "frontend/l_volUI.h"
#include "frontend/slider_lvl.h"

namespace game {

void registerFrontend(ScreenServices& services) {
    services.volUI = provide<VolumeUI, l_volUI>();
    services.exitGameUI = provideKept<ExitGameUI, l_exitGameUI>();
    services.mainMenu = provide<MainMenu, l_loadMain_menu>();
    services.epMenu = provide<EpisodeMenu, l_ep_menu>();
    services.levelMenu = provide<LevelMenu, l_ep_level_menu>();
    services.unloadAtTeardown<slider_lvl>();
}

} // namespace game
