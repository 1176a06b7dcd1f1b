#pragma once
// The in-level screens (HUD, result panels, skill screen, tutorials), put
// into the shell's screen services by the composition root.
#include "shell/ScreenServices.h"

namespace game {

void registerIngame(ScreenServices& services);

} // namespace game
