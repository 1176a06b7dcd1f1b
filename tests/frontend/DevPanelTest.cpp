/*
 * Presses the developer buttons of the main menu with real taps and checks what they change in the
 * save record, the files on disk and the labels on the panel. A test starts the game with dev on,
 * which leaves it at the main menu, then presses a button by id and lets the clock run before it
 * looks. Alerts and the language picker stay open until the test answers them, so those tests have
 * a second step that triggers the effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/native/Alert.h"
#include "frontend/FrontEndFixture.h"
#include "frontend/l_loadMain_menu.h"
#include "shell/SaveRecords.h"
#include "shell/dev_set_language.h"
#include "shell/dmBitmapFont.h"

namespace {

using frontendtest::FrontEndTest;
namespace native = engine::native;

class DevPanel : public FrontEndTest {
protected:
    void SetUp() override { start({.dev = true}); }
    game::MainMenuFields& fields() { return g().mainMenu_dis->data<game::MainMenuFields>(); }
    void press(const char* id) {
        tap(id);
        // Lets the delayed action run, and keeps two presses in a row further apart than the 100
        // ms within which the menu drops a second tap.
        app().advanceMs(150);
    }
    bool fileThere(const char* name) { return std::filesystem::exists(docs() + "/" + name); }
};

// The reset takes the backup with the save, so that the next start cannot
// bring the old progress back from it, and quits without writing a new save.
TEST_F(DevPanel, ResetDeletesTheSaveAndItsBackupAndQuitsWithoutSaving) {
    // Written by hand, so that the check for a missing backup at the end has something to prove.
    writeFile(docs() + "/" + game::kSaveBackupName, "old progress");
    ASSERT_TRUE(fileThere(game::kSaveFileName));
    press("reset");
    ASSERT_EQ(native::pendingAlerts().size(), 1u);
    EXPECT_EQ(native::pendingAlerts()[0].title, "OMG!");
    // Answer 1 confirms the reset; answer 2 is the refusal.
    ASSERT_TRUE(native::answerAlert(1));
    app().advanceFrames(1);
    EXPECT_NE(std::find(screens().calls.begin(), screens().calls.end(), "resetAllAchievements"),
              screens().calls.end());
    // One frame and 400 ms make about 433 ms since the answer, still short of the 500 ms delay;
    // the next 200 ms cross it.
    app().advanceMs(400);
    EXPECT_TRUE(fileThere(game::kSaveFileName)) << "not before 500 ms";
    app().advanceMs(200);
    EXPECT_TRUE(g().resetGameData);
    app().advanceFrames(3);  // the exit event has come and gone
    EXPECT_FALSE(fileThere(game::kSaveFileName));
    EXPECT_FALSE(fileThere(game::kSaveBackupName));
}

TEST_F(DevPanel, NoWayKeepsEverything) {
    press("reset");
    ASSERT_TRUE(native::answerAlert(2));
    // Twice the reset's 500 ms delay, so a reset started by mistake would have run by now.
    app().advanceMs(1000);
    EXPECT_FALSE(g().resetGameData);
    EXPECT_TRUE(fileThere(game::kSaveFileName));
    EXPECT_TRUE(screens().calls.empty());
}

TEST_F(DevPanel, ExitSavesThenOpensTheQuitPopup) {
    // The start leaves a save behind, so it has to go first for its return to prove that exit
    // wrote one.
    std::filesystem::remove(docs() + "/" + game::kSaveFileName);
    rec().skill_points = 1234;
    press("exit");
    EXPECT_TRUE(fileThere(game::kSaveFileName));
    EXPECT_TRUE(fileThere(game::kSaveBackupName));
    EXPECT_TRUE(g().gameExit);
}

TEST_F(DevPanel, MaxSkillsAddsPointsEachTimeAndResetSkillsKeepsThem) {
    const double points = rec().skill_points.num();
    press("MaxSkills");
    press("MaxSkills");
    EXPECT_EQ(rec().skill_points.num(), points + 6000);
    // The points add up, 3000 a press, but the skills are set to 1000 and do not reach 2000.
    for (const auto* f : {&rec().skill_power, &rec().skill_speed, &rec().skill_time}) EXPECT_EQ(f->num(), 1000);
    press("resetskills");
    EXPECT_EQ(rec().skill_points.num(), points + 6000);
    for (const auto* f : {&rec().skill_power, &rec().skill_speed, &rec().skill_time}) EXPECT_EQ(f->num(), 0);
    EXPECT_EQ(std::count(screens().calls.begin(), screens().calls.end(), "updateStats"), 3);
}

TEST_F(DevPanel, TheLevelLockTogglesAndAsksForARestartWhenChanged) {
    press("unlockLevel");
    EXPECT_EQ(rec().levelLock.num(), 1);
    // A levelLock of 1 means unlocked, as the visible label shows.
    EXPECT_TRUE(fields().levelUnLock->isVisible);
    EXPECT_FALSE(fields().levelLock->isVisible);
    EXPECT_TRUE(fields().RESTART->isVisible);
    press("unlockLevel");
    EXPECT_EQ(rec().levelLock.num(), 0);
    EXPECT_FALSE(fields().RESTART->isVisible) << "back to the state it was built with";
}

TEST_F(DevPanel, TheEditorSwitchSetsTheNextLevelsMode) {
    press("edit");
    // The stored setting runs opposite to the switch: 0 goes with the editor on, 1 with it off.
    EXPECT_EQ(rec().edit_setting.num(), 0);
    EXPECT_TRUE(g().switches.LoadEditor);
    EXPECT_TRUE(fields().editON->isVisible);
    press("edit");
    EXPECT_EQ(rec().edit_setting.num(), 1);
    EXPECT_FALSE(g().switches.LoadEditor);
    EXPECT_TRUE(fields().editOFF->isVisible);
}

TEST_F(DevPanel, APickedLanguageShowsItsNameAndAsksForARestart) {
    press("setLang");
    auto picker = game::require<game::dev_set_language>();
    ASSERT_TRUE(picker->langTable);
    ASSERT_TRUE(picker->onPicked);
    // Called directly in place of choosing a row; the label takes the name passed here.
    picker->onPicked(2, "Spanish");
    auto* text = dynamic_cast<game::BitmapText*>(fields().lang_txt.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), "Spanish");
    EXPECT_TRUE(fields().RESTART->isVisible);
}

} // namespace
