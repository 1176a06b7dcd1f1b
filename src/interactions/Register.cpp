#include "interactions/Register.h"

#include "interactions/levelEvents.h"
#include "interactions/pluseEvents.h"

namespace game {

void registerInteractions(ScreenServices& services) {
    services.levelEvents = provide<LevelEvents, interactions::levelEvents>();
    services.pluseEvents = provide<PulseEvents, interactions::pluseEvents>();
}

} // namespace game
