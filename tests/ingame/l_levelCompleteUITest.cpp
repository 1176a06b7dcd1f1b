/*
 * Drives the won-level panel in a running level and checks what its score tally shows, and when. A
 * test sets up the record, gems or spirit flag, calls win() with a score, then usually
 * showPanel(), which sends the event and notes in t0 when the tally begins. advanceToManager()
 * moves the clock to a number of seconds after t0, where the panel's objects are read. Some tests
 * call createUI() and tallyPoints() directly, to look at lc()->result() without the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "ingame/InLevelFixture.h"
#include "shell/FakeTap.h"
#include "shell/LG.h"
#include "engine/timer/Timer.h"

namespace {

using game::TNT;

// A won level whose panel came up through the real "showCompleteUI"; t0 is
// the frame the tally started in (the first manager timer of the run).
class Tally : public ::testing::Test, public ingametest::InLevel {
protected:
    Tally() {
        buildHud();
        game::tnt();
        g().level_display->data<game::LevelDisplayFields>().GUI_MODE = "wonlevel";
    }
    // The manager is emptied first because the first timer seen in it is taken for the tally's
    // start; a leftover one would end the wait at once and set t0 too early. A failed ASSERT
    // returns from this helper only, not from the test.
    void showPanel() {
        game::tnt()->cleanTimersAndTransitions();  // what an earlier tally left, all cancelled
        send("showCompleteUI");
        ASSERT_TRUE(app.runUntil([] { return game::tnt()->timerCount() > 0; }, 3000));
        t0 = app.now();
    }
    const game::ingame::CompletePanel& panel() { return lc()->panel(); }
    double goldAlpha(int n) { return panel().stars[n - 1].gold->alpha; }

    double t0 = 0;
};

// Score totals at P = 1000 with no time bonus: one, two and three stars.
struct StarCase {
    int stars;
    double score;
};

class TallyStars : public Tally, public ::testing::WithParamInterface<StarCase> {};

TEST_P(TallyStars, EachStarAppearsAtItsStep) {
    // An escaped spirit earns no time bonus, which keeps the total equal to the score given to
    // win().
    g().lvlGhostExcaped = true;
    win(GetParam().score);
    showPanel();
    const int stars = GetParam().stars;
    // Checks half-way between steps, well clear of a frame per nested timer.
    const struct {
        double at;
        // Gold stars due by then, counted from star 1. In the two-star case the rows give 0, 1, 2,
        // 2, 2; the third is capped at 2 because star 3 is not due until 2.55 s.
        int shown;
    } steps[] = {{1.3, 0}, {1.85, 1}, {2.4, std::min(stars, 2)}, {3.2, stars}, {4.5, stars}};
    for (const auto& step : steps) {
        advanceToManager(t0, step.at);
        SCOPED_TRACE(step.at);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(goldAlpha(n), n <= step.shown ? 1 : 0) << "star " << n;
    }
    EXPECT_EQ(lc()->result().thirdStarShown, stars == 3);
    const auto& flash = panel().centreFlash;
    // The flourish is due at 3.05 s and the tally's end at 3.3 s, so the flash runs for about a
    // quarter of a second and then stays as it is. The tolerances leave room for late frames.
    if (stars == 3) {
        EXPECT_NEAR(flash->alpha, 0.5, 0.08) << "the flourish is cut half-way";
        EXPECT_NEAR(flash->xScale, 2.0, 0.3);
    } else {
        EXPECT_EQ(flash->alpha, 0) << "no flourish";
    }
    EXPECT_EQ(TNT::speed, 1.1);
    EXPECT_FALSE(g().BackTween);
}

INSTANTIATE_TEST_SUITE_P(OneToThree, TallyStars, ::testing::Values(StarCase{1, 100}, StarCase{2, 400}, StarCase{3, 500}),
                         [](const auto& row) { return std::to_string(row.param.stars) + "stars"; });

// Each step's timer starts when the step before it runs, so each may come a
// frame late per timer before it: star 1 follows five, the end eleven.
TEST_F(Tally, TheStepsComeAtTheirTimes) {
    g().lvlGhostExcaped = true;
    win(500);
    showPanel();
    // Raised by hand so that its fall to false can be taken as the moment the tally ends.
    g().BackTween = true;
    // Empty until a step is first seen, so one that never comes fails the ASSERT below instead of
    // passing for time 0.
    std::optional<double> shown[3], flourish, end;
    while (app.now() - t0 < 4000 * TNT::speed) {
        app.advanceFrames(1);
        // App time is in milliseconds and manager time is stretched by TNT::speed, so dividing by
        // both gives manager seconds. At speed 1.1 a reading of 1595 ms is 1.45, when star 1 is
        // due.
        const double t = (app.now() - t0) / TNT::speed / 1000;
        for (int n = 0; n < 3; ++n)
            if (!shown[n] && goldAlpha(n + 1) == 1) shown[n] = t;
        if (!flourish && panel().centreFlash->alpha > 0) flourish = t;
        if (!end && !g().BackTween) end = t;
    }
    const double frame = 1.0 / 30 / TNT::speed;
    const struct {
        const char* what;
        std::optional<double> at;
        double due;
        int timers;
    } rows[] = {{"star 1", shown[0], 1.45, 5}, {"star 2", shown[1], 2.0, 7},     {"star 3", shown[2], 2.55, 9},
                {"flourish", flourish, 3.05, 10}, {"end", end, 3.3, 11}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.at);
        EXPECT_GE(*row.at, row.due - 1e-9);
        // A frame is about 0.0303 manager seconds at speed 1.1, so star 1 may come 6 frames late,
        // at about 1.63 s, and the end 12 frames late, at about 3.66 s.
        EXPECT_LE(*row.at, row.due + (row.timers + 1) * frame);
    }
}

TEST_F(Tally, TheNewBestLabelShowsWhenTheTotalReachesTheBest) {
    // A total of 500 falls short of 510 but equals 500, so the second pass pins down that a tie
    // counts as a new best.
    for (const double previous : {510.0, 500.0}) {
        SCOPED_TRACE(previous);
        record().bestHighScore = previous;
        g().lvlGhostExcaped = true;
        win(500);
        showPanel();
        EXPECT_EQ(textOf(panel().num_highscore), engine::numToText(previous));
        advanceToManager(t0, 3.5);
        const bool reached = previous <= 500;
        EXPECT_EQ(panel().newBest->alpha, reached ? 1 : 0);
        EXPECT_EQ(panel().bestLabel->alpha, reached ? 0 : 1) << "one label in the best box at a time";
        const engine::Bounds label = panel().newBest->contentBounds();
        for (const auto& star : panel().stars) {
            const engine::Bounds b = star.black->contentBounds();  // its place, whatever the gold one's pop
            // The boxes are apart if the label lies wholly below the star or wholly to one side of
            // it; y grows downwards. Touching edges count as apart.
            EXPECT_TRUE(label.yMin >= b.yMax || label.xMax <= b.xMin || label.xMin >= b.xMax)
                << "New Best! clear of every star";
        }
        EXPECT_EQ(textOf(panel().num_highscore), reached ? "500" : "510");
    }
}

TEST_F(Tally, WithoutGemsBothValuesShowADash) {
    win(100);
    showPanel();
    const double slotX = board().GEMBOX[0]->x;
    advanceToManager(t0, 3.5);
    EXPECT_EQ(textOf(panel().rows[game::ingame::GemRow].value), " - ");
    EXPECT_EQ(textOf(panel().rows[game::ingame::FreezeRow].value), " - ");
    EXPECT_EQ(board().GEMBOX[0]->x, slotX) << "no slot flies";
}

// Slot 1 brings 2 gems at 50 and slot 2 one at 20, so 120 points lift the score from 100 to 220.
// At 1.0 s the slots have merged but the points are not yet added.
TEST_F(Tally, GemsFlyAddUpAndFillTheFreezeCount) {
    g().g_saveData[1].skill_totemtime = 3;
    landGems(1, 50, 2);
    landGems(2, 20, 1);
    board().TimeFreezeValue = 2;
    g().lvlGhostExcaped = true;
    win(100);
    showPanel();
    advanceToManager(t0, 0.7);
    EXPECT_NE(board().GEMBOX[0]->x, 400) << "slot 1 is on its way";
    EXPECT_NEAR(board().GEMBOX[0]->xScale, 2, 1e-9);
    advanceToManager(t0, 1.0);
    EXPECT_TRUE(board().GEMBOX[0]->isVisible);
    EXPECT_FALSE(board().GEMBOX[1]->isVisible) << "only slot 1 stays for them all";
    EXPECT_EQ(textOf(panel().obj_score), "100");
    advanceToManager(t0, 1.85);
    EXPECT_EQ(textOf(panel().rows[game::ingame::GemRow].value), "120");
    EXPECT_EQ(textOf(panel().rows[game::ingame::FreezeRow].value), "+2");
    EXPECT_EQ(textOf(panel().obj_score), "220");
    const auto* hud = game::fieldsOf<game::LevelHudFields>(g().gameUI_dis);
    EXPECT_EQ(textOf(hud->FT_TEXT), "5") << "3 in stock and 2 won";
}

TEST_F(Tally, AnEscapedSpiritLeavesTheTimeBlankAndShowsTheIcon) {
    g().lvlGhostExcaped = true;
    board().SEXCAPE->isVisible = true;
    win(300, 5);
    showPanel();
    // Kept for comparison, so the test holds whatever text stands for blank.
    const std::string blank = textOf(panel().rows[game::ingame::TimeRow].value);
    advanceToManager(t0, 1.3);
    EXPECT_EQ(textOf(panel().rows[game::ingame::TimeRow].value), blank);
    EXPECT_TRUE(panel().spiritExcape->isVisible);
    EXPECT_FALSE(board().SEXCAPE->isVisible);
    EXPECT_EQ(textOf(panel().obj_score), "300");
}

TEST_F(Tally, TheTimeBonusIsAddedToTheRunningScore) {
    // The second argument feeds the time bonus, 55 points here. They are still out of the running
    // score at 1.0 s and in it by 1.3 s.
    win(300, 15);
    showPanel();
    advanceToManager(t0, 1.0);
    EXPECT_EQ(textOf(panel().obj_score), "300");
    advanceToManager(t0, 1.3);
    EXPECT_EQ(textOf(panel().rows[game::ingame::TimeRow].value), "55");
    EXPECT_EQ(textOf(panel().obj_score), "355");
    EXPECT_FALSE(panel().spiritExcape->isVisible);
}

// The router's "com_nextLvl": the panel turns busy and every manager timer
// and transition is cancelled.
TEST_F(Tally, NextLevelAtOneSecondEndsTheTally) {
    win(500);
    showPanel();
    // Star 1 is due at 1.45 s, so the cancel comes before any star; 4 s is past the end at 3.3 s
    // and would show a step that slipped through.
    advanceToManager(t0, 1.0);
    g().gameWin_dis->tween = true;
    game::tnt()->cancelAllTimers();
    game::tnt()->cancelAllTransitions();
    advanceToManager(t0, 4);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(goldAlpha(n), 0) << n;
}

TEST_F(Tally, TheBackKeyPressesTheNextLevelButton) {
    win(500);
    showPanel();
    g().BackButton = "game_a";
    backKey();
    ASSERT_EQ(fakes.log.taps.size(), 1u);
    EXPECT_EQ(fakes.log.taps[0].id, "com_nextLvl");
    EXPECT_EQ(fakes.log.taps[0].buttonId, "com_nextLvl");
}

TEST_F(Tally, EveryButtonHandsItsIdToTheRouter) {
    showPanel();
    for (const char* id : {"com_lvlmenu", "com_nextLvl", "com_replay"}) {
        auto* button = app.find(id);
        ASSERT_NE(button, nullptr) << id;
        auto tap = game::FakeTap(engine::ObjRef<>(button), id);
        button->dispatchEvent(tap);
    }
    ASSERT_EQ(fakes.log.taps.size(), 3u);
    EXPECT_EQ(game::require<game::LG>()->eventListObjects() >= 3, true);
}

// The fault this module mends: a replay tapped while the panel slides in
// removes the panel, yet the slide's end still starts the tally 600 ms later.
TEST_F(Tally, AReplayDuringTheSlideLeavesTheReplayedClockRunning) {
    win(500);
    send("showCompleteUI");
    app.advanceMs(300);
    // The router slides the panel up for 600 ms, removes it and replays,
    // whose start cancels the manager and later starts a new clock.
    engine::timer::performWithDelay(600, [](engine::TimerEvent&) {
        game::cleanGroup(game::globals().gameWin_dis);
        game::globals().gameWin_dis.reset();
    });
    int ticks = 0;
    game::tnt()->newTimer(1000, [&ticks](game::TimerEvent&) { ++ticks; }, 0, "gameTimer");
    app.advanceMs(1500);
    const int before = ticks;
    app.advanceMs(5000);
    // 5000 ms of app time are about 4545 ms for the manager at speed 1.1, room for four ticks. A
    // clock cancelled by a late tally would add none.
    EXPECT_GE(ticks - before, 4) << "the level clock ticks on";
    EXPECT_FALSE(lc()->result().thirdStarShown) << "no tally over the replayed level";
}

// The same with the panel left up: the tally's end cancels only its own work.
TEST_F(Tally, TheTallysEndLeavesOtherManagerWorkAlone) {
    win(500);
    showPanel();
    int ticks = 0;
    game::tnt()->newTimer(500, [&ticks](game::TimerEvent&) { ++ticks; }, 0, "FadeOutVol");
    advanceToManager(t0, 5);
    // Cancelled at the tally's due end of 3.3 s, a 500 ms timer would have ticked six times, so
    // seven shows that it outlived the tally.
    EXPECT_GE(ticks, 7);
}

TEST_F(Tally, ASecondWinAfterAReplayBuildsAFreshPanel) {
    g().lvlGhostExcaped = true;
    win(500);
    showPanel();
    advanceToManager(t0, 4);
    EXPECT_EQ(goldAlpha(3), 1);
    // The replay slides the panel away and forgets it; the module stays loaded.
    game::cleanGroup(g().gameWin_dis);
    g().gameWin_dis.reset();
    win(100);
    showPanel();
    advanceToManager(t0, 4);
    EXPECT_EQ(lc()->result().stars, 1);
    EXPECT_EQ(goldAlpha(1), 1);
    EXPECT_EQ(goldAlpha(2), 0);
    EXPECT_EQ(goldAlpha(3), 0);
    EXPECT_EQ(app.findAll([](const engine::DisplayObject& o) { return o.name == "buttonGroup"; }).size(), 1u);
}

TEST_F(Tally, APanelStillUpIsReplacedNotRefilled) {
    lc()->createUI();
    lc()->createUI();
    EXPECT_EQ(app.findAll([](const engine::DisplayObject& o) { return o.id == "com_nextLvl"; }).size(), 1u);
}

TEST_F(Tally, TheWinIsSavedAndReported) {
    g().gamenetworkEnabled = true;
    g().lvlGhostExcaped = true;
    record().timesWon = 50;
    win(900);
    // No time passes after the event, so what is checked below has to happen while the panel is
    // built and not when the slide or the tally ends.
    send("showCompleteUI");
    EXPECT_EQ(textOf(lc()->panel().levelInfo), "2-14");
    EXPECT_EQ(textOf(lc()->panel().title), "s33");
    EXPECT_EQ(record().bestHighScore.num(), 900);
    EXPECT_EQ(g().g_saveData[1].skill_points.num(), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / game::kSaveFileName)) << "saved at once";
    const std::vector<std::string> calls = fakes.log.calls;
    std::vector<std::string> reports;
    for (const std::string& c : calls)
        if (c.rfind("unlockAchie", 0) == 0 || c.rfind("updateHighScore", 0) == 0) reports.push_back(c);
    ASSERT_EQ(reports.size(), 5u);
    // The accented letters are single Latin-1 bytes, not UTF-8. Neither "j" nor "v" is a hex
    // digit, so each escape ends where it should.
    EXPECT_EQ(reports.front(), std::string("unlockAchie D\xE9j\xE0vu ") + engine::numToText(100.0));
    EXPECT_EQ(reports.back(), "updateHighScore 2 " + engine::numToText(900.0));
    EXPECT_FALSE(board().score_board->isVisible);
}

// Where the gem box keeps no count the slot's number text is read, and one
// that is no number counts nothing.
TEST_F(Tally, GemCountsFromTheirTexts) {
    engine::LogCapture log;
    landGems(1, 10, 0);
    landGems(2, 5, 0);
    // A count of 0 is still a count; emptying it is what sends the tally to the text. "3" at 10
    // each then gives 30 and "b" gives nothing, for a total of 130.
    for (int n : {1, 2}) board().GEMBOX[n - 1]->data<game::GemSlotFields>().count.reset();
    game::ingame::setText(board().GEMBOX[0]->data<game::GemSlotFields>().number, "3");
    game::ingame::setText(board().GEMBOX[1]->data<game::GemSlotFields>().number, "b");
    g().lvlGhostExcaped = true;
    win(100);
    lc()->createUI();
    lc()->tallyPoints();
    EXPECT_EQ(lc()->result().gemPoints, 30);
    EXPECT_EQ(lc()->result().total, 130);
    EXPECT_TRUE(log.contains("gem count \"b\""));
}

TEST_F(Tally, MissingLevelPartsTakeTheDefaults) {
    engine::LogCapture log;
    game::cleanGroup(g().gameUI_dis);
    g().gameUI_dis.reset();
    level().camTimeBonus.reset();
    lc()->createUI();
    lc()->tallyPoints();
    EXPECT_EQ(lc()->result().allowance, 20);
    EXPECT_EQ(lc()->result().score, 0);
    EXPECT_EQ(lc()->result().gemPoints, 0);
    EXPECT_TRUE(log.contains("no score board"));
    EXPECT_TRUE(log.contains("no camera"));
    EXPECT_TRUE(std::filesystem::exists(dir / game::kSaveFileName));
    // Runs the timed part with the pieces gone and checks nothing afterwards: getting through is
    // the test. 4000 ms are about 3.6 s for the manager, past the tally's end.
    lc()->tallyScore();
    app.advanceMs(4000);
}

} // namespace
