#include "app/Subsystems.h"

#include "frontend/Register.h"

namespace game {

// In layer order; each later subsystem adds its own line.
void registerSubsystems(ScreenServices& services) { registerFrontend(services); }

} // namespace game
