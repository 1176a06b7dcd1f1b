/*
 * Checks how the game answers suspend and resume, and how the time spent away decides the rating
 * reward. Events go through the runtime's dispatcher, so they have an effect once the entry module
 * has added its system listener, and the fake screens log the calls that follow. The suspend tests
 * run on four profiles and take the expected result from suspendPausesLevel(). The rating tests
 * run on android and move the wall clock by hand between the two events.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/system/System.h"
#include "shell/MainTestSupport.h"

namespace {

using maintest::addControl;
using maintest::MainFixture;
using maintest::MainTest;

class SuspendTest : public MainTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SuspendTest, ALevelInPlayPausesOnSuspendAndResumes1100msAfterTheResume) {
    MainFixture f(GetParam(), docs());
    f.start();
    f.app.advanceMs(5200);
    // Asked of the engine under the current profile, so one test body covers both answers.
    const bool handled = engine::system::suspendPausesLevel();
    f.g().level_display = engine::display::newGroup();
    f.setLevelUp(true);
    f.screens.calls.clear();  // the menus the start-up built
    f.system("applicationSuspend");
    EXPECT_EQ(f.screens.calls, handled ? std::vector<std::string>{"levelPause"} : std::vector<std::string>{});
    f.screens.calls.clear();
    f.system("applicationResume");
    // The dim comes on every profile.
    EXPECT_EQ(f.app.stage().alpha, 0.9);
    EXPECT_EQ(f.g().level_display->alpha, 0.9);
    const double resumedAt = f.app.now();
    f.app.advanceMs(1000 + 1);
    EXPECT_EQ(f.app.stage().alpha, 1);
    EXPECT_EQ(f.g().level_display->alpha, 1);
    // The resume is held between two checks, 34 ms before and after 1100 ms. That is one frame at
    // 30 frames a second, rounded up.
    f.app.advanceMs(resumedAt + 1100 - 34 - f.app.now());
    EXPECT_TRUE(f.screens.calls.empty());
    f.app.advanceMs(resumedAt + 1100 + 34 - f.app.now());
    EXPECT_EQ(f.screens.calls, handled ? std::vector<std::string>{"levelResume"} : std::vector<std::string>{});
}

// Behind a panel, a tutorial or a result the level is not paused by the
// suspension, so the resume leaves it as its own screens left it.
TEST_P(SuspendTest, ALevelNotInPlayIsLeftAloneBySuspendAndResume) {
    MainFixture f(GetParam(), docs());
    f.start();
    f.app.advanceMs(5200);
    f.g().level_display = engine::display::newGroup();
    f.setLevelUp(true);
    // The level is still loaded and on display; this flag alone has to keep both events from
    // reaching it.
    game::require<testsupport::FakeLevel>()->playing = false;
    f.screens.calls.clear();
    f.system("applicationSuspend");
    f.system("applicationResume");
    f.app.advanceMs(1200);
    EXPECT_TRUE(f.screens.calls.empty());
}

TEST_P(SuspendTest, ResumeOnTheMenuRestartsTheMenuMusic) {
    MainFixture f(GetParam(), docs());
    f.start();
    f.app.advanceMs(5200);
    // The menu loop has played since the logo ended. Stopping it first means that an active
    // channel 2 can only be the work of the resume.
    engine::audio::get().stopAll();
    f.system("applicationSuspend");
    f.system("applicationResume");
    f.app.advanceMs(1100);
    EXPECT_EQ(engine::audio::get().isChannelActive(2), engine::system::suspendPausesLevel());
}

INSTANTIATE_TEST_SUITE_P(Profiles, SuspendTest, ::testing::Values("linux", "android", "ios", "win-simulator"));

TEST_F(MainTest, EventsInTheFirstSecondAndAHalfAreNotAnswered) {
    MainFixture f("android", docs());
    f.start();
    f.g().level_display = engine::display::newGroup();
    f.setLevelUp(true);
    // No time has passed since start(), and the listener is added at 1500 ms, so the event is
    // dropped even with a level up.
    f.system("applicationSuspend");
    EXPECT_TRUE(f.screens.calls.empty());
}

// The player agreed to rate: the 20 s reward timer runs on the manager.
class RatingTest : public MainTest {
protected:
    void SetUp() override {
        f.start();
        f.app.advanceMs(5200);
        // The heart is hidden first, so that seeing it later proves the reward reached the menu.
        f.g().mainMenu_dis->data<game::MainMenuFields>().heartr = engine::ObjRef<>(heart());
        heart()->isVisible = false;
        // The callback is empty, so any points must come from the return to the game and not from
        // the timer running out.
        f.g().rTimer = game::tnt()->newTimer(20000, [](game::TimerEvent&) {}, 1, "ratingTrue");
        f.screens.calls.clear();  // the menus the start-up built
    }
    // No frames run in between: the time away shows on the wall clock alone.
    void away(double seconds) {
        f.system("applicationSuspend");
        engine::system::advanceWallClock(seconds);
        f.system("applicationResume");
    }
    // Created on first use, because its parent group must exist first. Later calls return the same
    // object, even after the menu is gone.
    engine::ObjRef<engine::Rect>& heart() {
        if (!heart_) heart_ = engine::display::newRect(0, 0, 5, 5, f.g().mainMenu_dis);
        return heart_;
    }
    double points() { return f.g().g_saveData[1].skill_points.num(); }

    // Declared before heart_, so that the reference is released before the game it belongs to is
    // torn down.
    MainFixture f{"android", docs()};
    engine::ObjRef<engine::Rect> heart_;
};

TEST_F(RatingTest, AReturnAfter30sPaysNothingALaterLongOnePaysOnce) {
    away(30);
    EXPECT_EQ(points(), 0);
    // The short return pays nothing yet still ends the timer. The 50 s return below pays all the
    // same, so the payment does not depend on a running timer.
    EXPECT_FALSE(f.g().rTimer->isValid());
    away(50);
    EXPECT_EQ(points(), 100);
    EXPECT_EQ(f.g().g_saveData[1].ihaveRated.num(), 1);
    EXPECT_TRUE(heart()->isVisible);
    EXPECT_EQ(f.screens.calls, std::vector<std::string>{"updateStats"});
    // ihaveRated is 1 by now, which is why even a longer absence adds nothing to the 100 points.
    away(100);
    EXPECT_EQ(points(), 100);
}

TEST_F(RatingTest, PaidAt45sExactly) {
    // The limit itself counts as long enough.
    away(45);
    EXPECT_EQ(points(), 100);
}

TEST_F(RatingTest, InsideALevelOnlyTheSaveFieldsChange) {
    // SetUp already made the heart, so heart() below returns that object, still hidden, and does
    // not touch the menu group that is now gone.
    f.g().mainMenu_dis.reset();
    away(60);
    EXPECT_EQ(points(), 100);
    EXPECT_FALSE(heart()->isVisible);
}

} // namespace
