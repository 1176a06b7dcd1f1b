/*
 * Checks the values that transitions write to a display object, at 30 frames a second. Each test
 * fills TransitionParams, starts a run with to or from, advances the app and reads the object
 * back. Progress comes from the time elapsed since the delay ended, bent by the easing. The
 * returned handle pauses, resumes or cancels the run and turns invalid when it completes or its
 * target is removed.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "engine/timer/Transition.h"

using namespace engine;

namespace {
std::vector<double> sampleX(TestApp& app, DisplayObject& o, int frames) {
    std::vector<double> out;
    for (int k = 0; k < frames; ++k) {
        app.advanceFrames(1);
        // Rounds to three decimals, so a table value such as 3.333 can be compared exactly with 30
        // / 9.
        out.push_back(std::round(o.x * 1000) / 1000);
    }
    return out;
}
} // namespace

TEST(Transition, SampledPerFrameForToFromDelayAndEasing) {
    const struct {
        const char* what;
        bool from;
        double delay;
        Easing easing;
        // One frame is a third of the 100 ms: InQuad gives 30 * 1/9 = 3.333, OutQuad 30 * 5/9 =
        // 16.667, InOutQuad 30 * 2/9 = 6.667. With a delay of 50 the second frame is 16.7 ms into
        // the run, hence 5.
        std::vector<double> xs;
    } cases[] = {
        // 100 ms from x 0 to 30: frames at 33.3, 66.7, 100 ms.
        {"to", false, 0, Easing::Linear, {10, 20, 30, 30}},
        // From 30 back to 0: jumps to 30 at once, then runs.
        {"from", true, 0, Easing::Linear, {20, 10, 0, 0}},
        // Start values are read when the delay ends.
        {"delay", false, 50, Easing::Linear, {0, 5, 15, 25, 30}},
        {"inQuad", false, 0, Easing::InQuad, {3.333, 13.333, 30}},
        {"outQuad", false, 0, Easing::OutQuad, {16.667, 26.667, 30}},
        {"inOutQuad", false, 0, Easing::InOutQuad, {6.667, 23.333, 30}},
    };
    for (const auto& c : cases) {
        TestApp app;
        auto r = display::newRect(-5, -5, 10, 10);
        TransitionParams p;
        p.x = 30;
        p.time = 100;
        p.delay = c.delay;
        p.easing = c.easing;
        if (c.from) {
            p.x = 30;
            // For from, p holds the start, and the object's present x of 0 becomes the end.
            transition::from(r, p);
            EXPECT_EQ(r->x, 30) << c.what;
        } else {
            transition::to(r, p);
        }
        EXPECT_EQ(sampleX(app, *r, static_cast<int>(c.xs.size())), c.xs) << c.what;
    }
}

TEST(Transition, CompletesOnceWithExactEndValuesAfterTheSample) {
    TestApp app;
    auto r = display::newRect(0, 0, 10, 10);
    std::vector<std::string> order;
    TransitionParams p;
    p.alpha = 0.25;
    p.width = 40;
    p.rotation = 90;
    p.time = 0;  // a time of 0 ends at the next frame
    p.onComplete = [&](DisplayObject& o) {
        order.push_back("complete alpha=" + std::to_string(o.alpha));
    };
    auto h = transition::to(r, p);
    EXPECT_EQ(r->alpha, 1) << "nothing until the next frame";
    // The run ends in the first of these frames; the other two would show a second completion.
    app.advanceFrames(3);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(r->alpha, 0.25);
    EXPECT_EQ(r->width(), 40);
    EXPECT_EQ(r->rotation, 90);
    EXPECT_FALSE(h.isValid());
}

TEST(Transition, NewestWinsRemovedTargetEndsQuietlyCancelAndPause) {
    TestApp app;
    auto r = display::newRect(0, 0, 10, 10);
    TransitionParams a, b;
    a.y = 100;
    a.time = 300;
    b.y = -100;
    b.time = 300;
    transition::to(r, a);
    transition::to(r, b);
    // Nine frames are the full 300 ms, so y shows which of the two runs prevailed.
    app.advanceFrames(9);
    EXPECT_EQ(r->y, -100);

    bool completed = false;
    TransitionParams c;
    c.x = 50;
    c.time = 100;
    c.onComplete = [&](DisplayObject&) { completed = true; };
    auto h = transition::to(r, c);
    app.advanceFrames(1);
    // Removed a third into the run; the frames below pass its end time, yet onComplete must stay
    // silent.
    r->removeSelf();
    app.advanceFrames(5);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.isValid());

    auto s = display::newRect(-5, -5, 10, 10);  // x starts at 0
    TransitionParams d;
    d.x = 90;
    d.time = 300;
    auto hd = transition::to(s, d);
    app.advanceFrames(3);  // a third of the way
    transition::pause(hd);
    // Longer than the whole transition, so a clock that ran on during the pause would show as an x
    // of 90.
    app.advanceFrames(30);
    EXPECT_NEAR(s->x, 30, 1e-6);
    transition::resume(hd);
    app.advanceFrames(3);
    EXPECT_NEAR(s->x, 60, 1e-6) << "the paused span does not count";
    // Cancel leaves x where it stands, neither jumping to 90 nor going back to 0.
    transition::cancel(hd);
    app.advanceFrames(10);
    EXPECT_NEAR(s->x, 60, 1e-6);
}
