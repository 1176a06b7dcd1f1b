/*
 * Presses level buttons by id on a fresh RouterRun per scenario and checks what the router
 * changes: the GUI mode, the pause state, the recorded resets and the current or next level. The
 * run's app clock is advanced by hand, so the tests can tap again while a panel or icon is still
 * moving and then once it has settled. Tests of the end panels first build a panel group and set
 * GUI_MODE, because the tap is judged by that state. Two tests call the level-name and skill-gate
 * rules directly.
 */
#include <gtest/gtest.h>

#include "level/ButtonRouter.h"
#include "level/RouterRun.h"

namespace {

using game::level::displayFields;
using game::level::hudFields;
using game::level::rootFields;
using leveltest::RouterRun;

TEST(ButtonRouter, SecondTapOfADoubleTapOnlyClicks) {
    RouterRun run;
    run.play();
    // The last argument is the tap count: with 2 the panel stays shut and the mode stays empty.
    run.press(hudFields()->GEAR, "pause_in", 2);
    EXPECT_EQ(run.popGear(), 0);
    EXPECT_EQ(run.mode(), "");
    run.press(hudFields()->GEAR, "no_such_id");
    EXPECT_EQ(run.mode(), "");
}

TEST(ButtonRouter, GearOpensIgnoresTapsWhileMovingAndCloses) {
    RouterRun run;
    run.play();
    run.gear();
    EXPECT_EQ(run.popGear(), 1);
    EXPECT_EQ(run.mode(), "paused");
    EXPECT_TRUE(run.runtime()->isLevelPaused());
    run.app.advanceMs(100);
    // Only 100 ms have passed since the opening tap, so this one must not close the panel.
    run.gear();  // still resizing
    EXPECT_EQ(run.popGear(), 1);
    // That makes 350 ms since the opening, enough for the last of the five items to show.
    run.app.advanceMs(250);
    for (auto& item : hudFields()->GEAROBJECTS) EXPECT_TRUE(item->isVisible);
    run.gear();
    EXPECT_EQ(run.popGear(), 0);
    EXPECT_EQ(run.mode(), "");
    EXPECT_FALSE(run.runtime()->isLevelPaused());
    EXPECT_TRUE(run.runtime()->getLevelStat());
    // The mode and the pause end with the tap itself, while the panel and its items need this time
    // to disappear.
    run.app.advanceMs(400);
    EXPECT_FALSE(hudFields()->myRec->isVisible);
    for (auto& item : hudFields()->GEAROBJECTS) EXPECT_FALSE(item->isVisible);
}

TEST(ButtonRouter, ReopenWithinTheCloseStepStaysOpen) {
    RouterRun run;
    run.play();
    run.gear();
    run.app.advanceMs(250);
    run.gear();
    run.app.advanceMs(250);
    // This tap comes 250 ms into the close, before its final hiding step. That step must not act
    // on the reopened panel, so after 400 ms more everything is still shown.
    run.gear();
    run.app.advanceMs(400);
    EXPECT_EQ(run.mode(), "paused");
    EXPECT_TRUE(hudFields()->myRec->isVisible);
    for (auto& item : hudFields()->GEAROBJECTS) EXPECT_TRUE(item->isVisible);
}

TEST(ButtonRouter, GearDoesNothingUnlessTheLevelIsPlayed) {
    // Each row puts a run into a state in which the level is not being played, and the gear must
    // leave that state as it is.
    const std::pair<const char*, std::function<void(RouterRun&)>> cases[] = {
        {"starting", [](RouterRun& r) { r.startPlayable(); r.addPanel(); }},
        {"replaying", [](RouterRun& r) { r.play(); r.replayingNow = true; }},
        {"lost", [](RouterRun& r) { r.play(); r.runtime()->state().levelRunning = false;
                                    displayFields()->GUI_MODE = "lostlevel"; }},
        {"won", [](RouterRun& r) { r.play(); displayFields()->levelWon = true; }},
    };
    for (const auto& [name, setUp] : cases) {
        RouterRun run;
        setUp(run);
        // The rows differ in mode and may differ in pause state, so both are read after the setup
        // and compared with themselves, not with fixed values.
        const bool wasPaused = run.runtime()->isLevelPaused();
        const std::string before = run.mode();
        run.gear();
        EXPECT_EQ(run.popGear(), 0) << name;
        EXPECT_EQ(run.mode(), before) << name;
        EXPECT_EQ(run.runtime()->isLevelPaused(), wasPaused) << name;
    }
}

// Level 30 leads to level 1 of the next episode, except in episode 3, where it leads to the
// credits. A name without a following level, or with an episode that is no number, gives an empty
// string.
TEST(ButtonRouter, NextLevelNamesRollOverAfterLevelThirty) {
    const std::pair<const char*, const char*> cases[] = {
        {"ep_1_lvl_5", "ep_1_lvl_6"},   {"ep_1_lvl_30", "ep_2_lvl_1"}, {"ep_2_lvl_30", "ep_3_lvl_1"},
        {"ep_3_lvl_30", "credits"},     {"credits", ""},               {"ep_x_lvl_2", ""},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(game::level::nextLevelName(from), to) << from;
}

TEST(ButtonRouter, SkillGateNeedsTenPointsAndOneSkillBelowTheTop) {
    struct Case {
        double points, time, power, speed, bombs;
        bool open;
    };
    // Each open row has one skill at 999, just below the top of 1000. Bombs are 0 in the closed
    // rows as well, so a low bomb skill does not open the gate. With 9 points even three skills at
    // 0 keep it shut.
    const Case cases[] = {
        {10, 999, 1000, 1000, 0, true},   {10, 1000, 999, 1000, 0, true}, {10, 1000, 1000, 999, 0, true},
        {9, 0, 0, 0, 0, false},           {10, 1000, 1000, 1000, 0, false},
    };
    for (const Case& c : cases) {
        RouterRun run;
        auto& s = run.g().g_saveData[1];
        s.skill_points = c.points;
        s.skill_time = c.time;
        s.skill_power = c.power;
        s.skill_speed = c.speed;
        s.skill_bombs = c.bombs;
        EXPECT_EQ(game::level::skillGateOpen(), c.open) << c.points << " " << c.time << c.power << c.speed;
    }
}

// A level-complete panel with its next button, as the result panel builds it.
engine::ObjRef<> winPanel(RouterRun& run) {
    run.g().gameWin_dis = engine::display::newGroup();
    run.g().gameWin_dis->name = "gameWin_dis";
    auto button = engine::display::newRect(200, 200, 40, 40, run.g().gameWin_dis);
    // The panel alone is not enough: the won flag and the mode put the level into the state in
    // which the result panel is up.
    displayFields()->levelWon = true;
    displayFields()->GUI_MODE = "wonlevel";
    return button;
}

TEST(ButtonRouter, NextLevelWithoutTheGateSwitchesAfterTheSlide) {
    RouterRun run;
    // One point short of the gate's ten, so the tap leads straight to the next level without the
    // skill screen.
    run.g().g_saveData[1].skill_points = 9;
    run.play("ep_1_lvl_5");
    auto next = winPanel(run);
    run.writeLevel("ep_1_lvl_6", leveltest::playableLevel());
    // Cleared so that a time found later comes from the tap and not from the start of ep_1_lvl_5.
    run.g().levelNewAt.reset();
    const double tapped = run.app.now();
    run.press(next, "com_nextLvl");
    run.press(next, "com_nextLvl");  // blocked by the panel's busy mark
    run.app.advanceMs(1000);
    // At 1000 ms the slide still holds the switch back; the earliest time accepted below is 1100
    // ms after the tap.
    EXPECT_FALSE(run.g().levelNewAt.has_value());
    ASSERT_TRUE(run.runUntil([&] { return run.g().levelNewAt.has_value(); }, 3000));
    EXPECT_GE(run.app.now() - tapped, 1100);
    EXPECT_EQ(run.g().curLevel, "ep_1_lvl_6");
}

TEST(ButtonRouter, NextLevelThroughTheSkillScreenOrToTheCredits) {
    {
        RouterRun run;
        // Ten points open the gate. The tap then just notes the next level, here the rolled-over
        // ep_2_lvl_1, for the skill screen to use.
        run.g().g_saveData[1].skill_points = 10;
        run.play("ep_1_lvl_30");
        run.press(winPanel(run), "com_nextLvl");
        EXPECT_EQ(run.g().nextLevel.value_or(""), "ep_2_lvl_1");
    }
    // After the last level the credits come whether the gate is shut (9) or open (10).
    for (double points : {9.0, 10.0}) {
        RouterRun run;
        run.g().g_saveData[1].skill_points = points;
        run.play("ep_3_lvl_30");
        run.press(winPanel(run), "com_nextLvl");
        run.app.advanceMs(2000);
        EXPECT_EQ(run.mode(), "credits_ingame") << points;
        const auto& calls = run.fakes.log.calls;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "credits createUI inGame"), calls.end()) << points;
    }
}

