#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "shell/TNT.h"
#include "support/FreshGame.h"

using namespace engine;
using game::TNT;

namespace {
struct TNTTest : ::testing::Test, testsupport::FreshGame {
    std::shared_ptr<TNT> tnt = game::tnt();

    // Frame times (ms) at which a manager timer fires within n frames.
    std::vector<double> fires(double duration, long count, int frames) {
        std::vector<double> out;
        const double start = app.now();
        tnt->newTimer(duration, [&, start](game::TimerEvent&) { out.push_back(std::round(app.now() - start)); }, count);
        app.advanceFrames(frames);
        return out;
    }
};
} // namespace

TEST_F(TNTTest, EveryDurationRunsOnePointOneTimesAsLong) {
    // 275, 550, 825 ms fall on the frames at 300, 567 and 833 ms.
    EXPECT_EQ(fires(250, 3, 40), (std::vector<double>{300, 567, 833}));
    // 1000 ms fires at 1100 ms, the frame at 1100.
    EXPECT_EQ(fires(1000, 1, 40), (std::vector<double>{1100}));
}

TEST_F(TNTTest, PauseAndResumeNeverChangeWhenItEnds) {
    std::vector<double> at;
    auto h = tnt->newTimer(1000, [&](game::TimerEvent& e) {
        at.push_back(std::round(app.now()));
        EXPECT_EQ(e.name, "gameTimer");
        EXPECT_EQ(std::get<double>(e.userData), 7);
    }, 1, "gameTimer", 7.0);
    app.advanceMs(550);  // about half of the 1100 run
    const double pausedAt = app.now();
    tnt->pauseAllTimers();
    h.pause();  // a second pause keeps the first remainder
    app.advanceMs(2000);
    h.pause();
    const double resumedAt = app.now();
    tnt->resumeAllTimers();
    app.advanceMs(2000);
    ASSERT_EQ(at.size(), 1u);
    // The time spent running adds up to 1100 ms, to the next frame.
    const double ran = at[0] - (resumedAt - pausedAt);
    EXPECT_GE(ran, 1100 - 0.5);
    EXPECT_LT(ran, 1100 + 1000.0 / 30);
    EXPECT_FALSE(h.isValid());
    h.resume();  // resuming a dead timer does nothing
}

TEST_F(TNTTest, RepeatingTimersCannonLoadedAndCancelAll) {
    int ticks = 0, loaded = 0;
    tnt->newTimer(40, [&](game::TimerEvent&) { ++ticks; }, 0);
    auto cannon = tnt->newTimer(100, [&](game::TimerEvent&) { ++loaded; });
    cannon.pause();
    cannon.setCannonLoaded(true);
    app.advanceMs(440);
    EXPECT_EQ(ticks, 10) << "due every 44 ms up to the frame at 466 ms";
    for (int k = 0; k < 3; ++k) {
        tnt->pauseAllTimers();
        tnt->resumeAllTimers();
    }
    EXPECT_TRUE(cannon.isPaused()) << "a cannon-loaded timer stays paused";
    cannon.setCannonLoaded(false);
    cannon.resume();
    app.advanceMs(120);
    EXPECT_EQ(loaded, 1);
    tnt->cancelAllTimers();
    EXPECT_EQ(tnt->timerCount(), 0u);
    const int before = ticks;
    app.advanceMs(500);
    EXPECT_EQ(ticks, before) << "cancelled timers never call back";
}

TEST_F(TNTTest, TransitionsPauseResumeAndComplete) {
    auto r = display::newRect(-5, -5, 10, 10);
    int completions = 0;
    TransitionParams p;
    p.x = 110;
    p.time = 500;  // 550 ms of manager time
    p.onComplete = [&](DisplayObject&) { ++completions; };
    auto h = tnt->newTransition(r, p);
    app.advanceMs(300);
    tnt->pauseAllTransitions();
    const double at = r->x;
    EXPECT_NEAR(at, 60, 1e-6);
    app.advanceMs(1000);
    EXPECT_EQ(r->x, at);
    tnt->resumeAllTransitions();
    app.advanceMs(233);
    EXPECT_LT(r->x, 110);
    app.advanceMs(34);
    EXPECT_EQ(r->x, 110);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.isValid());

    // A transition cancelled while paused is not restarted and is taken out.
    auto h2 = tnt->newTransition(r, p);
    h2.pause();
    h2.cancel();
    tnt->resumeAllTransitions();
    EXPECT_EQ(tnt->transitionCount(), 0u);
    app.advanceMs(1000);
    EXPECT_EQ(r->x, 110);
}

TEST_F(TNTTest, AForgottenManagersHandlesDoNothing) {
    int ticks = 0;
    auto h = tnt->newTimer(100, [&](game::TimerEvent&) { ++ticks; }, 0);
    tnt->nilTNT();
    EXPECT_FALSE(game.modules.isLoaded("TNT"));
    h.pause();
    h.cancel();
    app.advanceMs(250);
    EXPECT_EQ(ticks, 2) << "nothing is cancelled; its handles answer nothing";
    EXPECT_NE(game::tnt(), tnt) << "the next use loads a fresh manager";
    game::tnt()->cancelAllTimers();

    // Unloading the module by name cancels what it still runs.
    int fresh = 0;
    game::tnt()->newTimer(50, [&](game::TimerEvent&) { ++fresh; }, 0);
    game::unrequire("TNT");
    app.advanceMs(200);
    EXPECT_EQ(fresh, 0);
}
