/*
 * Checks the opening seconds of a level by driving a LevelRunner through scripted frames and
 * reading the state each start step leaves behind. Tests start a level, move level time to a point
 * before or after a step, then compare flags, alphas, timers or the log of faked calls. Since
 * steps are bound to level time, the moments chosen matter: about 800 ms for the rule check, 1160
 * for the capture, 1800 for running, 2800 for the dispatcher and 3900 for the first clock tick.
 * Switches, trace and log capture are set before the start so that they cover it.
 */
#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "level/LevelRunner.h"
#include "shell/Trace.h"
#include "shell/main.h"

namespace {

using leveltest::LevelRunner;

// One frame at 30 frames a second, about 33.3 ms. Tolerances are given in frames because a change
// can only be seen at a frame's end.
constexpr double kFrame = 1000.0 / 30;

// The time (level ms) at which pred first holds, stepping frame by frame.
double firstTime(LevelRunner& run, const std::function<bool()>& pred, double untilMs) {
    // The condition is tested before the step, so one that already holds returns the current time
    // without moving the level. untilMs is an absolute level time, not a duration.
    while (run.levelTime() < untilMs) {
        if (pred()) return run.levelTime();
        run.app.advanceFrames(1);
    }
    // A timeout gives -1, which lies far outside each expected range, so the caller's check fails
    // without a separate test.
    return -1;
}

// The searches share one run and each goes on from the frame where the last one stopped, so the
// statements must stay in the order of the timeline. A step that came too early would be found at
// once and reported with too late a time.
TEST(StartTimeline, StepsComeInTheirOrderWithinAFrame) {
    LevelRunner run;
    run.startPlayable();
    auto& g = run.g();
    auto hud = g.gameUI_dis;
    EXPECT_EQ(g.ground_dis->alpha, 0);
    // The rule check is switched on at the run-up.
    const double ruleCheck = firstTime(run, [&] { return run.runtime()->ruleCheckOn(); }, 5000);
    EXPECT_NEAR(ruleCheck, 800, kFrame);
    // The physics layer stays transparent until the capture, then fades in.
    const double captured = firstTime(run, [&] { return static_cast<bool>(g.newBackGround); }, 5000);
    EXPECT_NEAR(captured, 1160, 2 * kFrame);
    EXPECT_EQ(g.ground_dis->alpha, 0);
    // Two frames are enough for the old background and layer 5 to be gone and for the fade to have
    // left zero.
    run.app.advanceFrames(2);
    EXPECT_FALSE(g.bground_dis);
    EXPECT_FALSE(run.runtime()->getLayer(5));
    EXPECT_GT(g.ground_dis->alpha, 0);
    // Looks through the whole call log since the run began. A negative check therefore only says
    // something while the step is still to come, as at 1800 ms for the dispatcher.
    const auto logged = [&](const char* call) {
        const auto& calls = run.fakes.log.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    const double running = firstTime(run, [&] { return run.runtime()->getLevelStat(); }, 5000);
    EXPECT_NEAR(running, 1800, 2 * kFrame);
    EXPECT_TRUE(logged("slashLineMode on"));
    EXPECT_FALSE(logged("runtime_onCollision on"));
    // Running, but strokes and collisions only count after the delay.
    EXPECT_TRUE(game::level::rootFields()->onCollisionDelay);
    // The delay ends about 360 ms after the level runs (1800 to 2160). The allowance grows along
    // the timeline, here to 3 frames or 100 ms, since each chained step may be noticed a frame
    // late.
    const double counting = firstTime(run, [&] { return !game::level::rootFields()->onCollisionDelay; }, 5000);
    EXPECT_NEAR(counting, 2160, 3 * kFrame);
    const double dispatcher = firstTime(run, [&] { return logged("runtime_onCollision on"); }, 5000);
    EXPECT_NEAR(dispatcher, 2800, 3 * kFrame);
    const double hudUp = firstTime(run, [&] { return hud->alpha == 1; }, 5000);
    EXPECT_NEAR(hudUp, 3300, 4 * kFrame);
    // The clock's first tick comes about 600 ms after the HUD is fully up, so this search gets a
    // later limit than the others.
    const double tick = firstTime(run, [&] { return game::level::clockFields()->gTimer == 1; }, 6000);
    EXPECT_NEAR(tick, 3900, 4 * kFrame);
    EXPECT_EQ(run.state()["levelStarted"], "1");
}

// A score text held in the captured backdrop would show a "0" through the
// score and behind the result panel for the whole level.
TEST(StartTimeline, TheScoreTextStaysOutOfTheCapturedBackdrop) {
    LevelRunner run;
    run.startPlayable();
    auto& g = run.g();
    // The group sits in the game layer and is registered as the score board before the capture, so
    // the capture has something to hide.
    auto text = engine::display::newGroup(g.coreGame_dis);
    g.gameUI_dis->data<game::ScoreBoardFields>().score_board = text;
    // Being greater than 0 also rules out the -1 of a timeout; without the capture the visibility
    // checks below would mean nothing.
    ASSERT_GT(firstTime(run, [&] { return static_cast<bool>(g.newBackGround); }, 5000), 0);
    EXPECT_FALSE(text->isVisible);
    run.app.advanceFrames(2);
    EXPECT_TRUE(text->isVisible);
}

// The level name carries the position: ep_3_lvl_30 must give episode 3 and level 30. The slider
// value 2 is expected twice, in the episode's own field and in the one for the last episode.
TEST(StartTimeline, MenuPositionIsWrittenToTheSaveRecord) {
    LevelRunner run;
    run.startPlayable("ep_3_lvl_30");
    const auto& r = run.g().g_saveData[1];
    EXPECT_EQ(r.last_ep.num(), 3);
    EXPECT_EQ(r.last_complete.num(), 30);
    EXPECT_EQ(r.lastSlider_ep_3.num(), 2);
    EXPECT_EQ(r.last_ep_slider.num(), 2);
}

// The total grows in three stages, each read shortly after its step: 10 + 20 = 30 for the stones
// at 700 ms, 1030 after the run-up has added 1000, and 1035 once the wisp's 5 has come in by 2900
// ms.
TEST(StartTimeline, PointsGrowAtTheWiringTheRunUpAndTheClock) {
    LevelRunner run;
    run.startPlayable();
    using game::leveldata::LevelValue;
    const auto valued = [](double v) {
        return [v](game::leveldata::LevelObject& f) { f.myValue = LevelValue::number(v); };
    };
    run.addObject("stone", 200, 100, engine::physics::BodyType::Static, valued(10));
    run.addObject("stone", 220, 100, engine::physics::BodyType::Static, valued(20));
    auto wisp = run.addObject("wisp_blue", 260, 100, engine::physics::BodyType::Static, valued(5));
    // The callback given to addObject only reaches the LevelObject fields, so the colour is set on
    // the finished object, before time moves on to the wiring.
    wisp->data<game::level::SpawnKind>().color = "blue";
    run.advanceToLevelTime(700);
    EXPECT_EQ(game::level::displayFields()->lvlPointValue, 30);
    run.advanceToLevelTime(900);
    EXPECT_EQ(game::level::displayFields()->lvlPointValue, 1030);
    run.advanceToLevelTime(2900);
    EXPECT_EQ(game::level::displayFields()->lvlPointValue, 1035);
}

TEST(StartTimeline, ALevelWithoutFileOrCameraGoesBackToTheGrid) {
    // One case has no file at all; the other has a readable file whose only object is a static
    // stone, so loading gets as far as looking for a camera.
    const struct {
        const char* name;
        bool writeFile;
        const char* line;
    } cases[] = {// Episode 4 never ships, so no shipped file stands in for the missing one.
                 {"ep_4_lvl_4", false, "level ep_4_lvl_4 file NOT found"},
                 {"ep_1_lvl_5", true, "level ep_1_lvl_5 has no camera"}};
    for (const auto& c : cases) {
        LevelRunner run;
        // Must exist before startLevel, or lines logged during the start could be missed.
        engine::LogCapture log;
        if (c.writeFile)
            run.writeLevel(c.name, leveltest::lines({leveltest::line({{"name", "stone"}, {"objType", "static"}})}));
        run.startLevel(c.name);
        run.app.advanceMs(200);
        EXPECT_TRUE(log.contains(c.line)) << c.name;
        // The reason is logged within 200 ms, while the return to the menu is given 800 ms in all.
        // By then no level may be current.
        run.app.advanceMs(600);
        const auto& calls = run.fakes.log.calls;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "loadMenuONE"), calls.end()) << c.name;
        EXPECT_FALSE(game::level::current()) << c.name;
    }
}