// Between levels the skill screen leads on: its next-level group shows and
// its back group goes, or the player would be left on a won level.
TEST(ButtonRouter, NextLevelThroughTheSkillScreenShowsItsNextButton) {
    RouterRun run;
    run.g().g_saveData[1].skill_points = 10;
    run.play("ep_1_lvl_5");
    run.g().gameSkill_dis = engine::display::newGroup();
    auto& skills = run.g().gameSkill_dis->data<game::SkillScreenFields>();
    skills.NLEVELGRP = engine::display::newGroup(run.g().gameSkill_dis);
    skills.BKBUTGRP = engine::display::newGroup(run.g().gameSkill_dis);
    // Hidden beforehand, while the back group starts visible, so both checks at the end see a real
    // change.
    skills.NLEVELGRP->isVisible = false;
    run.press(winPanel(run), "com_nextLvl");
    EXPECT_EQ(run.g().nextLevel.value_or(""), "ep_1_lvl_6");
    EXPECT_TRUE(skills.NLEVELGRP->isVisible);
    EXPECT_FALSE(skills.BKBUTGRP->isVisible);
}

TEST(ButtonRouter, NextLevelWithoutAPanelDoesNothing) {
    RouterRun run;
    run.play();
    // The event is made by hand and sent straight to the level's tap handler, on a button that
    // lies in no result panel. The wait of 2000 ms is longer than the slide, so a late switch
    // would be noticed.
    engine::Event e = game::FakeTap(hudFields()->REPLAY, "com_nextLvl");
    run.runtime()->LevelGUItap(e);
    run.app.advanceMs(2000);
    EXPECT_EQ(run.g().curLevel, "ep_1_lvl_2");
}

