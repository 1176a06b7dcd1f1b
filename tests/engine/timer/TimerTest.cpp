/*
 * Checks when the callbacks of performWithDelay run and what their handles report, by stepping an
 * app one fixed frame at a time. A timer fires in the first frame whose clock has reached its due
 * time, at most once in a frame. Frame k of the default app stands at k * 33.3 ms, so the expected
 * frame numbers follow from the delays. Handles pause, resume or cancel a timer and turn invalid
 * once it is spent or cancelled.
 */
#include <gtest/gtest.h>

#include "engine/harness/TestApp.h"
#include "engine/timer/Timer.h"

using namespace engine;

namespace {
// The frames (1-based) on which a timer fires during the first n frames.
std::vector<long> firingFrames(double delay, long iterations, long n, double frameMs = 0) {
    TestApp app({.frameMs = frameMs});
    std::vector<long> out;
    // 0 iterations repeat without end, so n alone bounds the run.
    timer::performWithDelay(delay, [&](TimerEvent&) { out.push_back(app.frame()); }, iterations);
    app.advanceFrames(n);
    return out;
}
} // namespace

TEST(Timer, FiresOnTheExpectedFrameAt30Fps) {
    const struct {
        double delay;
        long iterations;
        // A delay of 50 falls due at 50, 100 and 150 ms. The first frames to reach these stand at
        // 66.7, 100 and 166.7 ms, hence 2, 3, 5.
        std::vector<long> frames;
    } cases[] = {
        {0, 1, {1}},            // never in the frame that made it
        {1, 1, {1}},            // below one frame: the next frame
        {33, 1, {1}},
        {34, 1, {2}},
        {100, 1, {3}},          // exactly on the frame at 100 ms
        {1000, 1, {}},          // later than these frames (see below)
        {100, 3, {3, 6, 9}},
        {50, 0, {2, 3, 5, 6, 8, 9}},  // due 50, 100, 150, ...: never twice in a frame
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},  // a 0 ms repeat fires once per frame
        {10, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firingFrames(c.delay, c.iterations, 9), c.frames) << c.delay << " ms x" << c.iterations;
    EXPECT_EQ(firingFrames(1000, 1, 40), (std::vector<long>{30}));
}

TEST(Timer, EqualDelaysFireInStartOrderAndEventsCarryTheCount) {
    TestApp app;
    std::vector<std::string> order;
    auto a = timer::performWithDelay(100, [&](TimerEvent& e) { order.push_back("a" + std::to_string(e.count)); }, 2);
    a.setName("first");
    timer::performWithDelay(100, [&](TimerEvent& e) {
        order.push_back("b" + std::to_string(e.count));
        EXPECT_EQ(e.source->isValid(), false) << "a one-shot is spent while it runs";
    });
    timer::performWithDelay(50, [&](TimerEvent& e) {
        EXPECT_EQ(e.time, app.now());
        order.push_back("c");
    });
    app.advanceFrames(6);
    // c is due at 50 ms, in frame 2. a and b share 100 ms, frame 3, where a was started first; a
    // comes again at 200 ms, frame 6.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a1", "b1", "a2"}));
    EXPECT_EQ(a.name(), "first");
}

TEST(Timer, PauseResumeAndCancel) {
    TestApp app;
    int fired = 0;
    auto h = timer::performWithDelay(200, [&](TimerEvent&) { ++fired; });
    app.advanceFrames(3);  // 100 ms in: 100 left
    EXPECT_NEAR(timer::pause(h), 100, 1e-6);
    EXPECT_TRUE(h.isPaused());
    app.advanceFrames(30);
    EXPECT_EQ(fired, 0);
    timer::resume(h);  // re-armed at now + 100
    // Resumed at 1100 ms and due at 1200, so two frames reach only 1166.7 and the third fires it.
    app.advanceFrames(2);
    EXPECT_EQ(fired, 0);
    app.advanceFrames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(h.isValid());
    EXPECT_EQ(timer::cancel(h), 0) << "a spent handle does nothing";

    auto late = timer::performWithDelay(500, [&](TimerEvent&) { ++fired; });
    app.advanceFrames(6);
    // Cancel returns the time left: 500 less the 200 ms of six frames.
    EXPECT_NEAR(timer::cancel(late), 300, 1e-6);
    app.advanceFrames(30);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, CancelledInsideItsOwnCallback) {
    TestApp app;
    int fired = 0;
    TimerHandle self;
    self = timer::performWithDelay(10, [&](TimerEvent& e) {
        ++fired;
        // The source handle stands for the running timer, so cancelling through it invalidates
        // self as well.
        if (e.count == 2) timer::cancel(*e.source);
    }, 0);
    app.advanceFrames(10);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(self.isValid());
}

TEST(Timer, CallbackCapturesAreReleasedOnceSpent) {
    TestApp app;
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    timer::performWithDelay(10, [token](TimerEvent&) {});
    // Leaves the callback's copy as the only owner, so watch expires just when the timer lets go
    // of its callback.
    token.reset();
    EXPECT_FALSE(watch.expired());
    app.advanceFrames(1);
    EXPECT_TRUE(watch.expired()) << "a module captured by its own timer lives just as long";
}

TEST(Timer, AStallCausesNoBurst) {
    TestApp app({.frameMs = 250});  // long frames stand for a stall
    std::vector<long> frames;
    // Seven periods of 33 ms fit into each 250 ms frame, yet the timer may fire only once in it.
    timer::performWithDelay(33, [&](TimerEvent&) { frames.push_back(app.frame()); }, 0);
    app.advanceFrames(4);
    EXPECT_EQ(frames, (std::vector<long>{1, 2, 3, 4}));
}
