#include "interactions/Register.h"

#include "interactions/levelEvents.h"

namespace game {

void registerInteractions(ScreenServices& services) {
    services.levelEvents = provide<LevelEvents, interactions::levelEvents>();
}

} // namespace game
