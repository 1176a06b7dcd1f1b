/*
 * Drops spirit bombs in a running level and checks the fall, the burst, the cost in stock, who
 * dies, and the way in through the pause panel. Most tests set the stock, start play, press the
 * bomb button and then run the clock until a state is reached. Effects on creatures are read from
 * the calls the harness logs, not from the creatures themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level/LevelMarks.h"
#include "level/ObjectFields.h"
#include "level/RouterRun.h"
#include "engine/system/System.h"
#include "level/SpiritBomb.h"

namespace {

using leveltest::displayFields;
using leveltest::hudFields;
using leveltest::rootFields;
using leveltest::RouterRun;

struct BombRun : RouterRun {
    // Sets the stock in the first save slot; the tests do this before play().
    void arm(double bombs) { g().g_saveData[1].skill_bombs = bombs; }
    void drop() { press(hudFields()->REPLAY, "usebomb"); }
    bool moving() { return g().gameUI_dis->data<game::LevelClockFields>().bombMoving; }
    // True from the burst until the bomb is cleared: a bomb object exists but its falling trail
    // has stopped. Before a drop there is no bomb, so an idle trail alone does not count.
    bool burst() { return hudFields()->thebomb && !game::level::particles().isActive("B_IN"); }
    // Counts entries equal to the whole text, object name included, so a similar name is not
    // counted.
    long calls(const std::string& what) {
        return std::count(fakes.log.calls.begin(), fakes.log.calls.end(), what);
    }
    engine::ObjRef<> creature(const std::string& name, const char* cmode) {
        auto obj = addObject(name, 100, 100);
        game::level::setCmode(*obj, cmode);
        return obj;
    }
};

TEST(SpiritBomb, FallTimeFollowsTheScreenOrigin) {
    EXPECT_DOUBLE_EQ(game::level::bombFallMs(0), 1800);
    // A screen origin 20 higher makes the fall 200 ms longer, 10 ms for each unit.
    EXPECT_DOUBLE_EQ(game::level::bombFallMs(-20), 2000);
}

TEST(SpiritBomb, FallsOnTheManagerClockThenClearsAfterTheBurst) {
    BombRun run;
    run.arm(2);
    run.play();
    const double dropped = run.app.now();
    run.drop();
    EXPECT_TRUE(run.moving());
    // The bomb is paid for at the drop, 2 to 1, not at the burst.
    EXPECT_EQ(run.g().g_saveData[1].skill_bombs.num(), 1);
    EXPECT_NEAR(hudFields()->thebomb->y, engine::system::screenOriginY() - 20, 1e-9);
    ASSERT_TRUE(run.runUntil([&] { return run.burst(); }, 3000));
    // The 1800 ms fall runs on the pausable clock, which takes 1.1 times as long in play: 1980 ms.
    EXPECT_NEAR(run.app.now() - dropped, 1980, 40);
    const double burstAt = run.app.now();
    ASSERT_TRUE(run.runUntil([&] { return !run.moving(); }, 3000));
    EXPECT_NEAR(run.app.now() - burstAt, 1500, 40);
    EXPECT_FALSE(hudFields()->thebomb);
    EXPECT_EQ(run.mode(), "");
}

TEST(SpiritBomb, ASecondBombReusesBothEmitters) {
    BombRun run;
    run.arm(2);
    run.play();
    run.drop();
    ASSERT_TRUE(run.runUntil([&] { return !run.moving(); }, 5000));
    const auto trail = hudFields()->b_emit, burst = hudFields()->B_E1;
    // Counted after the first bomb has made its emitters, so any growth would come from the
    // second.
    const std::size_t emitters = run.runtime()->state().emitterCount();
    run.drop();
    ASSERT_TRUE(run.runUntil([&] { return !run.moving(); }, 5000));
    EXPECT_TRUE(hudFields()->b_emit.same(trail));
    EXPECT_TRUE(hudFields()->B_E1.same(burst));
    EXPECT_EQ(run.runtime()->state().emitterCount(), emitters);
    EXPECT_EQ(run.g().g_saveData[1].skill_bombs.num(), 0);
}

TEST(SpiritBomb, NoBombWithoutStockOrWhileOneFalls) {
    BombRun run;
    run.arm(1);
    run.play();
    run.drop();
    run.drop();  // the first still falls
    EXPECT_EQ(run.g().g_saveData[1].skill_bombs.num(), 0);
    ASSERT_TRUE(run.runUntil([&] { return !run.moving(); }, 5000));
    // Nothing is falling now, so the empty stock alone refuses this drop, and the count stays at 0
    // instead of going to -1.
    run.drop();
    EXPECT_FALSE(run.moving());
    EXPECT_EQ(run.g().g_saveData[1].skill_bombs.num(), 0);
}

// One creature that must die stands among four to be spared: one already dead, one friendly, one
// half faded, and a dead head whose separate body is still showing.
TEST(SpiritBomb, OnlyLivingEnemiesInViewDieAQuarterSecondAfterTheBurst) {
    BombRun run;
    run.arm(1);
    run.play();
    run.creature("red_box_1", "enemy");
    run.creature("blue_box_1", "enemy")->data<game::level::RunMarks>().HASDIED = true;
    run.creature("friendly_1", "friendy");
    run.creature("simple_1", "enemy")->alpha = 0.5;
    auto head = run.creature("bobble", "enemy");
    head->data<game::level::RunMarks>().HASDIED = true;
    auto body = engine::display::newRect(90, 120, 20, 20, run.g().ground_dis);
    // The body is its own display object, linked from the head, so it can be cleared although the
    // head gets no kill of its own.
    head->data<game::level::WiredFields>().myBody = body;
    run.drop();
    ASSERT_TRUE(run.runUntil([&] { return run.burst(); }, 3000));
    // Checks at 200 and 300 ms after the burst bracket the delay: nothing has happened at the
    // first, everything at the second.
    run.app.advanceMs(200);
    EXPECT_EQ(run.calls("killOutright red_box_1"), 0);
    EXPECT_EQ(body->alpha, 1);
    run.app.advanceMs(100);
    EXPECT_EQ(run.calls("killOutright red_box_1"), 1);
    for (const char* spared : {"blue_box_1", "friendly_1", "simple_1", "bobble"})
        EXPECT_EQ(run.calls(std::string("killOutright ") + spared), 0) << spared;
    EXPECT_EQ(body->alpha, 0);
}

TEST(SpiritBomb, AFlyerHandsItsCountAndSpiritToTheInteractions) {
    BombRun run;
    run.arm(1);
    run.play();
    run.creature("flyer_yellow_1", "enemy");
    run.drop();
    // Waits for the spirit's release, then checks that kill, flyer count and release were each
    // logged exactly once.
    ASSERT_TRUE(run.runUntil([&] { return run.calls("releaseSpiritOnce flyer_yellow_1") > 0; }, 4000));
    EXPECT_EQ(run.calls("killOutright flyer_yellow_1"), 1);
    EXPECT_EQ(run.calls("bombedFlyer flyer_yellow_1"), 1);
    EXPECT_EQ(run.calls("releaseSpiritOnce flyer_yellow_1"), 1);
}

// The pause panel's bomb item: the panel folds, then the pop-up opens; its
// cancel resumes the level.
TEST(SpiritBomb, PanelItemOpensThePopUpAndItsCancelResumes) {
    BombRun run;
    run.arm(1);
    run.play();
    run.gear();
    run.app.advanceMs(400);
    run.press(hudFields()->GEAROBJECTS[4], "bomb");
    // Still zero right after the press, because the panel has to fold before the pop-up may open.
    EXPECT_EQ(run.calls("spiritBomb createUI"), 0);
    run.app.advanceMs(400);
    EXPECT_EQ(run.calls("spiritBomb createUI"), 1);
    EXPECT_EQ(run.popGear(), 0);
    EXPECT_TRUE(run.runtime()->isLevelPaused());
    EXPECT_EQ(run.g().gameUI_dis->alpha, 0);
    // The pop-up as the front end builds it.
    run.g().gameBombUI_dis = engine::display::newGroup();
    auto cancel = engine::display::newRect(0, 0, 20, 20, run.g().gameBombUI_dis);
    run.g().gameBombUI_dis->data<game::BombPopupFields>().Button = cancel;
    // The back key acts on the current mode; with this one set it is the pop-up that gets
    // cancelled.
    displayFields()->GUI_MODE = "spiritBomb";
    run.backKey();
    run.app.advanceFrames(2);
    EXPECT_FALSE(run.g().gameBombUI_dis);
    EXPECT_EQ(run.mode(), "");
    EXPECT_FALSE(run.runtime()->isLevelPaused());
    // The HUD was hidden behind the pop-up and needs this time to fade back to full.
    run.app.advanceMs(900);
    EXPECT_NEAR(run.g().gameUI_dis->alpha, 1, 1e-9);
}

TEST(SpiritBomb, TheBombItemNeedsStockAndTheOpenPanel) {
    // Each pass leaves out one condition: first stock 1 with the panel closed, then stock 0 with
    // the panel open.
    for (bool open : {false, true}) {
        BombRun run;
        run.arm(open ? 0 : 1);
        run.play();
        if (open) {
            run.gear();
            run.app.advanceMs(400);
        }
        run.press(hudFields()->GEAROBJECTS[4], "bomb");
        run.app.advanceMs(400);
        EXPECT_EQ(run.calls("spiritBomb createUI"), 0) << open;
        // A refused press leaves the panel as it was: still open in the second pass, still closed
        // in the first.
        EXPECT_EQ(run.popGear(), open ? 1 : 0);
    }
}

} // namespace
