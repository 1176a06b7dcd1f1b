// The road between episodes, played by the game binary headless: the last
// level of an episode is won, its level-complete panel's next-level button is
// tapped, and the game goes on to the first level of the next episode, or
// after the last episode to the in-game credits. A small fixture level (one
// creature on one chain over a kill wall) stands in for the last levels under
// their shipped names, so the road does not wait for their solutions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/TextLines.h"
#include "support/RunFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readText;
using testsupport::stateValue;

const fs::path kFixture = fs::path(SP_TEST_SOURCE_DIR) / "tests" / "leveldata" / "fixtures" / "ep_1_lvl_2.lvl";

// Cut the chain (it hangs at x 240 from y 30 to 130), let the panel come up,
// tap its next-level button, and read the state once the next thing runs.
constexpr const char* kScript =
    "at level 3000 touch began 200 80 id=1\n"
    "at level 3040 touch moved 220 80 id=1\n"
    "at level 3080 touch moved 240 80 id=1\n"
    "at level 3120 touch moved 260 80 id=1\n"
    "at level 3160 touch ended 280 80 id=1\n"
    "at level 20000 tap 388 160\n"
    "at level 26000 state end.txt\n"
    "at level 26100 quit\n";

struct Road {
    const char* last;
    const char* next;  // a level name, or "credits"
};

std::string roadName(const testing::TestParamInfo<Road>& road) { return road.param.last; }

class NextLevelRoad : public testing::TestWithParam<Road> {};

TEST_P(NextLevelRoad, TheLastLevelsNextButtonLeadsOn) {
    const Road road = GetParam();
    testsupport::TempDir dir;
    const fs::path levels = dir / "levels";
    fs::create_directories(levels);
    fs::copy_file(kFixture, levels / (std::string(road.last) + ".lvl"));
    if (std::string(road.next) != "credits") fs::copy_file(kFixture, levels / (std::string(road.next) + ".lvl"));
    std::ofstream(dir / "run.txt") << kScript;
    const std::string command = std::string("'") + SP_GAME_BINARY +
                                "' --headless --window 480x320 --seed 1 --dev --level " + road.last +
                                " --levels-dir '" + levels.string() + "' --documents '" + dir.path() + "' --trace '" +
                                (dir / "trace.txt") + "' --script '" + (dir / "run.txt") + "' > '" +
                                (dir / "log.txt") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readText(dir / "log.txt");
    const std::string trace = readText(dir / "trace.txt");
    ASSERT_NE(trace.find("level tap com_nextLvl"), std::string::npos) << "the panel's button was not reached\n" << trace;
    const std::string state = readText(dir / "end.txt");
    if (std::string(road.next) == "credits") {
        EXPECT_EQ(stateValue(state, "GUI_MODE"), "credits_ingame") << trace;
    } else {
        EXPECT_NE(trace.find(std::string("level new ") + road.next), std::string::npos) << trace;
        EXPECT_EQ(stateValue(state, "levelName"), road.next) << trace;
    }
}

INSTANTIATE_TEST_SUITE_P(Episodes, NextLevelRoad,
                         testing::Values(Road{"ep_1_lvl_30", "ep_2_lvl_1"}, Road{"ep_2_lvl_30", "ep_3_lvl_1"},
                                         Road{"ep_3_lvl_30", "credits"}),
                         roadName);

} // namespace
