/*
 * Tests the level strip and the episode carousel by playing timed touches and measuring how long
 * the strip takes to come to rest. The expected time is the remaining distance divided by the
 * speed the pager should have picked, so a wrong speed fails even when the page is right. Page 1
 * of a level strip rests at x 0 and page 2 at -480. The page index, the lit dot and the saved page
 * normally change together, and the freeze tests show where they part. The last tests cover the
 * page each pager opens on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/FrontEndFixture.h"
#include "frontend/PagerCore.h"
#include "frontend/slider.h"
#include "frontend/slider_lvl.h"
#include "shell/l_gameMain.h"

namespace {

using frontendtest::FrontEndTest;

// Short frames keep the timing fine enough: the shortest slide measured lasts 12.5 ms, less than
// one frame at the usual 33 ms.
constexpr double kFrameMs = 5;

using frontendtest::TouchStep;

class LevelPager : public FrontEndTest {
protected:
    void SetUp() override {
        start({.frameMs = kFrameMs});
        g().levelMenu_dis[0]->y = 0;  // grid 1 on screen
        app().advanceMs(300);         // its opening slide is over
    }
    std::shared_ptr<game::slider_lvl> pager() { return game::require<game::slider_lvl>(); }
    engine::ObjRef<engine::Group> strip() { return pager()->getSlide(1); }
    game::LevelStrip& stripFields() { return strip()->data<game::LevelStrip>(); }
    // Runs until the strip rests on the page; the ms that took, or -1.
    double settle(int page) {
        const double t0 = app().now();
        // Waits for position and index together, and compares x exactly, so the strip must land on
        // its page and not merely near it.
        const bool rested = app().runUntil(
            [&] { return strip()->x == game::pager::pageX(page, 480) && stripFields().currSlideIndex == page; }, 3000);
        return rested ? app().now() - t0 : -1;
    }
    // Returns the first lit dot, counted from 1 as children are, or 0 when there is no dot group
    // or none is lit.
    int dotShown() {
        auto* dots = dynamic_cast<engine::Group*>(strip()->parent()->child(2));
        for (long i = 1; dots && i <= dots->numChildren(); ++i)
            if (dots->child(i)->data<game::PageDot>().onObj->isVisible) return static_cast<int>(i);
        return 0;
    }
};

struct GestureRow {
    const char* name;
    int fromPage;
    std::vector<TouchStep> steps;
    int page;
    double settleMs;  // remaining distance over the speed the release chose
};

TEST_F(LevelPager, ReleasesSnapOrFlickByTheLastStep) {
    // The release speed is the last move over the time to the release. In the first left flick 30
    // points in 15 ms give 2 a millisecond, so the remaining 450 take 225 ms. A snap runs at 0.8 a
    // millisecond whatever the finger did, and the rows of 333 and 667 points a second enclose the
    // limit between the two.
    const GestureRow rows[] = {
        {"slow past half a page: the next page", 1,
         {{"began", 400, 150, 5}, {"moved", 100, 150, 50}, {"ended", 100, 150, 1000}}, 2, 180 / 0.8},
        {"slow and short: back", 1, {{"began", 400, 150, 5}, {"moved", 300, 150, 50}, {"ended", 300, 150, 1000}}, 1,
         100 / 0.8},
        {"flick left: one page on at its speed", 1,
         {{"began", 400, 150, 5}, {"moved", 370, 150, 5}, {"ended", 370, 150, 15}}, 2, 450 / 2.0},
        {"flick right on page 1: back at the snap speed", 1,
         {{"began", 300, 150, 5}, {"moved", 330, 150, 5}, {"ended", 330, 150, 15}}, 1, 30 / 0.8},
        {"flick left on the last page: back at the snap speed", 2,
         {{"began", 400, 150, 5}, {"moved", 370, 150, 5}, {"ended", 370, 150, 15}}, 2, 30 / 0.8},
        {"10 points released 30 ms later: 333 a second, a snap", 1,
         {{"began", 400, 150, 5}, {"moved", 390, 150, 5}, {"ended", 390, 150, 30}}, 1, 10 / 0.8},
        {"10 points released 15 ms later: 667 a second, a flick", 1,
         {{"began", 400, 150, 5}, {"moved", 390, 150, 5}, {"ended", 390, 150, 15}}, 2, 470 / (2.0 / 3)},
        {"a cancelled touch ends the drag as a release does", 1,
         {{"began", 400, 150, 5}, {"moved", 100, 150, 50}, {"cancelled", 100, 150, 1000}}, 2, 180 / 0.8},
        {"a drag that leaves the strip keeps its events", 1,
         {{"began", 400, 150, 5}, {"moved", 100, 310, 50}, {"ended", 100, 310, 1000}}, 2, 180 / 0.8},
    };
    for (const GestureRow& row : rows) {
        SCOPED_TRACE(row.name);
        // At this speed 480 points take under a millisecond, so the row starts at rest on its
        // page.
        pager()->slideTo(row.fromPage, 1e6, 1);
        app().advanceMs(50);
        ASSERT_EQ(stripFields().currSlideIndex, row.fromPage);
        gesture(row.steps);
        EXPECT_FALSE(pager()->dragging());
        const double took = settle(row.page);
        EXPECT_EQ(stripFields().currSlideIndex, row.page);
        // A slide can be seen to end only at a frame, hence one frame of tolerance.
        EXPECT_NEAR(took, row.settleMs, kFrameMs + 1e-6);
        EXPECT_EQ(dotShown(), row.page);
        EXPECT_EQ(rec().last_ep_slider.num(), row.page);
    }
}

TEST_F(LevelPager, ADotTapOnTheCurrentPageEndsAtOnce) {
    pager()->slideTo(2, 1e6, 1);
    app().advanceMs(50);
    // The two dots sit 21 points either side of the screen's middle at 240.
    tapAt(240 + 21, 272);  // the second dot
    // Only 10 ms, where a real slide across a page would take 192.
    app().advanceFrames(2);
    EXPECT_EQ(stripFields().currSlideIndex, 2);
    EXPECT_EQ(strip()->x, -480);
}

TEST_F(LevelPager, ADotTapPagesToItsPage) {
    tapAt(240 + 21, 272);  // the second dot
    EXPECT_NEAR(settle(2), 480 / 2.5, kFrameMs) << "at 2500 points a second";
    EXPECT_EQ(stripFields().currSlideIndex, 2);
}

TEST_F(LevelPager, ASpeedOfNothingTakesTheSnapSpeed) {
    // None of these gives a usable duration, so the pager falls back to 800 points a second: 600
    // ms for the 480 points.
    for (const double speed : {0.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(speed);
        pager()->slideTo(1, 1e6, 1);
        app().advanceMs(50);
        pager()->slideTo(2, speed, 1);
        EXPECT_NEAR(settle(2), 480 / 0.8, kFrameMs);
    }
}

TEST_F(LevelPager, ALevelHitFreezesTouchesAndStopsASlideWhereItStands) {
    pager()->slideTo(2, 800, 1);
    app().advanceMs(100);
    pager()->levelHit = true;
    // The strip is about 80 points along, 100 ms at 800 a second. With levelHit set this call
    // starts no slide but still stops the running one, so the strip stays between two pages.
    pager()->slideTo(1, 800, 1);
    const double stoppedAt = strip()->x;
    EXPECT_LT(stoppedAt, 0);
    EXPECT_GT(stoppedAt, -480);
    gesture({{"began", 400, 150, 5}, {"moved", 100, 150, 50}, {"ended", 100, 150, 100}});
    app().advanceMs(1000);
    EXPECT_EQ(strip()->x, stoppedAt);
    // The 2 was saved when the first slide was accepted, since that slide never reached its end.
    EXPECT_EQ(rec().last_ep_slider.num(), 2) << "the refused request is not remembered";
}

TEST_F(LevelPager, CanMoveLetsASlideEndButChangesNoDotAndNoPage) {
    pager()->slideTo(2, 800, 1);
    app().advanceMs(100);
    // Despite its name, true here freezes the dots, the saved page and releases, while a slide
    // already under way still lands.
    g().mainMenu_dis->data<game::MainMenuFields>().canMove = true;
    // A value that no page has, so a write at the end of the slide would show; the 2 saved at its
    // start would hide one.
    rec().last_ep_slider = 7;
    app().advanceMs(1000);
    EXPECT_EQ(strip()->x, -480);
    EXPECT_EQ(stripFields().currSlideIndex, 2);
    EXPECT_EQ(dotShown(), 1);
    EXPECT_EQ(rec().last_ep_slider.num(), 7);
    gesture({{"began", 400, 150, 5}, {"moved", 300, 150, 50}, {"ended", 300, 150, 100}});
    EXPECT_TRUE(pager()->dragging()) << "the frozen release leaves the drag on";
    tapAt(240 - 21, 272);  // the first dot
    app().advanceMs(500);
    EXPECT_EQ(stripFields().currSlideIndex, 2) << "dot taps are frozen too";
}

// The episode pager runs the same core with its own snap speed, half a width a page.
TEST_F(FrontEndTest, TheEpisodePagerSnapsAtItsOwnSpeed) {
    start({.frameMs = kFrameMs});
    g().mainMenu_dis->x = -480;
    g().epMenu_dis->x = 0;
    auto pager = game::require<game::slider>();
    // Cards lie 240 points apart, so 100 points fall short of half a card, and the slow release is
    // no flick: the strip has to return.
    gesture({{"began", 300, 140, 5}, {"moved", 200, 140, 50}, {"ended", 200, 140, 1000}});
    const double t0 = app().now();
    ASSERT_TRUE(app().runUntil([&] { return pager->strip()->x == 0; }, 1000));
    EXPECT_NEAR(app().now() - t0, 100 / 1.0, kFrameMs) << "100 points back at 1000 a second";
    EXPECT_EQ(pager->currentPage(), 1);
    EXPECT_FALSE(pager->dragging());
}

// At a build the first grid's pages reset last_ep_slider before the other
// grids start, so they open at page 1; the first grid's slide writes its page back.
TEST_F(FrontEndTest, AtABuildOnlyTheFirstGridOpensAtTheSavedPage) {
    start();
    rec().last_ep = "2";
    rec().last_ep_slider = 2;
    rec().lastSlider_ep_2 = 1;
    game::require<game::l_gameMain>()->CoreScreens("GameToLevel");
    // Gives the opening slides time to land before the page indexes are read.
    app().advanceMs(600);
    auto pager = game::require<game::slider_lvl>();
    EXPECT_EQ(pager->getSlide(1)->data<game::LevelStrip>().currSlideIndex, 2);
    EXPECT_EQ(pager->getSlide(2)->data<game::LevelStrip>().currSlideIndex, 1);
    EXPECT_EQ(pager->getSlide(3)->data<game::LevelStrip>().currSlideIndex, 1);
    EXPECT_EQ(rec().last_ep_slider.num(), 2);
}

TEST_F(FrontEndTest, TheCarouselOpensOnTheCardOfTheLastEpisode) {
    start();
    rec().last_ep = "3";
    game::require<game::l_gameMain>()->CoreScreens("GameToLevel");
    app().advanceFrames(1);
    auto pager = game::require<game::slider>();
    const double t0 = app().now();
    // Card 3 rests two steps of 240 to the left. The strip is checked for null first because the
    // rebuild may not have made it yet.
    ASSERT_TRUE(app().runUntil([&] { return pager->strip() && pager->strip()->x == -480; }, 2000));
    // 192 ms expected; the wide tolerance allows for the usual 33 ms frames.
    EXPECT_NEAR(app().now() - t0, 480 / 2.5, 40) << "at 2500 points a second";
    EXPECT_EQ(pager->currentPage(), 3);
}

} // namespace
