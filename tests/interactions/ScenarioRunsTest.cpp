// The interaction scenarios of scripts/headless/scenarios/, played by the real
// game binary headless on their fixture levels as scenarios-shots.sh plays
// them: glass shattering, a bomb's explosion, two gems taken into the gem box
// and a spirit flying a drawn path. The outcomes are read from the state
// files the scripts write and from the trace, never from the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/RunFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readText;

// Holds both the scripts and the fixture levels: play() copies the script from here and passes the
// same directory as --levels-dir.
const fs::path kScenarios = fs::path(SP_TEST_SOURCE_DIR) / "scripts" / "headless" / "scenarios";

// One run of the game and what it left behind. play() has to come first: it fills trace and log,
// and the other methods only read them or the files in dir.
struct Scenario {
    testsupport::TempDir dir;
    std::string trace, log;

    // Plays scenario NAME.txt on LEVEL at 480x320 in a directory of its own.
    void play(const std::string& name, const std::string& level) {
        fs::copy_file(kScenarios / (name + ".txt"), dir / (name + ".txt"));
        // The paths stand in single quotes so that the shell takes each as one word even with
        // spaces in it. The fixed seed keeps the run repeatable, and 2>&1 follows the redirection
        // so that errors land in log.txt too.
        const std::string command = std::string("'") + SP_GAME_BINARY + "' --headless --window 480x320 --seed 1 --dev" +
                                    " --level " + level + " --levels-dir '" + kScenarios.string() + "' --documents '" +
                                    (dir / "docs") + "' --trace '" + (dir / "trace.txt") + "' --script '" +
                                    (dir / (name + ".txt")) + "' > '" + (dir / "log.txt") + "' 2>&1";
        // A failed ASSERT returns from play() only; the calling test goes on with trace and log
        // still empty.
        ASSERT_EQ(std::system(command.c_str()), 0) << readText(dir / "log.txt");
        trace = readText(dir / "trace.txt");
        log = readText(dir / "log.txt");
    }
    // A value of a state file the script wrote.
    std::string state(const std::string& file, const std::string& key) const {
        return testsupport::stateValue(readText(dir / file), key);
    }
    double number(const std::string& file, const std::string& key) const {
        // atof gives 0 for text that does not start with a number, so an unreadable score fails
        // the check for more than 0.
        return std::atof(state(file, key).c_str());
    }
    bool traced(const std::string& text) const { return trace.find(text) != std::string::npos; }
    // file_size throws when the file does not exist, so a missing picture fails the test through
    // the exception, an empty one through false.
    bool shot(const std::string& png) const { return fs::file_size(dir / png) > 0; }
};

TEST(Scenario, GlassShattersUnderACreatureWhoseSpiritIsCaptured) {
    Scenario s;
    s.play("glass", "ep_1_lvl_11");
    EXPECT_EQ(s.state("glass-before.txt", "spiritCount"), "0");
    EXPECT_TRUE(s.traced("glass_break_")) << "the touch shattered it";
    EXPECT_EQ(s.state("glass-end.txt", "spiritCount"), "1") << "the creature fell onto the spikes";
    EXPECT_EQ(s.state("glass-end.txt", "activeSpirits"), "0");
    EXPECT_TRUE(s.traced("lumenvale")) << "its spirit was captured";
    EXPECT_GT(s.number("glass-end.txt", "score"), 0);
    EXPECT_TRUE(s.shot("glass-shatter.png"));
}

// traced() finds a text anywhere in the trace and says nothing about order. The state files give
// the order: the count is still 0 with the fuse lit and 1 at the end, so the cut itself killed
// nothing.
TEST(Scenario, ABombCutLooseBlowsUpBesideACreature) {
    Scenario s;
    s.play("bomb", "ep_1_lvl_12");
    EXPECT_TRUE(s.traced("chain_break_")) << "the swipe cut the chain";
    EXPECT_TRUE(s.traced("bomb_fuse")) << "the cut lit the fuse";
    EXPECT_EQ(s.state("bomb-lit.txt", "spiritCount"), "0");
    EXPECT_TRUE(s.traced("bomb_explode"));
    EXPECT_EQ(s.state("bomb-end.txt", "spiritCount"), "1") << "the blast killed the creature";
    EXPECT_EQ(s.state("bomb-end.txt", "activeSpirits"), "0");
    EXPECT_TRUE(s.shot("bomb-blast.png"));
}

TEST(Scenario, TwoGemsFlyToTwoSlotsOfTheGemBox) {
    Scenario s;
    s.play("gems", "ep_1_lvl_13");
    EXPECT_EQ(s.state("gems-box.txt", "gemSlots"), "2");
    // Each colour is searched for in the whole text, so the test does not depend on which gem took
    // which slot.
    const std::string box = s.state("gems-box.txt", "gemBox");
    EXPECT_NE(box.find("red:1"), std::string::npos) << box;
    EXPECT_NE(box.find("blue:1"), std::string::npos) << box;
    EXPECT_EQ(s.state("gems-end.txt", "spiritCount"), "2");
    EXPECT_TRUE(s.shot("gems-box.png"));
}

TEST(Scenario, ASpiritFliesTheDrawnPathToTheCatcher) {
    Scenario s;
    s.play("path", "ep_1_lvl_14");
    EXPECT_EQ(s.state("path-before.txt", "pathingSpirits"), "1") << "released and steerable";
    EXPECT_EQ(s.state("path-drawn.txt", "pathingSpirits"), "0") << "the path was taken";
    // Still active although no longer steerable: taking a path removes the spirit from the
    // steerable count, not from the flight.
    EXPECT_EQ(s.state("path-drawn.txt", "activeSpirits"), "1");
    // The count must grow by more than 10: from 5 before, say, it takes at least 16 after.
    EXPECT_GT(s.number("path-drawn.txt", "dynamicSpawns"), s.number("path-before.txt", "dynamicSpawns") + 10)
        << "its dots and arrow";
    EXPECT_LT(s.number("path-flight.txt", "dynamicSpawns"), s.number("path-drawn.txt", "dynamicSpawns"))
        << "the dots reached go";
    EXPECT_EQ(s.state("path-end.txt", "activeSpirits"), "0");
    EXPECT_EQ(s.state("path-end.txt", "spiritCount"), "1") << "captured, not escaped";
    EXPECT_TRUE(s.traced("lumenvale"));
    EXPECT_FALSE(s.traced("spiritExcape"));
    EXPECT_TRUE(s.shot("path-drawn.png"));
}

} // namespace
