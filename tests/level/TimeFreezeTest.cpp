/*
 * Plays the time freeze from its button to its end and checks what it spends, hides and restores.
 * A freeze needs both stock in the save record and a released spirit on the runtime's list; it
 * pauses the level and ends either by the exit button or when the last spirit has its path. The
 * tests press the real HUD buttons through RouterRun, then read the mode, the pause, the stock and
 * the visibility of the controls.
 */
#include <gtest/gtest.h>

#include "level/RouterRun.h"
#include "level/TimeFreeze.h"

namespace {

using leveltest::displayFields;
using leveltest::hudFields;
using leveltest::rootFields;
using leveltest::RouterRun;

// A level in play with one released spirit waiting for a path.
struct FreezeRun : RouterRun {
    engine::ObjRef<> spirit;
    // The stock is in place before play() sets up the HUD. The spirit comes after it, since it is
    // put on the ground layer and the list of the level in play.
    void playWithSpirit(double freezes) {
        g().g_saveData[1].skill_totemtime = freezes;
        play();
        spirit = engine::display::newRect(100, 100, 10, 10, g().ground_dis);
        runtime()->state().addSpiritlist(spirit);
    }
    void freeze() { press(hudFields()->timefreeze_dis, "timefreeze"); }
    bool frozen() { return rootFields()->isTimeFreeze; }
};

// Follows a stock of 1 through the whole cycle: it drops to 0 on the press, not on the exit, and
// the button stays hidden afterwards although the spirit still waits.
TEST(TimeFreeze, OneFreezeSpendsTheLastStockAndTheButtonStaysHidden) {
    FreezeRun run;
    run.playWithSpirit(1);
    ASSERT_TRUE(hudFields()->timefreeze_dis->isVisible);
    run.freeze();
    EXPECT_TRUE(run.frozen());
    EXPECT_EQ(run.mode(), "ftime");
    EXPECT_TRUE(run.runtime()->isLevelPaused());
    EXPECT_EQ(run.g().g_saveData[1].skill_totemtime.num(), 0);
    EXPECT_EQ(run.g().gameUI_dis->alpha, 0);
    for (auto& border : hudFields()->BORDER) EXPECT_TRUE(border->isVisible);
    auto exit = hudFields()->FREEZEBACK;
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->id, "TFExit");
    run.press(exit, "TFExit");
    EXPECT_FALSE(run.frozen());
    EXPECT_EQ(run.mode(), "");
    EXPECT_FALSE(run.runtime()->isLevelPaused());
    EXPECT_FALSE(hudFields()->TFExitDis);
    EXPECT_FALSE(hudFields()->timefreeze_dis->isVisible);
    // The HUD was taken to alpha 0 by the freeze and fades back, so it is only compared after 400
    // ms.
    run.app.advanceMs(400);
    EXPECT_NEAR(run.g().gameUI_dis->alpha, 1, 1e-9);
    // A spirit still flies, but there is nothing left to freeze with.
    run.freeze();
    EXPECT_FALSE(run.frozen());
    EXPECT_EQ(run.g().g_saveData[1].skill_totemtime.num(), 0);
}

TEST(TimeFreeze, TheExitHidesTheBordersWithFreshGradients) {
    FreezeRun run;
    run.playWithSpirit(3);
    // Red fills replace whatever the borders had, so the gradients found after the exit must have
    // been set during this freeze.
    for (auto& border : hudFields()->BORDER) border->setFillColor(255, 0, 0);
    run.freeze();
    run.press(hudFields()->FREEZEBACK, "TFExit");
    // Listed in the order of BORDER, since entry i is compared with border i.
    const engine::GradientDirection dirs[] = {engine::GradientDirection::Down, engine::GradientDirection::Up,
                                              engine::GradientDirection::Left, engine::GradientDirection::Right};
    for (int i = 0; i < 4; ++i) {
        auto& border = hudFields()->BORDER[i];
        EXPECT_FALSE(border->isVisible) << i;
        ASSERT_TRUE(border->gradient()) << i;
        EXPECT_EQ(border->gradient()->direction, dirs[i]) << i;
        EXPECT_EQ(border->gradient()->from, (engine::Color{0, 0, 255, 255})) << i;
    }
    // Stock left and a spirit waiting: the button comes back.
    EXPECT_TRUE(hudFields()->timefreeze_dis->isVisible);
}

// Each case lacks one condition: stock 0 has a spirit waiting, stock 2 has none. Neither may
// freeze, pause or spend.
TEST(TimeFreeze, NoSpiritOrNoStockChangesNothing) {
    for (double stock : {0.0, 2.0}) {
        FreezeRun run;
        run.g().g_saveData[1].skill_totemtime = stock;
        run.play();
        if (stock == 0) run.runtime()->state().addSpiritlist(engine::display::newRect(0, 0, 5, 5));
        // Shown by force so that the press has a visible button to work on; the refused freeze
        // must hide it again.
        hudFields()->timefreeze_dis->isVisible = true;
        run.freeze();
        EXPECT_FALSE(run.frozen()) << stock;
        EXPECT_FALSE(hudFields()->timefreeze_dis->isVisible) << stock;
        EXPECT_EQ(run.g().g_saveData[1].skill_totemtime.num(), stock);
        EXPECT_FALSE(run.runtime()->isLevelPaused()) << stock;
    }
}

// Ending by paths takes two calls: the first finds the spirit still listed and leaves the freeze
// alone, the second comes after its removal and ends it.
TEST(TimeFreeze, TheLastSpiritsPathEndsTheFreezeWithoutTheExit) {
    FreezeRun run;
    run.playWithSpirit(2);
    run.freeze();
    ASSERT_TRUE(run.frozen());
    // What a finished path does: the spirit leaves the list, then the freeze may end.
    game::level::endFreezeByPaths(*run.runtime());
    EXPECT_TRUE(run.frozen());  // one still waits
    run.runtime()->state().subSpiritlist(run.spirit);
    game::level::endFreezeByPaths(*run.runtime());
    EXPECT_FALSE(run.frozen());
    EXPECT_EQ(run.mode(), "");
    EXPECT_FALSE(run.runtime()->isLevelPaused());
    EXPECT_FALSE(hudFields()->TFExitDis);
    // One of the two freezes is left, but with no spirit waiting the button has no use and stays
    // hidden.
    EXPECT_FALSE(hudFields()->timefreeze_dis->isVisible);
    // The back key now goes to the gear, not the destroyed exit.
    run.backKey();
    run.app.advanceFrames(2);
    EXPECT_EQ(run.mode(), "paused");
}

} // namespace
