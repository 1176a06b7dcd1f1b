#include "level/Register.h"

#include "level/LevelSeams.h"
#include "level/Machines.h"
#include "level/RuleCheck.h"
#include "level/level.h"

namespace game {

void registerLevel(ScreenServices& services) {
    services.level = provide<LevelRuntime, level::level>();
    // The seams live as long as the game; no teardown unloads them.
    Game::current().modules.declare<level::levelSeams>();
    level::registerRuleCheck(services);
    level::registerMachines();
}

} // namespace game
