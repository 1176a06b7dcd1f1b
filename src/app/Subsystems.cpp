#include "app/Subsystems.h"

#include "frontend/Register.h"
#include "ingame/Register.h"
#include "interactions/Register.h"
#include "leveldata/Register.h"

namespace game {

// In layer order; each subsystem folder fills its own slots.
void registerSubsystems(ScreenServices& services) {
    registerLeveldata(services);
    registerInteractions(services);
    registerIngame(services);
    registerFrontend(services);
}

} // namespace game
