/*
 * Runs the entry script from start to exit and checks what it leaves on disk, in the globals and
 * on the audio channels. Most tests start a game in a temporary documents directory, advance it to
 * a known point of the start-up and look at the state there. The points that matter are 1500 ms,
 * when system events begin to be answered, about 4500 ms, when the progress bar is full, 5000 ms,
 * when the saved volume is applied, and 5200 ms, when the logo is gone and the menu is up. The
 * last test runs the whole program through runGame() instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Subsystems.h"
#include "engine/audio/Audio.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/system/System.h"
#include "shell/l_saveDataExit.h"
#include "shell/main.h"
#include "shell/MainTestSupport.h"
#include "support/TempDir.h"

namespace {

using maintest::MainFixture;
using maintest::MainTest;

// A file that cannot be opened counts as 0 lines, so an absent save shows up as a failed
// comparison.
int lineCount(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string l; std::getline(in, l);) ++n;
    return n;
}

TEST_F(MainTest, FirstStartCreatesTheSaveAndRunsInEnglishThenTheDeviceLanguage) {
    {
        MainFixture f("linux", docs(), "fr-FR");
        f.start();
        EXPECT_EQ(lineCount(docs() + "/lm_game.tx3"), 91);
        f.app.advanceMs(1600);
        EXPECT_EQ(f.g().langID, 1);
        EXPECT_EQ(f.g().g_saveData[1].buildVer.num(), 1);
        // The exit writes the save that lets the next start run in French, langID 5. Without it
        // that start would be in English again, as the next test shows.
        f.system("applicationExit");
    }
    {
        MainFixture f("linux", docs(), "fr-FR");
        f.start();
        f.app.advanceMs(1600);
        EXPECT_EQ(f.g().langID, 5);
    }
}

// The first game is dropped as soon as start() returns and gets no exit event, so the second one
// finds just what a first start writes.
TEST_F(MainTest, AStartAfterANeverSavedFreshSaveRunsInEnglishAgain) {
    { MainFixture("linux", docs(), "fr-FR").start(); }
    MainFixture f("linux", docs(), "fr-FR");
    f.start();
    f.app.advanceMs(1600);
    EXPECT_EQ(f.g().langID, 1);
}

// Even the very first save can be the one cut short: the start clears what it
// left whether or not a save file exists.
TEST_F(MainTest, AStartRemovesTheLeftoverOfAnUnfinishedSave) {
    // The flag is a label and sets nothing up: the first pass begins without a save and leaves one
    // behind, which the second pass then finds.
    for (const bool saveExists : {false, true}) {
        std::filesystem::create_directories(docs());
        // Both files share the save's name as a prefix, but only the first is a leftover. A
        // clean-up that went by the prefix alone would delete the .txt file too.
        std::ofstream(docs() + "/lm_game.tx3.Ab12Cd") << "partial";
        std::ofstream(docs() + "/lm_game.tx3.txt") << "keep";
        MainFixture f("linux", docs());
        f.start();
        EXPECT_FALSE(std::filesystem::exists(docs() + "/lm_game.tx3.Ab12Cd")) << saveExists;
        EXPECT_TRUE(std::filesystem::exists(docs() + "/lm_game.tx3.txt")) << saveExists;
        EXPECT_EQ(lineCount(docs() + "/lm_game.tx3"), 91) << saveExists;
    }
}

TEST_F(MainTest, LogoTimelineAtThirtyFramesASecond) {
    MainFixture f("linux", docs());
    f.start();
    auto logo = f.main()->logo();
    auto fill = f.main()->progressFill();
    ASSERT_TRUE(logo && fill);
    EXPECT_DOUBLE_EQ(fill->width(), 0);
    auto eye = f.main()->eye();
    ASSERT_TRUE(eye);
    f.app.advanceFrames(30);
    // Thirty frames are one second, so 150 degrees means 5 degrees a frame.
    EXPECT_DOUBLE_EQ(eye->rotation, 150);
    EXPECT_FALSE(f.main()->systemListenerAdded());
    f.app.advanceMs(1500 - f.app.now());
    EXPECT_TRUE(f.main()->systemListenerAdded());
    // The extra 34 ms let the frame that falls due at 4500 ms run.
    f.app.advanceMs(4500 + 34 - f.app.now());
    EXPECT_NEAR(fill->width(), 238, 1e-9);
    EXPECT_NEAR(fill->contentBounds().xMin, 121, 1e-9);
    EXPECT_TRUE(f.g().vol_dis);
    EXPECT_EQ(logo->alpha, 1);
    f.app.advanceMs(5200 - f.app.now());
    // This is the reference taken at the start; it turns false once the logo object is removed.
    EXPECT_FALSE(logo);
    EXPECT_EQ(f.app.engine().runtime().count("enterFrame"), 0u);
    EXPECT_EQ(f.g().BackButton, "main");
    // Sound and music are on in a fresh save: the menu loop plays on channel 2.
    EXPECT_TRUE(engine::audio::get().isChannelActive(2));
}

TEST_F(MainTest, NoMenuMusicWithMusicOff) {
    MainFixture f("linux", docs());
    f.start();
    // Changed after start(), so the switch has to be read when the music is due and not when the
    // save is loaded. Here 1 means off.
    f.g().g_saveData[1].music_setting = 1;
    f.app.advanceMs(5200);
    EXPECT_FALSE(engine::audio::get().isChannelActive(2));
}

TEST_F(MainTest, ReachabilityWithTheEmptyAddressClearsIsNetwork) {
    MainFixture f("linux", docs());
    f.start();
    EXPECT_EQ(f.g().isNetwork, std::optional<bool>(false));
    f.app.advanceFrames(2);
    // The answer takes the flag from false to no value at all, which the optional keeps as two
    // different states.
    EXPECT_FALSE(f.g().isNetwork.has_value());
}

TEST_F(MainTest, KindleFireLiftsTheLevelGrids) {
    MainFixture f("kindle-fire", docs());
    f.start();
    EXPECT_EQ(f.g().yOffSet, -10);
    ASSERT_EQ(f.g().levelMenu_dis.size(), 3u);
    for (auto& grid : f.g().levelMenu_dis) EXPECT_EQ(grid->y, -10);
}

TEST_F(MainTest, SavedVolumeIsAppliedAtFiveSeconds) {
    MainFixture f("android", docs());
    f.start();
    // Set after the save was loaded, so it is the value held at five seconds that must be used.
    f.g().g_saveData[1].soundVol = 0.3;
    f.app.advanceMs(5100);
    EXPECT_DOUBLE_EQ(engine::audio::get().getMasterVolume(), 0.3);
    EXPECT_DOUBLE_EQ(engine::audio::get().getMediaVolume(), 0.3);
    auto* box = f.g().vol_dis->findData<game::VolBox>();
    ASSERT_TRUE(box);
    // A volume of 0.3 lights dots 1 to 3 (green 198) and leaves 4 to 10 unlit (green 255).
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(box->dots[n - 1]->fillColor().g, n <= 3 ? 198 : 255) << "dot " << n;
}

TEST_F(MainTest, ExitSavesUnlessTheDeveloperResetRan) {
    for (bool reset : {false, true}) {
        std::filesystem::remove_all(docs());
        MainFixture f("linux", docs());
        f.start();
        f.app.advanceMs(1600);
        // The start has already written a save. With that one deleted, a file found after the exit
        // must have been written by the exit.
        std::filesystem::remove(docs() + "/lm_game.tx3");
        f.g().resetGameData = reset;
        f.system("applicationExit");
        EXPECT_EQ(std::filesystem::exists(docs() + "/lm_game.tx3"), !reset) << "reset " << reset;
        EXPECT_FALSE(engine::audio::get().isChannelActive(2));
    }
}

} // namespace

TEST(RunGame, AHeadlessRunStartsSavesOnExitAndShutsDownCleanly) {
    namespace fs = std::filesystem;
    const testsupport::TempDir tmp;
    // The directory does not exist yet, so the run has to create it.
    const fs::path dir = fs::path(tmp.path()) / "docs";
    engine::LogQuiet quiet;
    // Past the logo's fade at 5 s, so every start-up step has run.
    EXPECT_EQ(game::runGame({"--headless", "--frames", "180", "--seed", "5", "--documents", dir.string()},
                            game::registerSubsystems),
              0);
    EXPECT_TRUE(fs::exists(dir / "lm_game.tx3"));
    EXPECT_TRUE(fs::exists(dir / "lm_game.tx3back"));
}
