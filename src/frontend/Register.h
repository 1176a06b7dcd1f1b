#pragma once
// The front end's screens, put into the shell's screen services by the
// composition root.
#include "shell/ScreenServices.h"

namespace game {

void registerFrontend(ScreenServices& services);

} // namespace game
