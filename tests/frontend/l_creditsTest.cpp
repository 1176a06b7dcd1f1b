/*
 * Checks the credits from their text file up to the way back out of them. The file tests parse the
 * shipped text and look up its characters in the font packs. The screen tests open the credits in
 * a bare game, advance it by exact frames and read the column's height and direction. The last
 * group runs over a started game, because the back key and the return to the menu or the level
 * grid need the rest of the shell.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/physics/World.h"
#include "engine/timer/Timer.h"
#include "frontend/l_credits.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "frontend/StartedFrontEnd.h"
#include "shell/cleangroup.h"
#include "support/FreshGame.h"

namespace {

using game::l_credits;

std::string shippedCredits() {
    // Binary mode hands the parser the file's bytes unchanged, line ends included. A file that
    // cannot be opened gives an empty string here, and the mistake shows only in the tests' own
    // checks.
    std::ifstream in(std::string(SP_TEST_SOURCE_DIR) + "/data/credits.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CreditsFile, NineBlocksOfTheNamesTheScreenLaysOut) {
    const auto blocks = game::readCredits(shippedCredits());
    std::vector<std::size_t> sizes;
    for (const auto& b : blocks) sizes.push_back(b.size());
    // The sizes add up to 28 names, the number the layout test below counts on. A name added to
    // the file changes both.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1, 2, 1, 1, 2, 1, 1, 18}));
    // The check above does not stop the test when it fails, so at() is used: it throws on a
    // missing block where an index would read past the end.
    EXPECT_EQ(blocks.at(2).at(0).front(), '"') << "block 3 opens with a nickname in quotation marks";
}

// The name lines are the same in every language, so every pack must draw them whole.
TEST(CreditsFile, EveryNameLineRendersWholeInEveryPack) {
    engine::TestApp app;
    game::Game game;
    engine::LogQuiet quiet;
    for (const char* packName : {"fontPackA", "fontPackB", "fontPackC"}) {
        const auto pack = game::requireGlyphPack(packName);
        // The packs are generated, so a tree without them skips instead of failing. The skip ends
        // the whole test at the first pack that is absent.
        if (!pack) GTEST_SKIP() << packName << " has not been generated into the resource directory";
        for (const auto& block : game::readCredits(shippedCredits()))
            for (const std::string& name : block) {
                std::string missing;
                // A pack's frames are keyed by the character as a UTF-8 string, so each name is
                // decoded to code points and every one is encoded again for the lookup. Collecting
                // the misses lets the failure print exactly which characters lack a glyph.
                for (char32_t c : engine::utf8::decode(name))
                    if (!pack->getFrame().count(engine::utf8::fromCodepoint(c))) missing += engine::utf8::fromCodepoint(c);
                EXPECT_EQ(missing, "") << name << " in " << packName;
            }
    }
}

class Credits : public ::testing::Test, public testsupport::FreshGame {
protected:
    Credits() {
        game::require<game::cleangroup>();
        // The column moves only while the physics world runs, so without this start the scrolling
        // tests would see it stand still.
        engine::physics::start();
    }
    std::shared_ptr<l_credits> credits() { return game::require<l_credits>(); }
    // Asks the screen for its column at each call, so the reading follows whichever column is
    // current after a second opening.
    double y() { return credits()->column()->y; }
};

TEST_F(Credits, TheColumnTurnsAfter518PointsEachWay) {
    credits()->createUI(false);
    ASSERT_TRUE(g().credits_dis);
    EXPECT_EQ(app.findByName("creditsScroll"), credits()->column().get());
    // 15 points a second is half a point a frame: 1036 frames to the turn.
    app.advanceFrames(1035);
    EXPECT_NEAR(y(), -517.5, 0.01);
    EXPECT_EQ(credits()->dir(), "up");
    // From -517.5 the first of these frames reaches the turn at -518 and the second comes back
    // half a point, so the height is the same as before but the direction is not.
    app.advanceFrames(2);
    EXPECT_NEAR(y(), -517.5, 0.01);
    EXPECT_EQ(credits()->dir(), "down");
    app.advanceFrames(1035);
    EXPECT_NEAR(y(), 0, 0.01);
    // The column was back at 0 after 1035 frames of half a point, and a single further frame
    // already moves it up again: the top costs no idle frame.
    app.advanceFrames(1);
    EXPECT_EQ(credits()->dir(), "up");
    EXPECT_NEAR(y(), -0.5, 0.01);
}

TEST_F(Credits, ItStopsWhileTheWorldIsPaused) {
    credits()->createUI(false);
    app.advanceFrames(10);
    engine::physics::pause();
    const double at = y();
    app.advanceFrames(30);
    EXPECT_EQ(y(), at);
}

TEST_F(Credits, ASecondOpeningStartsAfreshAtTheTopMovingUp) {
    auto& runtime = app.engine().runtime();
    const std::size_t before = runtime.count("enterFrame");
    credits()->createUI(false);
    // 1100 frames is past the turn at 1036, so the column is moving down when the screen is opened
    // again. Only then does the check for "up" prove that the direction was reset.
    app.advanceFrames(1100);
    ASSERT_EQ(credits()->dir(), "down");
    credits()->createUI(false);
    EXPECT_EQ(y(), 0);
    // The second opening has to replace the frame listener of the first. Two listeners would move
    // the column twice per frame.
    EXPECT_EQ(runtime.count("enterFrame"), before + 1);
    EXPECT_EQ(app.findAll([](const engine::DisplayObject& o) { return o.name == "creditsScroll"; }).size(), 1u);
    EXPECT_EQ(app.findAll([](const engine::DisplayObject& o) { return o.name == "credits_dis"; }).size(), 1u);
    app.advanceFrames(2);
    EXPECT_LT(y(), 0);
    EXPECT_EQ(credits()->dir(), "up");
}

TEST_F(Credits, TheLinesStandInTheirPlaces) {
    // Fills the string table with one text so that every heading has something to show, whatever
    // index it uses.
    g().STR_.assign(60, "Heading");
    credits()->createUI(false);
    auto column = credits()->column();
    std::vector<double> tops;
    // The column's first child is not one of the lines, so the count begins at the second.
    for (long i = 2; i <= column->numChildren(); ++i) tops.push_back(column->child(i)->y);
    // Nine headings, 28 names, the single space after block 8 and the last one.
    ASSERT_EQ(tops.size(), 9u + 28u + 2u);
    EXPECT_EQ(tops.front(), 160);
    EXPECT_EQ(tops.back() - tops[tops.size() - 3], 80) << "the last line 80 below the 17th name of block 9";
}

class CreditsFromTheMenu
    : public frontendtest::StartedFrontEnd<game::Credits, l_credits, &game::ScreenServices::credits> {
protected:
    // What the main menu does as it opens them.
    void openAsTheMenuDoes() {
        game::require<l_credits>()->createUI(false);
        m.g().BackButton = "credits";
        m.g().BackTween = true;
        // The timer runs on the game's clock, so BackTween stays true until the test itself has
        // advanced 400 ms.
        engine::timer::performWithDelay(400, [this](engine::TimerEvent&) { m.g().BackTween = false; });
    }
};

TEST_F(CreditsFromTheMenu, TheBackKeyWaitsOutTheOpeningThenReturnsToTheMenu) {
    openAsTheMenuDoes();
    m.g().mainMenu_dis->alpha = 0;
    m.app.advanceMs(300);
    // Pressed at 300 ms, inside the opening, and checked at 360 ms. The next press comes at 460
    // ms, when the timer has cleared BackTween.
    m.key("back");
    m.app.advanceMs(60);
    EXPECT_TRUE(m.g().credits_dis) << "idle for the first 400 ms";
    m.app.advanceMs(100);
    m.key("back");
    // The second press arrives while the first is being served. It must neither act on the menu
    // behind nor leave BackTween set.
    m.key("back");
    m.app.advanceMs(60);
    EXPECT_FALSE(m.g().credits_dis);
    EXPECT_EQ(m.g().BackButton, "main");
    EXPECT_FALSE(m.g().BackTween);
    EXPECT_EQ(m.g().mainMenu_dis->alpha, 1);
}

TEST_F(CreditsFromTheMenu, AfterTheLastLevelBackLeadsToTheLevelGrid) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the back key" : "the back button");
        // Both rounds share one game, so everything the way back depends on is set again here for
        // each of them.
        m.g().level_display = engine::display::newGroup();
        m.setLevelUp(true);
        m.setGuiMode("credits_ingame");
        m.g().BackButton = "";
        game::require<l_credits>()->createUI(true);
        auto back = game::control(m.g().credits_dis, &game::CreditsFields::backbutton);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->id, "backMenu");
        m.screens.calls.clear();
        engine::Event tap = game::FakeTap(back, "backMenu");
        if (byKey)
            m.key("back");
        else
            game::require<l_credits>()->onTap(tap);
        EXPECT_FALSE(m.g().credits_dis);
        m.app.advanceMs(100);
        EXPECT_NE(std::find(m.screens.calls.begin(), m.screens.calls.end(), "newGrid 1"), m.screens.calls.end());
        // Lets the return to the grid run out before the next round opens the credits again.
        m.app.advanceMs(1000);
    }
}

} // namespace
