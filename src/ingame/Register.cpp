#include "ingame/Register.h"

namespace game {

void registerIngame(ScreenServices&) {}

} // namespace game
