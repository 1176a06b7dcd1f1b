/*
 * Checks the lost-level panel that the "showLostUI" event builds: where it comes to rest, what its
 * two buttons and the back key send to the router, and that a repeated loss leaves a single panel.
 * Taps are not acted on here; the fakes log them, and the tests read that log.
 */
#include <gtest/gtest.h>

#include "ingame/InLevelFixture.h"

namespace {

class FailedPanel : public ::testing::Test, public ingametest::InLevel {
protected:
    FailedPanel() {
        buildHud();
        g().BackButton = "game_a";
    }
    size_t countId(const char* id) {
        return app.findAll([id](const engine::DisplayObject& o) { return o.id == id; }).size();
    }
};

// A stuck loss and a friendly kill both end in "showLostUI"; the panel does
// not know which, and the back key replays either way.
TEST_F(FailedPanel, TheBackKeyReplays) {
    send("showLostUI");
    ASSERT_TRUE(g().gameLost_dis);
    EXPECT_EQ(g().gameLost_dis->name, "gameLost_dis");
    // Long enough for the panel to finish coming in, so its place and alpha are read at rest.
    app.advanceMs(400);
    EXPECT_EQ(g().gameLost_dis->y, 0);
    EXPECT_EQ(g().gameLost_dis->alpha, 1);
    backKey();
    ASSERT_EQ(fakes.log.taps.size(), 1u);
    EXPECT_EQ(fakes.log.taps[0].router, "LevelGUItap");
    EXPECT_EQ(fakes.log.taps[0].id, "com_replay");
    EXPECT_EQ(fakes.log.taps[0].buttonId, "com_replay");
}

TEST_F(FailedPanel, BothButtonsGoToTheRouter) {
    send("showLostUI");
    const auto* f = game::fieldsOf<game::LevelFailFields>(g().gameLost_dis);
    ASSERT_TRUE(f);
    for (const auto& button : {f->menuButton, f->replayButton}) {
        ASSERT_TRUE(button);
        auto tap = game::FakeTap(button, button->id);
        button->dispatchEvent(tap);
    }
    ASSERT_EQ(fakes.log.taps.size(), 2u);
    EXPECT_EQ(fakes.log.taps[0].id, "com_lvlmenu");
    EXPECT_EQ(fakes.log.taps[1].id, "com_replay");
    EXPECT_LT(f->menuButton->x, f->replayButton->x) << "the level menu on the left";
    // Children are numbered from 1 and drawn in order, so the one at numChildren() is the
    // frontmost.
    EXPECT_EQ(g().gameLost_dis.get(), app.stage().child(app.stage().numChildren())) << "in front";
}

TEST_F(FailedPanel, ASecondLossBuildsOnePanelWithTwoButtons) {
    // The first pass clears the panel between two losses, as a replay does. The second does not,
    // and its first event also meets the panel left over from the first pass, so replacing is
    // tried twice.
    for (const bool replayed : {true, false}) {
        SCOPED_TRACE(replayed ? "after a replay" : "with the old panel still up");
        send("showLostUI");
        // Taken from the earlier panel to show that a rebuild does not shift the contents.
        const double x = g().gameLost_dis->child(1)->x;
        if (replayed) {
            game::cleanGroup(g().gameLost_dis);
            g().gameLost_dis.reset();
        }
        send("showLostUI");
        EXPECT_EQ(app.findAll([](const engine::DisplayObject& o) { return o.name == "gameLost_dis"; }).size(), 1u);
        EXPECT_EQ(countId("com_replay"), 1u);
        EXPECT_EQ(countId("com_lvlmenu"), 1u);
        EXPECT_EQ(g().gameLost_dis->child(1)->x, x) << "at the same place";
    }
}

TEST_F(FailedPanel, TheModuleOutlivesTheTeardown) {
    send("showLostUI");
    EXPECT_TRUE(game::screenServices().levelFailUI.keptAcrossTeardown);
}

} // namespace
