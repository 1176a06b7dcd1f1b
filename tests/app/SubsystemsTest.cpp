#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Subsystems.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/l_gameMain.h"

namespace {

using Names = std::vector<std::string>;

// Every module the teardown unloads is one the registry knows, so a name
// that is no module's cannot leave that module loaded across levels.
TEST(Subsystems, EveryTeardownModuleIsAKnownModule) {
    engine::TestApp app;
    game::Game game;
    game::registerSubsystems(game::screenServices());
    const Names names = game::teardownModuleNames();
    EXPECT_EQ(game::unknownModules(game.modules, names), Names{});
    const auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(has("l_volUI"));
    EXPECT_TRUE(has("TNT"));
    // The quit pop-up outlives the screens.
    EXPECT_FALSE(has("l_exitGameUI"));
}

TEST(Subsystems, AMisspeltModuleNameIsReported) {
    engine::TestApp app;
    game::Game game;
    game::registerSubsystems(game::screenServices());
    Names names = game::teardownModuleNames();
    names.push_back("l_volUl");
    names.push_back("");
    EXPECT_EQ(game::unknownModules(game.modules, names), (Names{"l_volUl", ""}));
}

} // namespace