// Level time keeps counting while the level is paused, which is why the test can go on to 6000 ms,
// well past the normal first tick at 3900, and still expect a clock of 0. After tut_resume, 1200
// ms leave room for one tick but not for two.
TEST(StartTimeline, TutorialLevelsArePausedAtTheirStartWithTheClockHeld) {
    for (const char* name : {"ep_1_lvl_1", "ep_1_lvl_7", "ep_2_lvl_1"}) {
        LevelRunner run;
        run.startPlayable(name);
        run.advanceToLevelTime(2900);
        EXPECT_TRUE(run.runtime()->isLevelPaused()) << name;
        EXPECT_FALSE(run.g().gameUI_dis->isVisible) << name;
        run.advanceToLevelTime(6000);
        EXPECT_EQ(game::level::clockFields()->gTimer, 0) << name;
        run.runtime()->tut_resume();
        run.app.advanceMs(1200);
        EXPECT_EQ(game::level::clockFields()->gTimer, 1) << name;
    }
    // A fresh run, because the loop's runs have gone past the moment of interest: at 2900 ms
    // createSlashUI must be the last call made.
    LevelRunner run;
    run.startPlayable("ep_1_lvl_1");
    run.advanceToLevelTime(2900);
    EXPECT_EQ(run.fakes.log.calls.back(), "createSlashUI");
}

