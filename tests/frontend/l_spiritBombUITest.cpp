/*
 * Opens the spirit bomb popup over a bare level group and checks where it sits, what mode it sets
 * and where its buttons send their taps. The popup decides nothing itself: a tap on either button
 * goes to LevelGUItap of the level service, where a fake records it. Most tests inject real input
 * at a button's position, and the last one presses the back key in a fully started game.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "frontend/l_spiritBombUI.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/MainTestSupport.h"
#include "shell/cleangroup.h"
#include "support/FakeScreens.h"
#include "support/FreshGame.h"

namespace {

using game::l_spiritBombUI;

class BombPopup : public ::testing::Test, public testsupport::FreshGame {
protected:
    BombPopup() {
        game::require<game::cleangroup>();
        fakes.install(game::screenServices());
        // createUI needs a level group and builds nothing without one, so it is made before any
        // test opens the popup.
        g().level_display = engine::display::newGroup();
    }
    void open() { game::require<l_spiritBombUI>()->createUI(); }
    std::optional<std::string> mode() { return g().level_display->data<game::LevelDisplayFields>().GUI_MODE; }
    void tapAt(engine::Point p, int times = 1) {
        // Each tap gets its own frame, so two in a row arrive as separate events that are still
        // close enough to count as a double tap.
        for (int k = 0; k < times; ++k) {
            engine::InjectedInput in;
            in.kind = engine::InjectedInput::Kind::Tap;
            in.x = p.x;
            in.y = p.y;
            app.engine().input().push(in);
            app.advanceFrames(1);
        }
    }

    testsupport::FakeScreens fakes;
};

TEST_F(BombPopup, OpensInFrontOverTheLevelWithItsMode) {
    // Gives the stage another object that the popup has to end up in front of.
    engine::display::newRect(0, 0, 10, 10);
    open();
    ASSERT_TRUE(g().gameBombUI_dis);
    // Children count from 1 and the last is drawn on top, so child(numChildren()) is the
    // frontmost.
    EXPECT_EQ(app.stage().child(app.stage().numChildren()), g().gameBombUI_dis.get());
    EXPECT_EQ(mode(), "spiritBomb");
    auto cross = game::control(g().gameBombUI_dis, &game::BombPopupFields::Button);
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->id, "bombexit");
    ASSERT_NE(app.find("usebomb"), nullptr);
    EXPECT_GT(app.find("usebomb")->x, cross->x) << "the tick right, the cross left";
    EXPECT_EQ(game::require<game::LG>()->eventListObjects(), 2u);
}

TEST_F(BombPopup, ASecondOpeningReplacesTheFirst) {
    open();
    // This reference does not keep the popup alive: it turns false once the second opening has
    // removed the object.
    auto first = g().gameBombUI_dis;
    open();
    EXPECT_FALSE(first);
    EXPECT_EQ(app.findAll([](const engine::DisplayObject& o) { return o.id == "usebomb"; }).size(), 1u);
}

TEST_F(BombPopup, WithoutALevelItBuildsNothing) {
    g().level_display.reset();
    open();
    EXPECT_FALSE(g().gameBombUI_dis);
}

TEST_F(BombPopup, ItsButtonsHandTheirTapsUnchangedToTheLevel) {
    open();
    app.advanceFrames(1);
    for (const char* id : {"usebomb", "bombexit"}) {
        SCOPED_TRACE(id);
        fakes.log.taps.clear();
        // Injected input hits whatever lies at a stage position, so the centre of the button's
        // content bounds is used, not its local x and y.
        const engine::Point at = app.find(id)->contentBounds().center();
        tapAt(at);
        ASSERT_EQ(fakes.log.taps.size(), 1u);
        EXPECT_EQ(fakes.log.taps[0].router, "LevelGUItap");
        EXPECT_EQ(fakes.log.taps[0].id, id);
        app.advanceMs(400);
    }
}

struct CountingLevel : testsupport::FakeLevel {
    // Static because provide creates the object from its type, leaving no way to hand it the
    // vector. It has to point at a live vector before a tap arrives, since LevelGUItap writes
    // through it unchecked.
    static inline std::vector<int>* seen = nullptr;
    void LevelGUItap(engine::Event& e) override { seen->push_back(e.numTaps); }
};

// The fake level counts taps as the router does not: a double tap reaches it
// with its count, for the router to ignore.
TEST_F(BombPopup, ADoubleTapReachesTheLevelWithItsCount) {
    open();
    app.advanceFrames(1);
    std::vector<int> counts;
    CountingLevel::seen = &counts;
    // Replaced after the popup was built, so the buttons must look the level up when tapped; one
    // remembered from the opening would leave counts empty.
    game::screenServices().level = game::provide<game::LevelRuntime, CountingLevel>();
    tapAt(app.find("usebomb")->contentBounds().center(), 2);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

class BombPopupKeys : public maintest::MainTest {};

TEST_F(BombPopupKeys, TheBackKeyCancelsThroughTheLevel) {
    maintest::MainFixture m("linux", docs());
    m.start();
    m.app.advanceMs(5000);
    // The level group has to be in place before createUI, or there would be no popup for the back
    // key to cancel.
    m.g().level_display = engine::display::newGroup();
    m.setLevelUp(true);
    m.g().BackButton = "game_a";
    game::require<l_spiritBombUI>()->createUI();
    // Cleared just before the key, so the single tap counted below is the one it caused.
    m.screens.taps.clear();
    m.key("back");
    ASSERT_EQ(m.screens.taps.size(), 1u);
    EXPECT_EQ(m.screens.taps[0].router, "LevelGUItap");
    EXPECT_EQ(m.screens.taps[0].id, "bombexit");
}

} // namespace
