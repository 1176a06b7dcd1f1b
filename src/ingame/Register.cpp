#include "ingame/Register.h"

#include "ingame/l_levelCompleteUI.h"
#include "ingame/l_levelFailUI.h"
#include "ingame/l_levelUI.h"

namespace game {

void registerIngame(ScreenServices& services) {
    services.levelUI = provide<LevelUI, l_levelUI>();
    services.levelCompleteUI = provide<LevelCompleteUI, l_levelCompleteUI>();
    services.levelFailUI = provideKept<LevelFailUI, l_levelFailUI>();
}

} // namespace game