// The pause falls at 1000 ms, before the level runs. The start steps still go through, so the
// level counts as running, but the clock waits for the resume and ticks once in the 1150 ms after
// it.
TEST(StartTimeline, APauseDuringTheStartHoldsTheClock) {
    LevelRunner run;
    run.startPlayable();
    run.advanceToLevelTime(1000);
    run.runtime()->levelPause(false);
    run.advanceToLevelTime(6000);
    EXPECT_EQ(game::level::clockFields()->gTimer, 0);
    EXPECT_TRUE(run.runtime()->getLevelStat());
    run.runtime()->levelResume();
    run.app.advanceMs(1150);
    EXPECT_EQ(game::level::clockFields()->gTimer, 1);
}

TEST(StartTimeline, JointSoundsRunOnlyWithHighResolutionArt) {
    for (bool highRes : {true, false}) {
        LevelRunner run("linux", highRes);
        run.startPlayable();
        run.advanceToLevelTime(2900);
        EXPECT_EQ(game::level::rootFields()->jointTimer.isValid(), highRes);
    }
}

// The capture comes at about 1160 ms, so 1300 is late enough to look for its file. Of the two
// profiles only linux is expected to write it.
TEST(StartTimeline, TheCapturedBackgroundIsWrittenWhereASuspensionPausesTheLevel) {
    for (const char* profile : {"linux", "ios"}) {
        LevelRunner run(profile);
        const auto path = engine::files::pathFor(game::main::kBackground, engine::files::Dir::Temporary);
        ASSERT_TRUE(path);
        // Removes what an earlier run may have left, since a stale file would look like a fresh
        // capture. The removal at the end keeps this pass from touching the next one.
        engine::files::remove(*path);
        run.startPlayable();
        run.advanceToLevelTime(1300);
        EXPECT_EQ(engine::files::exists(*path), std::string(profile) == "linux") << profile;
        engine::files::remove(*path);
    }
}

TEST(StartTimeline, TheEditorBranchStartsNoTimersOfPlay) {
    LevelRunner run;
    // Set before the start, because the branch is chosen while the level is being started.
    run.g().switches.LoadEditor = true;
    run.startPlayable();
    run.app.advanceMs(4000);
    EXPECT_EQ(game::tnt()->timerCount(), 0u);
    EXPECT_FALSE(run.runtime()->ruleCheckOn());
    // findData is asked first, so the check passes both when the ground has no such fields and
    // when they are there with an empty TOPBORDER.
    EXPECT_FALSE(run.g().ground_dis->findData<game::level::GroundFields>() &&
                 run.g().ground_dis->data<game::level::GroundFields>().TOPBORDER);
    EXPECT_TRUE(run.runtime()->getLayer(8));
}