TEST(ButtonRouter, ComReplayFromTheFailedPanelStartsOneReplay) {
    RouterRun run;
    run.play();
    run.g().gameLost_dis = engine::display::newGroup();
    run.g().gameLost_dis->name = "gameLost_dis";
    auto button = engine::display::newRect(200, 200, 40, 40, run.g().gameLost_dis);
    displayFields()->GUI_MODE = "lostlevel";
    const double tapped = run.app.now();
    run.press(button, "com_replay");
    run.app.advanceMs(100);
    // The first tap's reset is due about 500 ms after it, so this second tap falls into the wait
    // and must not add another.
    run.press(button, "com_replay");
    run.app.advanceMs(1000);
    // A fatal check, because the next line indexes the first reset.
    ASSERT_EQ(run.resets.size(), 1u);
    EXPECT_NEAR(run.resets[0] - tapped, 500, 70);
    EXPECT_FALSE(run.g().gameLost_dis);
    EXPECT_EQ(run.mode(), "");
}

TEST(ButtonRouter, ComReplayFromTheCompletePanelWaitsForItsSlide) {
    RouterRun run;
    run.play();
    auto button = winPanel(run);
    const double tapped = run.app.now();
    run.press(button, "com_replay");
    run.press(button, "com_replay");
    run.app.advanceMs(1000);
    ASSERT_EQ(run.resets.size(), 1u);
    // The complete panel takes about 100 ms longer than the failed one: 600 ms from the tap
    // against 500.
    EXPECT_NEAR(run.resets[0] - tapped, 600, 70);
    EXPECT_FALSE(run.g().gameWin_dis);
}

TEST(ButtonRouter, HudReplayWithoutACatcherAndNotWhileTheBombFalls) {
    RouterRun run;
    run.play();
    // While this flag is set, the tap must reset nothing and show the replayStop mark instead,
    // which is gone again within 300 ms.
    run.g().gameUI_dis->data<game::LevelClockFields>().bombMoving = true;
    run.press(hudFields()->REPLAY, "replay");
    EXPECT_TRUE(run.resets.empty());
    EXPECT_TRUE(hudFields()->replayStop->isVisible);
    run.app.advanceMs(300);
    EXPECT_FALSE(hudFields()->replayStop->isVisible);
    run.g().gameUI_dis->data<game::LevelClockFields>().bombMoving = false;
    run.press(hudFields()->REPLAY, "replay");
    run.press(hudFields()->REPLAY, "replay");  // the arrow still turns
    // The reset is recorded without any time being advanced, unlike the replays from the end
    // panels.
    EXPECT_EQ(run.resets.size(), 1u);
}

TEST(ButtonRouter, SoundAndMusicSwitchOnlyWithThePanelOpen) {
    RouterRun run;
    run.play();
    auto button = engine::display::newRect(0, 0, 10, 10, hudFields()->slider_left);
    auto& s = run.g().g_saveData[1];
    s.sound_setting = 0;
    s.music_setting = 0;
    // The gear panel is still closed, so the setting must stay 0.
    run.press(button, "sound");
    EXPECT_EQ(s.sound_setting.num(), 0);
    run.gear();
    run.press(button, "sound");
    run.press(button, "sound");  // the bounce still runs
    // If the second press had counted, the setting would be back at 0.
    EXPECT_EQ(s.sound_setting.num(), 1);
    // Lets the bounce end; until then further presses are ignored.
    run.app.advanceMs(500);
    EXPECT_NEAR(hudFields()->offObj->alpha, 1, 1e-9);
    run.press(button, "sound");
    EXPECT_EQ(s.sound_setting.num(), 0);
    run.app.advanceMs(500);
    run.press(button, "music");
    EXPECT_EQ(s.music_setting.num(), 1);
    run.app.advanceMs(600);
    run.press(button, "music");
    EXPECT_EQ(s.music_setting.num(), 0);
}

TEST(ButtonRouter, LevelMenuAndNumLeaveForTheLevelGrid) {
    // Both ids are pressed on the same control, so it is the id that decides. Once the level has
    // been left, there is no current one.
    for (const char* id : {"num", "com_lvlmenu"}) {
        RouterRun run;
        run.play();
        run.press(hudFields()->GEAR, id);
        run.app.advanceMs(2000);
        EXPECT_FALSE(game::level::current()) << id;
    }
}

} // namespace
