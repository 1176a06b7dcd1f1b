#pragma once
// The composition root: the one place that knows every subsystem. It fills
// the shell's screen services from each subsystem folder's registration.
#include "shell/ScreenServices.h"

namespace game {

void registerSubsystems(ScreenServices& services);

} // namespace game
