/*
 * Checks how the skill screen's info pop-ups open, show their texts and close. An open pop-up is
 * known by INFOEXIT, its close control, which is set on the screen's fields while it is up and
 * empty afterwards. Most tests go through real taps and the back key in a started game, since
 * closing must also return the back key, the mode and the screen's visibility. The last one calls
 * the pop-up module directly in a game without its art.
 */
#include <gtest/gtest.h>

#include "engine/display/Shapes.h"
#include "ingame/SkillFixture.h"
#include "ingame/l_infoUI.h"
#include "shell/cleangroup.h"
#include "support/FreshGame.h"

namespace {

using ingametest::SkillGame;

// The line is cut at the first "=", and a second one ends the lower part, so "a=b=c" loses its
// "c". Without any "=" the whole line goes to the lower box and the upper stays empty.
TEST(BombsLine, IsCutByPosition) {
    struct Row {
        const char *line, *upper, *lower;
    };
    const Row rows[] = {{"a=b", "a", "b"}, {"a=b=c", "a", "b"}, {"abc", "", "abc"},
                        {"=b", "", "b"},   {"a=", "a", ""},     {"", "", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const auto [upper, lower] = game::splitBombsLine(row.line);
        EXPECT_EQ(upper, row.upper);
        EXPECT_EQ(lower, row.lower);
    }
}

class InfoPopups : public SkillGame {
protected:
    // Reaches the pop-up's group through the parent of its close control, and gives an empty
    // reference when no pop-up is open.
    engine::ObjRef<engine::Group> popup() {
        auto close = screen().INFOEXIT;
        return close ? engine::ObjRef<engine::Group>(close->parent()) : engine::ObjRef<engine::Group>();
    }
    // The dimming is a rectangle of alpha 0.6 and must be the first child, behind the rest;
    // children count from 1. Call it only with a pop-up open, as popup() is not checked here.
    bool dimmed() {
        auto* first = dynamic_cast<engine::Rect*>(popup()->child(1));
        return first && first->alpha == 0.6;
    }
};

TEST_F(InfoPopups, FromTheMenuEachOpensUndimmedAndTheBackKeyClosesIt) {
    setSkills(100);
    showMenuScreen();
    for (const char* id : {"infopower", "infospeed", "infotime", "infobomb"}) {
        SCOPED_TRACE(id);
        tap(id);
        ASSERT_TRUE(popup());
        EXPECT_FALSE(dimmed());
        EXPECT_EQ(g().BackButton, "skillinfo");
        app().advanceMs(50);
        EXPECT_EQ(g().gameSkill_dis->alpha, 0);
        tap("power");  // the screen beneath takes no taps
        EXPECT_EQ(skill()->staging().points, 100);
        back();
        EXPECT_FALSE(screen().INFOEXIT);
        // Closing also unloads the module, so the next pop-up in the loop starts from a newly
        // loaded one.
        EXPECT_FALSE(game::Game::current().modules.isLoaded(game::l_infoUI::kName));
        EXPECT_EQ(g().BackButton, "skills");
        app().advanceMs(50);
        EXPECT_EQ(g().gameSkill_dis->alpha, 1);
    }
    back();  // acts on the skill screen again: its exit
    EXPECT_TRUE(g().BackTween);
    app().advanceMs(700);
    EXPECT_DOUBLE_EQ(g().gameSkill_dis->x, -500);
}

TEST_F(InfoPopups, InALevelTheyDimAndCloseBackToTheScreen) {
    setSkills(100);
    enterLevel();
    openInLevel(false);
    for (const char* id : {"infopower", "infobomb"}) {
        SCOPED_TRACE(id);
        tap(id);
        ASSERT_TRUE(popup());
        EXPECT_TRUE(dimmed());
        // Without this frame the close tap could fall into the opening frame, where it is dropped.
        app().advanceFrames(1);
        tapOn(screen().INFOEXIT);
        EXPECT_EQ(g().BackButton, "game_a");
        EXPECT_EQ(guiMode(), "avatar");
        app().advanceMs(50);
    }
    back();  // the level is not won: the screen's exit
    app().advanceMs(100);
    EXPECT_EQ(guiMode(), "paused");
    EXPECT_FALSE(g().gameSkill_dis);
}

TEST_F(InfoPopups, TheBombsPopupShowsLine40InItsTwoBoxes) {
    setSkills(100);
    showMenuScreen();
    g().STR_[39] = "=b";
    tap("infobomb");
    const auto* close = screen().INFOEXIT.get();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->id, "exitBomb");
    std::vector<std::string> texts;
    for (long i = 1; i <= popup()->numChildren(); ++i)
        if (auto* t = dynamic_cast<game::BitmapText*>(popup()->child(i))) texts.push_back(t->getText());
    // The empty upper part still gets its own text object, so two texts are found, upper first.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "b"}));
}

TEST_F(InfoPopups, ACloseTapInTheOpeningFrameIsDroppedAndTheNextOneCloses) {
    setSkills(100);
    showMenuScreen();
    tap("infotime");
    ASSERT_TRUE(screen().INFOEXIT);
    // Handing the event straight to skillTap lets no frame pass after the opening tap, which a tap
    // through the input could not do.
    engine::Event early = game::FakeTap(screen().INFOEXIT, "exitInfo");
    skill()->skillTap(early);  // same frame as the opening tap
    EXPECT_TRUE(screen().INFOEXIT);
    app().advanceFrames(1);
    tapOn(screen().INFOEXIT);
    EXPECT_FALSE(screen().INFOEXIT);
}

} // namespace

namespace {

// A game whose resources hold none of the pop-up's art.
class InfoPopupWithoutArt : public ::testing::Test, public testsupport::FreshGameOnOwnFiles {
protected:
    InfoPopupWithoutArt() {
        game::require<game::cleangroup>();
        g().STR_.assign(40, "text");
        g().gameSkill_dis = engine::display::newGroup();
        g().gameSkill_dis->data<game::SkillScreenFields>().mode = "mainMenu";
    }
};

TEST_F(InfoPopupWithoutArt, AMissingPictureLogsOnceAndTheCloseStillWorks) {
    engine::LogCapture log;
    game::require<game::l_infoUI>()->infoPower("mainMenu");
    int pictureLines = 0;
    for (const auto& l : log.lines()) pictureLines += l.find("info_power.png") != std::string::npos;
    EXPECT_EQ(pictureLines, 1);
    auto close = game::skillScreen()->INFOEXIT;
    ASSERT_TRUE(close);
    EXPECT_GT(close->contentBounds().width(), 0) << "a hit area without its art";
    auto* popup = close->parent();
    bool hasText = false;
    for (long i = 1; i <= popup->numChildren(); ++i) hasText |= dynamic_cast<game::BitmapText*>(popup->child(i)) != nullptr;
    EXPECT_TRUE(hasText);
    // The close control is passed directly, with no tap involved. Even without the picture it must
    // empty INFOEXIT and hand the back key to the skill screen, or the player could not leave.
    game::require<game::l_infoUI>()->close(close);
    EXPECT_EQ(g().BackButton, "skills");
    EXPECT_FALSE(game::skillScreen()->INFOEXIT);
}

} // namespace
