#pragma once
#include "shell/ScreenServices.h"

namespace game {

// Fills the slots of the object interactions.
void registerInteractions(ScreenServices& services);

} // namespace game
