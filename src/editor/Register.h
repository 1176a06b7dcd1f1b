#pragma once
// The level editor's slots in the screen services.
#include "shell/ScreenServices.h"

namespace game {

void registerEditor(ScreenServices& services);

} // namespace game
