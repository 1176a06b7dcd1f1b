#include "app/Subsystems.h"

#include "editor/Register.h"
#include "frontend/Register.h"
#include "ingame/Register.h"
#include "level/Register.h"
#include "interactions/Register.h"
#include "leveldata/Register.h"

namespace game {

// In layer order; each subsystem folder fills its own slots.
void registerSubsystems(ScreenServices& services) {
    registerLeveldata(services);
    registerLevel(services);
    registerInteractions(services);
    registerIngame(services);
    registerFrontend(services);
    registerEditor(services);
}

} // namespace game
