/*
 * Checks the episode cards: which are open, the totals they show, what a tap on one does and how
 * its title is bent. Cards are built from the save, so a test changes scores, rebuilds and then
 * reads a card through the slider that holds it. Tap tests first put the carousel where the play
 * button would have left it. The title's shape is a plain function and is tested without a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/FrontEndFixture.h"
#include "frontend/l_ep_menu.h"
#include "frontend/slider.h"
#include "frontend/slider_lvl.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_gameMain.h"

namespace {

using frontendtest::FrontEndTest;
using frontendtest::GameSetup;

class Carousel : public FrontEndTest {
protected:
    // New scores reach the cards only when the screens are built again; the wait lets that finish
    // before a card is read.
    void rebuild() {
        game::require<game::l_gameMain>()->CoreScreens("GameToLevel");
        app().advanceMs(700);
    }
    engine::Group* card(int n) { return dynamic_cast<engine::Group*>(game::require<game::slider>()->getSlide(n)); }
    // The card's picture: what takes the card's taps.
    engine::DisplayObject* picture(int n) { return card(n)->child(2); }
    // An open card needs both: its own number as the picture's id, by which the tap is understood,
    // and a tap listener to receive it.
    bool open(int n) { return picture(n)->id == std::to_string(n) && picture(n)->hasEventListener("tap"); }
    int locks(int n) {
        int count = 0;
        for (long i = 1; i <= card(n)->numChildren(); ++i) count += card(n)->child(i)->name == "naked-lock";
        return count;
    }
    // The texts come in the order of the card's children. The totals test relies on that order:
    // entry 1 is the stars and entry 3 the score.
    std::vector<std::string> texts(int n) {
        std::vector<std::string> out;
        for (long i = 1; i <= card(n)->numChildren(); ++i)
            if (auto* t = dynamic_cast<game::BitmapText*>(card(n)->child(i))) out.push_back(t->getText());
        return out;
    }
    void best(int e, int level, double score) { g().ep_[std::to_string(e)][static_cast<std::size_t>(level)].bestHighScore = score; }
    // Puts the carousel in place, as the play button's slide does.
    void show() {
        // Moves the main menu one screen, 480 points, to the left and the cards to the middle,
        // with no slide to wait for.
        g().mainMenu_dis->x = -480;
        g().epMenu_dis->x = 0;
        g().epMenu_dis->y = 0;
    }
};

TEST_F(Carousel, EpisodeCardsOpenByProgress) {
    struct Row {
        const char* name;
        std::function<void()> prepare;
        bool card2, card3;
    };
    // Card 2 opens when level 30 of episode 1 is won or when any level of episode 2 already has a
    // score; level 29 does not count. Card 3 follows the same pattern one episode on, and
    // levelLock opens both.
    const Row rows[] = {
        {"fresh save", [] {}, false, false},
        {"last level of episode 1 won", [this] { best(1, 30, 10); }, true, false},
        {"any level of episode 2 won", [this] { best(2, 7, 10); }, true, false},
        {"last level of episode 2 won", [this] { best(2, 30, 10); }, true, true},
        {"level 29 of episode 1 is not enough", [this] { best(1, 29, 10); }, false, false},
        {"levelLock", [this] { rec().levelLock = 1; }, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts anew, or the scores of the rows before it would open cards.
        start();
        row.prepare();
        rebuild();
        EXPECT_TRUE(open(1));
        EXPECT_EQ(open(2), row.card2);
        EXPECT_EQ(open(3), row.card3);
        EXPECT_FALSE(open(4)) << "the coming card never reacts";
        // A locked card shows its two locks, an open one none.
        EXPECT_EQ(locks(2), row.card2 ? 0 : 2);
        EXPECT_EQ(locks(3), row.card3 ? 0 : 2);
    }
}

TEST_F(Carousel, TheUnlockSwitchOpensEveryCard) {
    start({.unlock = true});
    EXPECT_TRUE(open(2));
    EXPECT_TRUE(open(3));
}

TEST_F(Carousel, TotalsSumTheEpisodesRecords) {
    start();
    EXPECT_EQ(texts(1)[1], "0/90");
    EXPECT_EQ(texts(1)[3], "0");
    for (int n = 1; n <= 30; ++n) {
        g().ep_["2"][static_cast<std::size_t>(n)].MaxStars = 3;
        best(2, n, 100 * n);
    }
    rebuild();
    EXPECT_EQ(texts(2)[1], "90/90");
    // The scores are 100, 200 up to 3000, so the total is 100 x 465 = 46500. The stars are 30 x 3
    // = 90, which is the full count.
    EXPECT_EQ(texts(2)[3], "46500");
    EXPECT_EQ(texts(1)[1], "0/90");
}

TEST_F(Carousel, ACardTapOpensItsGridAtItsRememberedPage) {
    start();
    // The remembered page of the grid. The tap has to bring up page 2, so slide 1 must end one
    // screen to the left, at -480.
    rec().lastSlider_ep_1 = 2;
    show();
    tap("1");  // the first object with id 1 is card 1's picture
    EXPECT_EQ(clicks(), 0) << "the click comes 10 ms later";
    // A frame lasts about 33 ms, so a single one is enough for the 10 ms delay to run out.
    app().advanceFrames(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(rec().last_ep.text(), "1");
    EXPECT_EQ(g().epMenu_dis->data<game::EpisodeMenuFields>().cEP, 1);
    app().advanceMs(700);
    EXPECT_EQ(g().BackButton, "levels");
    EXPECT_EQ(g().levelMenu_dis[0]->y, 0);
    EXPECT_EQ(game::require<game::slider_lvl>()->getSlide(1)->x, -480);
}

TEST_F(Carousel, TapsWhileBusyAreDropped) {
    start();
    show();
    g().focus = true;
    tap("1");
    // Far longer than the click's 10 ms delay, so a click that was only late would be counted.
    app().advanceMs(100);
    EXPECT_EQ(clicks(), 0) << "a tap under focus is dropped silently";
    EXPECT_EQ(g().epMenu_dis->y, 0);
    g().focus = false;
    // The two guards stand at different places: focus stops the tap before the click, while tween
    // lets it click and then stops the opening of the grid.
    g().epMenu_dis->tween = true;
    tap("1");
    app().advanceMs(700);
    EXPECT_EQ(clicks(), 1) << "a tap while the carousel moves clicks, and that is all";
    EXPECT_EQ(g().epMenu_dis->y, 0);
    EXPECT_EQ(g().BackButton, "main");
}

TEST(CardTitle, FlatForRightToLeftAndThaiCurvedElseByBytes) {
    struct Row {
        int langID;
        std::string title;
        double width;
        bool curved;
        double endAngle;
    };
    // The second row tells bytes from characters: its title has the length of 5 bytes, and the
    // angle has to follow that. The three rows with the same title as the first differ only in the
    // language, which alone makes them flat. An empty title is flat with angle 0 in a language
    // that otherwise bends.
    const Row rows[] = {
        {1, "Whispering Woods", 320, true, 20},
        {5, "\xC3\x89t\xC3\xA9", 60, true, 12},  // 3 characters, 5 bytes
        {15, "Whispering Woods", 320, false, 0},
        {19, "Whispering Woods", 320, false, 0},
        {23, "Whispering Woods", 320, false, 0},
        {1, "", 0, false, 0},
    };
    for (const Row& row : rows) {
        const game::CardTitle t = game::cardTitleShape(row.langID, row.title, row.width);
        EXPECT_EQ(t.curved, row.curved) << row.langID << " " << row.title;
        EXPECT_DOUBLE_EQ(t.endAngle, row.endAngle) << row.langID << " " << row.title;
    }
}

} // namespace