TEST(StartTimeline, BorderSensorsSurroundTheCameraView) {
    LevelRunner run;
    run.startPlayable();
    run.advanceToLevelTime(300);
    std::vector<std::string> ids;
    // The ids are gathered in child order, so the comparison also fixes the order of creation and
    // would fail on a fifth sensor.
    for (const auto& child : run.g().ground_dis->children())
        if (child->name == "ghostKiller") ids.push_back(child->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"top", "bottom", "left", "right"}));
    EXPECT_TRUE(run.g().ground_dis->data<game::level::GroundFields>().TOPBORDER);
}

// A pending step of a level that has been dropped does nothing.
TEST(StartTimeline, ADroppedLevelsStepsDoNothing) {
    LevelRunner run;
    run.startPlayable();
    run.advanceToLevelTime(500);
    // Dropped at 500 ms, ahead of the rule check at 800 and the running flag at 1800, so both
    // steps are still pending when the level goes.
    run.runtime()->nilLVL();
    run.advanceToLevelTime(3000);
    EXPECT_FALSE(run.runtime()->ruleCheckOn());
    EXPECT_FALSE(run.runtime()->getLevelStat());
}

} // namespace

namespace {

TEST(LevelTrace, TheLevelsEventsAndItsScreenCommandsAreTraced) {
    LevelRunner run;
    game::require<game::Trace>()->turnOn();
    run.startLevel("ep_4_lvl_9");  // no such file: the level goes back to the grid
    run.app.advanceMs(300);
    std::vector<std::string> lines;
    // Kind and text are joined so that one comparison covers content, order and the absence of
    // further lines.
    for (const auto& l : game::require<game::Trace>()->lines()) lines.push_back(l.kind + " " + l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"level new ep_4_lvl_9", "screen GameToLevel"}));
}

} // namespace

namespace {

TEST(LevelRunnerInput, TapObjectTapsTheCentreOfWhatCanBeHit) {
    LevelRunner run;
    run.startPlayable();
    run.advanceToLevelTime(3400);  // the HUD is up
    auto replay = game::level::hudFields()->REPLAY;
    int taps = 0;
    // The listener checks where the tap lands as well as that it arrives; the count then shows it
    // came exactly once.
    replay->addEventListener("tap", engine::makeListener([&](engine::Event& e) {
        EXPECT_NEAR(e.x, 455, 1);
        ++taps;
        return true;
    }));
    EXPECT_TRUE(run.tapObject("replay"));
    EXPECT_EQ(taps, 1);
}

} // namespace

namespace {

TEST(LevelRunnerStart, TheSwitchsNextLevelStartsTheLevelItNames) {
    LevelRunner run;
    run.writeLevel("ep_1_lvl_1", leveltest::playableLevel());
    ASSERT_TRUE(run.startThroughSwitch("ep_1_lvl_1"));
    EXPECT_EQ(run.g().curLevel, "ep_1_lvl_1");
    EXPECT_EQ(run.state()["levelName"], "ep_1_lvl_1");
    // Level time starts with the level itself, not with the switch. The 40 ms allow for one frame
    // of 33.3 ms.
    EXPECT_NEAR(run.levelTime(), 0, 40);
    run.advanceToLevelTime(2000);
    EXPECT_EQ(run.state()["levelRunning"], "1");
}

} // namespace

namespace {

TEST(StartTimeline, TheScreenshotSwitchSavesTheLevelPictureToTheDocuments) {
    // The off case runs first, so a picture written by the on case cannot be there to make it
    // fail.
    for (bool on : {false, true}) {
        LevelRunner run;
        run.g().switches.screenshot = on;
        run.startPlayable("ep_2_lvl_3");
        run.advanceToLevelTime(1200);
        const auto path = engine::files::pathFor("screen_ep_2_lvl_3.png", engine::files::Dir::Documents);
        ASSERT_TRUE(path);
        EXPECT_EQ(engine::files::exists(*path), on);
    }
}

} // namespace
