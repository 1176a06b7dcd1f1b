#include "frontend/Register.h"

#include "frontend/l_exitGameUI.h"
#include "frontend/l_volUI.h"

namespace game {

void registerFrontend(ScreenServices& services) {
    services.volUI = provide<VolumeUI, l_volUI>();
    services.exitGameUI = provideKept<ExitGameUI, l_exitGameUI>();
}

} // namespace game
