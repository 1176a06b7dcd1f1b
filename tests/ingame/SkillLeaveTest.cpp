// Confirming, leaving the skill screen by its mode, and the back key on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"

#include "ingame/SkillFixture.h"
#include "ingame/SkillStaging.h"

namespace {

using ingametest::SkillGame;

// The tests let a frame pass between a tap and the next input, because a press in the same frame
// as a tap is dropped by focus.
class SkillLeave : public SkillGame {};

// Each step adds 10 to a skill and costs 10 points. Power and speed go from 990 to 1000 and are
// reported; time only reaches 990 and is not. The three steps leave 40 - 30 = 10 points, just
// enough for the later step that brings time to the top.
TEST_F(SkillLeave, AConfirmAtTheTopReportsEachSkillOnce) {
    setSkills(40, 990, 990, 980);
    showMenuScreen();
    for (const char* id : {"power", "speed", "time"}) {
        tap(id);
        app().advanceFrames(1);
    }
    back();  // "exit" with steps staged confirms them
    EXPECT_EQ(save().skill_power.num(), 1000);
    EXPECT_EQ(save().skill_points.num(), 10);
    EXPECT_EQ(reports(), (std::vector<std::string>{"unlockAchie Shaman 100", "unlockAchie Swiftness 100"}));
    EXPECT_EQ(g().ep_["1"][1].Achievements_20.num(), 1);
    EXPECT_EQ(g().ep_["1"][1].Achievements_22.num(), 0);
    // A later confirm with power still at the top reports nothing for it.
    app().advanceMs(1100);
    // The confirm slid the screen away and changed the back key, so both are put back before the
    // controls can be tapped again.
    showMenuScreen();
    tap("time");
    app().advanceFrames(1);
    back();
    // The recorded calls pile up over both confirms, so the first two entries are the old ones and
    // only TimeKeeper is new.
    EXPECT_EQ(reports(), (std::vector<std::string>{"unlockAchie Shaman 100", "unlockAchie Swiftness 100",
                                                   "unlockAchie TimeKeeper 100"}));
}

TEST_F(SkillLeave, TheScreenNeverWritesTheFile) {
    setSkills(100);
    showMenuScreen();
    const auto file = docs() + "/" + game::kSaveFileName;
    // A missing file counts as the default time, so creating the file would show up as well as
    // rewriting it.
    const auto before = std::filesystem::exists(file) ? std::filesystem::last_write_time(file)
                                                      : std::filesystem::file_time_type{};
    tap("power");
    app().advanceFrames(1);
    back();
    app().advanceMs(1100);
    const auto after = std::filesystem::exists(file) ? std::filesystem::last_write_time(file)
                                                     : std::filesystem::file_time_type{};
    EXPECT_EQ(before, after);
    // Shows that the confirm did take place: the step is in the save record in memory although the
    // file was not touched.
    EXPECT_EQ(save().skill_power.num(), 10);
}

TEST_F(SkillLeave, MainMenuConfirmKeepsTheBackKeyIdleForASecondThenTheQuitPopup) {
    setSkills(100);
    showMenuScreen();
    tap("bomb");
    app().advanceFrames(1);
    back();
    EXPECT_TRUE(g().BackTween);
    EXPECT_EQ(g().BackButton, "");
    EXPECT_TRUE(g().gameSkill_dis->tween) << "the slide is busy";
    EXPECT_TRUE(screen().MENUARROW->isVisible);
    app().advanceMs(650);
    EXPECT_DOUBLE_EQ(g().gameSkill_dis->x, screen().Orgin);
    EXPECT_DOUBLE_EQ(g().mainMenu_dis->x, 0);
    EXPECT_FALSE(g().gameSkill_dis->tween);
    // About 650 ms after the confirm the slide is over but the back key is still empty, so this
    // press must do nothing. The next 400 ms pass the 1000 ms mark, and the key then belongs to
    // the main menu.
    back();
    EXPECT_FALSE(g().gameExit) << "idle for 1000 ms";
    app().advanceMs(400);
    EXPECT_EQ(g().BackButton, "main");
    back();
    EXPECT_TRUE(g().gameExit) << "the quit pop-up";
}

TEST_F(SkillLeave, MainMenuPlainExitSlidesAwayBeyondTheEdge) {
    setSkills(100);
    showMenuScreen();
    g().isSkills = true;  // left over from a level
    tap("exit");
    EXPECT_FALSE(g().isSkills);
    app().advanceMs(700);
    // A plain exit ends 20 beyond the stage width of 480, unlike a confirm, which brings the
    // screen to Orgin.
    EXPECT_DOUBLE_EQ(g().gameSkill_dis->x, -(480 + 20));
    app().advanceMs(400);
    EXPECT_EQ(g().BackButton, "main");
    EXPECT_FALSE(g().BackTween);
}

TEST_F(SkillLeave, DiscardAfterAConfirmChangesNothing) {
    setSkills(100);
    enterLevel();
    openInLevel(false);
    tap("power");
    app().advanceFrames(1);
    back();  // confirms and closes into the level
    app().advanceMs(100);
    // This is a copy, not a reference, so the last check compares the save with its state before
    // the second visit. Power is 10 by then; the second step would make it 20, and the reset has
    // to bring the staging back to 10.
    const auto saved = save();
    openInLevel(false);
    tap("power");
    app().advanceFrames(1);
    tap("reset");
    app().advanceFrames(1);
    EXPECT_EQ(skill()->staging(), game::stagingFrom(save()));
    EXPECT_EQ(skill()->staging().track[0], 10);
    EXPECT_EQ(save(), saved);
}

// The 110 points pay for both the bomb and the power step. Confirming writes the new bomb count to
// the save and to the HUD's text, and closing gives the mode and the back key back to the paused
// level.
TEST_F(SkillLeave, InALevelExitClosesIntoThePausedLevel) {
    setSkills(110, 0, 0, 0, 3);
    enterLevel();
    openInLevel(false);
    EXPECT_EQ(guiMode(), "avatar");
    tap("bomb");
    app().advanceFrames(1);
    tap("power");
    app().advanceFrames(1);
    back();
    app().advanceMs(100);
    EXPECT_FALSE(g().gameSkill_dis);
    EXPECT_EQ(guiMode(), "paused");
    EXPECT_EQ(g().BackButton, "game_a");
    EXPECT_FALSE(g().BackTween);
    EXPECT_TRUE(g().gameUI_dis->isVisible);
    EXPECT_EQ(g().gameUI_dis->alpha, 1);
    EXPECT_EQ(save().skill_bombs.num(), 4);
    auto bombText = game::control(g().gameUI_dis, &game::LevelHudFields::bombText);
    EXPECT_EQ(text(bombText), "4");
    // The spirit bar is refreshed because power was among the confirmed steps; a confirm of speed
    // alone makes no such call.
    EXPECT_EQ(f().screens.calls, (std::vector<std::string>{"refreshSpiritBar"}));
    EXPECT_TRUE(f().screens.taps.empty()) << "the slide-out stays open";
}

TEST_F(SkillLeave, InALevelAConfirmWithoutPowerLeavesTheSpiritBar) {
    setSkills(100);
    enterLevel();
    openInLevel(false);
    tap("speed");
    app().advanceFrames(1);
    back();
    app().advanceMs(100);
    EXPECT_EQ(save().skill_speed.num(), 10);
    EXPECT_EQ(f().screens.calls, std::vector<std::string>{});
}

// The screen as the result panel's next button opens it, where leaving goes on to the next level
// instead of back into the paused one.
class SkillNextLevel : public SkillGame {
protected:
    void open(long points) {
        setSkills(points);
        enterLevel();
        // Replaces the "paused" set by enterLevel, and has to come before the screen opens, which
        // then changes the mode to "avatar_nextlevel".
        g().level_display->data<game::LevelDisplayFields>().GUI_MODE = "wonlevel";
        openInLevel(true);
    }
    // Clearing the stage is taken as the sign that the game moved on. The calls are not emptied
    // within a test, so once this is true it stays true.
    bool ledOn() {
        for (const auto& c : f().screens.calls)
            if (c == "cleanStage") return true;
        return false;
    }
};

TEST_F(SkillNextLevel, TheBackKeyConfirmsAndLeadsOn) {
    open(100);
    EXPECT_EQ(guiMode(), "avatar_nextlevel");
    EXPECT_TRUE(g().isSkills);
    tap("power");
    app().advanceFrames(1);
    EXPECT_TRUE(screen().CHECK->isVisible);
    back();
    EXPECT_FALSE(g().isSkills);
    EXPECT_EQ(save().skill_power.num(), 10);
    app().advanceMs(50);
    EXPECT_TRUE(ledOn());
}

TEST_F(SkillNextLevel, AnExitAfterADroppedPressStillLeadsOn) {
    open(100);
    tap("power");
    // The press in the same frame as the buy is dropped by focus, but still
    // clears isSkills; the next one is an "exit".
    f().key("back");
    // The dropped press left the step staged and the level in place but did clear isSkills. The
    // second press must therefore confirm and lead on without that flag.
    EXPECT_FALSE(g().isSkills);
    EXPECT_FALSE(ledOn());
    app().advanceFrames(1);
    back();
    app().advanceMs(50);
    EXPECT_TRUE(ledOn()) << "not stranded in the won level";
    EXPECT_EQ(save().skill_power.num(), 10);
    EXPECT_NE(guiMode(), "paused");
}

// Closing a pop-up leaves the mode at "avatar", the same as in a paused level, so the mode no
// longer tells the two apart. The level's levelWon still does, and the second press leads on.
TEST_F(SkillNextLevel, AfterAPopupTheBackKeyStillLeadsOnByTheWin) {
    open(100);
    tap("infospeed");
    app().advanceFrames(1);
    back();
    EXPECT_EQ(guiMode(), "avatar");
    EXPECT_EQ(g().BackButton, "game_a");
    EXPECT_FALSE(ledOn());
    back();
    EXPECT_TRUE(ledOn());
}

// The missing target has to be noticed before the stage is cleared, or the player would be left
// with neither level.
TEST_F(SkillNextLevel, WithoutANextLevelNothingIsTornDown) {
    open(100);
    g().nextLevel.reset();
    engine::LogCapture log;
    tap("nextLevel");
    EXPECT_FALSE(ledOn());
    EXPECT_TRUE(log.contains("no next level"));
}

TEST_F(SkillNextLevel, ATapOnTheNextButtonClearsIsSkills) {
    open(100);
    tap("nextLevel");
    EXPECT_FALSE(g().isSkills) << "a later back press on the menu's screen acts as exit";
    EXPECT_TRUE(ledOn());
}

} // namespace
