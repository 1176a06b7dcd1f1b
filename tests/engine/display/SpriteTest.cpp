/*
 * Plays short frame sequences on a test engine and checks which frame shows and which events
 * arrive on each engine frame. The helper run() builds a fresh app, strip sheet and sprite,
 * records into a Trace while it steps, and returns that for comparison with lists worked out by
 * hand. The last test drives its own sprite, because it pauses, switches sequence and sets frames
 * between steps.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "support/Scenes.h"

using namespace engine;

namespace {
struct Trace {
    std::vector<std::string> events;  // "phase@frame"
    std::vector<int> frames;          // sprite frame after each engine frame
};

Trace run(const SpriteSequence& seq, int engineFrames) {
    TestApp app;
    auto sheet = testsupport::makeStripSheet(8, 4, 4);
    auto s = display::newSprite(sheet, {seq});
    Trace t;
    // Attached before play(), since the expected events start with a began at engine frame 0.
    s->addEventListener("sprite", makeListener([&](Event& e) {
        t.events.push_back(e.phase + "@" + std::to_string(e.frame));
        return false;
    }));
    s->play();
    for (int k = 0; k < engineFrames; ++k) {
        // One step at a time, so entry k holds the frame after engine frame k + 1.
        app.advanceFrames(1);
        t.frames.push_back(s->frame());
    }
    return t;
}
} // namespace

TEST(DisplaySprite, FramesAdvanceOnTheExpectedFrames) {
    // 4 frames over 400 ms: a new frame every 100 ms, i.e. on engine frames 3, 6, 9.
    SpriteSequence seq{"walk", {}, 1, 4, 400, 1};
    const Trace t = run(seq, 12);
    EXPECT_EQ(t.frames, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4}));
    EXPECT_EQ(t.events, (std::vector<std::string>{"began@0", "next@3", "next@6", "next@9", "ended@12"}));
}

TEST(DisplaySprite, LoopsForeverAndBounces) {
    SpriteSequence loop{"spin", {}, 1, 3, 100, 0};  // a frame every 33.3 ms
    Trace t = run(loop, 7);
    EXPECT_EQ(t.frames, (std::vector<int>{2, 3, 1, 2, 3, 1, 2}));
    EXPECT_EQ(t.events[3], "loop@3") << "a restart sends loop in place of next";

    // Frame numbers are positions in the list, so 1, 2, 3 show sheet frames 5, 6, 7. One bounce is
    // four steps (2, 3, 2, 1), so two of them end on engine frame 8.
    SpriteSequence bounce{"flap", {5, 6, 7}, 1, 1, 100, 2, true};
    t = run(bounce, 10);
    // 7 -> 6 on the way back, then round again; two loops end on the first frame.
    EXPECT_EQ(t.frames, (std::vector<int>{2, 3, 2, 1, 2, 3, 2, 1, 1, 1}));
    EXPECT_EQ(t.events.back(), "ended@8");
}

TEST(DisplaySprite, SequencesFramesAndPause) {
    TestApp app;
    auto sheet = testsupport::makeStripSheet(8, 4, 4);
    auto s = display::newSprite(sheet, {{"a", {}, 1, 4, 400, 0}, {"b", {8, 7}, 1, 1, 0, 0}});
    EXPECT_EQ(s->sequence(), "a");
    s->setSequence("nope");
    EXPECT_EQ(s->sequence(), "a") << "unknown names do nothing";
    s->play();
    app.advanceFrames(3);
    EXPECT_EQ(s->frame(), 2);
    s->pause();
    // Had the clock run on, 33 frames or 1100 ms would show frame 4.
    app.advanceFrames(30);
    EXPECT_EQ(s->frame(), 2);
    s->play();
    app.advanceFrames(3);
    EXPECT_EQ(s->frame(), 3) << "resumes where it paused";
    s->setSequence("b");
    EXPECT_EQ(s->sheetFrame(), 8);
    s->setFrame(2);
    EXPECT_EQ(s->sheetFrame(), 7);
    s->play();
    app.advanceFrames(5);
    EXPECT_EQ(s->sheetFrame(), 7) << "no time: the frame stands still";
    EXPECT_EQ(display::newSprite(nullptr, {}).get(), nullptr);
}
