#pragma once
// The level data's entries in the screen services, filled once at start-up by
// the composition root.
#include "shell/ScreenServices.h"

namespace game {

void registerLeveldata(ScreenServices& services);

} // namespace game
