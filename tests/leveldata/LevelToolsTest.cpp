// The level tools run as the executable runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "leveldata/LevelTools.h"
#include "LevelTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelTools, ShowLevelBuildsTheLevelAloneAndTheScriptRuns) {
    const fs::path dir = leveltest::makeTempDir();
    std::ofstream(dir / "show.txt") << "at 200 dump tree.txt\n";
    engine::LogQuiet quiet;
    bool layersMade = false;
    const int status = game::leveldata::runShowLevel(
        {"--headless", "--levels-dir", leveltest::fixtureDir(), "--documents", (dir / "docs").string(),
         "--show-level", "ep_1_lvl_2", "--script", (dir / "show.txt").string()},
        [&] {
            layersMade = true;
            game::level::makeLevelLayers(false);
        });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(layersMade);
    const std::string tree = readFile(dir / "tree.txt");
    EXPECT_NE(tree.find("name=base_rec"), std::string::npos) << tree;
    EXPECT_NE(tree.find("name=widgetKiller"), std::string::npos) << tree;
    EXPECT_NE(tree.find("alpha=0 visible=true body=kinematic"), std::string::npos) << tree;
    EXPECT_NE(tree.find("name=cam_1"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("name=mainMenu_dis"), std::string::npos) << tree;  // no front end
    EXPECT_FALSE(fs::exists(dir / "docs" / "lm_game.tx3"));                // no save file
    fs::remove_all(dir);
}

} // namespace
