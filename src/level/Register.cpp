#include "level/Register.h"

#include "level/ButtonRouter.h"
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
    require<level::levelSeams>()->seams.LevelGUItap = [](engine::Event& e) {
        if (auto l = level::current()) level::ButtonRouter(*l).tap(e);
    };
}

} // namespace game
