/*
 * Tests the score board: keeping texts off the screen edges, adding to and resetting the score,
 * the rising combo text and the delayed steps of an escaped spirit. The fixture puts fresh groups
 * into the game's globals and then creates the board, whose fields hang on gameUI_dis and are read
 * back through board(). Spawned texts are caught by a seam, and delayed steps are reached by
 * advancing frames or milliseconds.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "interactions/EventsFixture.h"
#include "interactions/ScoreBoard.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/ScreenServices.h"

namespace {

using game::interactions::EdgeBars;
using game::interactions::keepOffEdges;
using testsupport::EventsFixture;
using testsupport::Obj;

// A point past a bar is put 20 inside it: 480 against the right bar at 475 becomes 455, and 2
// against the left one at 5 becomes 25. The horizontal check wins, so the corner point keeps its y
// of 315.
TEST(ScoreBoardEdges, AtMostOneCorrection) {
    const EdgeBars bars{.top = 10, .bottom = 310, .left = 5, .right = 475};
    struct Case {
        engine::Point in, out;
    } cases[] = {
        {{480, 100}, {455, 100}},  // right of the right bar
        {{480, 315}, {455, 315}},  // bottom-right corner: only horizontally
        {{2, 100}, {25, 100}},
        {{200, 315}, {200, 290}},
        {{200, 4}, {200, 30}},
        {{200, 100}, {200, 100}},
    };
    for (const auto& c : cases) {
        const auto p = keepOffEdges(c.in, bars);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
    EXPECT_EQ(keepOffEdges({900, 900}, {}), (engine::Point{900, 900})) << "no bars, no correction";
}

struct ScoreBoardTest : EventsFixture {
    std::vector<Obj> spawns;
    // The groups must exist before createScoreBoard(), which puts its fields on gameUI_dis, and
    // the base SetUp comes first.
    void SetUp() override {
        EventsFixture::SetUp();
        auto& g = game::globals();
        g.gameUI_dis = engine::display::newGroup(&fresh.app.engine().stage());
        g.coreGame_dis = engine::display::newGroup(&fresh.app.engine().stage());
        g.points_dis = engine::display::newGroup(&fresh.app.engine().stage());
        evt->seams().level.addDynamicSpawn = [this](const Obj& o) { spawns.push_back(o); };
        evt->createScoreBoard();
    }
    game::ScoreBoardFields& board() { return game::globals().gameUI_dis->data<game::ScoreBoardFields>(); }
};

TEST_F(ScoreBoardTest, UpdateAndReset) {
    // 300, then nothing for the empty value, then -450 gives -150.
    evt->updateScoreBoard(300);
    evt->updateScoreBoard(std::nullopt);
    evt->updateScoreBoard(-450);
    EXPECT_EQ(board().score, -150) << "an escape may take the score below 0";
    board().TimeFreezeValue = 12;
    board().currentNum = 2;
    board().GEMBOX[0]->data<game::GemSlotFields>().myValue = 100;
    evt->resetScoreBoard();
    EXPECT_EQ(board().score, 0);
    EXPECT_EQ(board().TimeFreezeValue, 0) << "no time freeze for the gems of a failed attempt";
    EXPECT_FALSE(board().GEMBOX[0]->data<game::GemSlotFields>().myValue);
    // currentNum is left alone by the reset, unlike the score, the time freeze and the slot's
    // value.
    EXPECT_EQ(board().currentNum, 2);
}

TEST_F(ScoreBoardTest, ResetBeforeTheBoardDoesNothing) {
    evt->updateScoreBoard(70);
    evt->reset();
    evt->resetScoreBoard();
    // The fields belong to gameUI_dis and outlive the board, so the untouched 70 shows that
    // resetScoreBoard() returned without writing.
    EXPECT_EQ(board().score, 70);
    EXPECT_FALSE(evt->getScoreBoard());
}

TEST_F(ScoreBoardTest, ComboTextRisesToY40In1760ms) {
    evt->scoreBoard().pointsText(100, 100, 30, {0, 255, 0}, 3);
    ASSERT_EQ(spawns.size(), 2u);
    auto combo = spawns[0].lock();  // kept alive past its deletion
    ASSERT_TRUE(combo);
    EXPECT_EQ(sounds, (std::vector<std::string>{"match"}));
    // 900 ms is within the rise of 1760 ms and 1800 is past its end, when the text has also been
    // removed.
    advance(900);
    EXPECT_GT(combo->y, 40);
    advance(900);
    EXPECT_DOUBLE_EQ(combo->y, 40);
    EXPECT_TRUE(combo->isRemoved());
}

TEST_F(ScoreBoardTest, EscapeLowersTheScoreAndRaisesTheCounter) {
    auto& g = game::globals();
    g.level_display = engine::display::newGroup(&fresh.app.engine().stage());
    auto& display = g.level_display->data<game::LevelDisplayFields>();
    display.spiritCount = 2;
    evt->updateScoreBoard(500);
    evt->scoreBoard().spiritEscaped(300);
    // The escape works in two steps: by 167 ms the score has gone from 500 to 200 and the spirit
    // count from 2 to 1, and the counter only shows two frames later.
    frames(5);  // 167 ms: the score side, not yet the counter
    EXPECT_EQ(board().score, 200);
    EXPECT_EQ(display.spiritCount, 1);
    EXPECT_TRUE(g.lvlGhostExcaped);
    EXPECT_FALSE(board().SEXCAPE->isVisible);
    frames(2);
    EXPECT_TRUE(board().SEXCAPE->isVisible);
    EXPECT_EQ(board().SEXCAPE->data<game::GemSlotFields>().count, 1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"spiritExcape"}));
}

TEST_F(ScoreBoardTest, EscapeBeforeAReplayLeavesTheNewAttemptAlone) {
    auto& g = game::globals();
    g.level_display = engine::display::newGroup(&fresh.app.engine().stage());
    auto& display = g.level_display->data<game::LevelDisplayFields>();
    display.spiritCount = 2;
    evt->scoreBoard().spiritEscaped(300);
    frames(1);
    // The pending step belongs to the old generation and must drop itself; if it ran after the
    // reset, the score would be -300 and the spirit count 1.
    ++generation;  // the replay, 100 ms before the escape's step
    evt->resetScoreBoard();
    frames(10);
    EXPECT_EQ(board().score, 0);
    EXPECT_EQ(display.spiritCount, 2);
    EXPECT_FALSE(g.lvlGhostExcaped);
    EXPECT_FALSE(board().SEXCAPE->isVisible);
}

TEST_F(ScoreBoardTest, MissingPositionDrawsNothing) {
    evt->scoreBoard().pointsText(std::nullopt, 100, 30, {0, 255, 0});
    // NaN is a present value that compares false with everything, so it needs a case apart from
    // the empty one.
    evt->scoreBoard().pointsText(std::nan(""), 100, 30, {0, 255, 0});
    EXPECT_TRUE(spawns.empty());
}

} // namespace
