#pragma once
#include "shell/ScreenServices.h"

namespace game {

// The level runtime in the level slot; its seams for the parts still to come.
void registerLevel(ScreenServices& services);

} // namespace game
