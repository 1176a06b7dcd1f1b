/*
 * Feeds touches, taps, keys and system events into a TestApp and compares what the listeners saw
 * with an exact expected log. Input pushed through input().push() waits in a queue until a frame
 * runs, so a delivery can only be checked after advanceFrames. Events pushed before the same frame
 * are handled together, which is how the tests reach coalescing and multitouch. Calls made on the
 * Input service itself, such as sendSystem and keyNameFor, take effect within the call.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "engine/input/Input.h"

#include <SDL_keycode.h>

using namespace engine;

namespace {

// Log entries read "who:name/phase", or just "who:name" when the event has no phase, as in
// "f:enterFrame". The handler's fixed answer, handled, decides whether delivery goes on to the
// next listener. Handlers capture this, so the Recorder must stay in place as long as events can
// reach them.
struct Recorder {
    std::vector<std::string> log;
    ListenerHandle listen(const std::string& who, bool handled) {
        return makeListener([this, who, handled](Event& e) {
            log.push_back(who + ":" + e.name + (e.phase.empty() ? "" : "/" + e.phase));
            return handled;
        });
    }
};

// Only queues the touch. The caller advances the frame, so several calls in a row land in one
// frame.
void touch(TestApp& app, const std::string& phase, double x, double y, long id = 0) {
    InjectedInput in;
    in.phase = phase;
    in.x = x;
    in.y = y;
    in.id = id;
    app.engine().input().push(in);
}

// Press and release share one point and one frame; the engine itself turns the pair into a tap
// event.
void tap(TestApp& app, double x, double y) {
    touch(app, "began", x, y);
    touch(app, "ended", x, y);
    app.advanceFrames(1);
}

} // namespace

TEST(Input, DeliveryOrderDeepestFirstThenAncestorsThenBeneathThenRuntime) {
    TestApp app;
    Recorder rec;
    auto under = display::newRect(0, 0, 100, 100);
    auto g = display::newGroup();
    auto child = display::newRect(10, 10, 20, 20, g);
    auto l1 = rec.listen("under", false), l2 = rec.listen("group", false), l3 = rec.listen("child", false),
         l4 = rec.listen("runtime", false);
    // Registration runs from back to front, with the runtime last, so the expected order cannot
    // come from the order of registration.
    under->addEventListener("touch", l1);
    g->addEventListener("touch", l2);
    child->addEventListener("touch", l3);
    app.engine().runtime().addEventListener("touch", l4);
    touch(app, "began", 15, 15);
    app.advanceFrames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"child:touch/began", "group:touch/began", "under:touch/began",
                                                 "runtime:touch/began"}));
    // Stop at the first true.
    rec.log.clear();
    // A handler's answer is fixed when it is made, so making the group consume the touch means
    // swapping its listener. The removal needs the very handle that was registered, which is why
    // l2 and l3 are kept.
    g->removeEventListener("touch", l2);
    g->addEventListener("touch", rec.listen("group", true));
    touch(app, "ended", 15, 15);
    app.advanceFrames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"child:touch/ended", "group:touch/ended"}));
    // Removal by identity.
    rec.log.clear();
    child->removeEventListener("touch", l3);
    // The handle is already gone, so a second removal reports false and changes nothing.
    EXPECT_FALSE(child->removeEventListener("touch", l3));
    // This point is on under but off the child. The group's consuming listener stays silent too,
    // because a group is reached only through a descendant that was hit.
    touch(app, "began", 50, 50);
    app.advanceFrames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"under:touch/began", "runtime:touch/began"}));
}

TEST(Input, AlphaZeroSkippedUnlessHitTestable) {
    TestApp app;
    Recorder rec;
    auto back = display::newRect(0, 0, 100, 100);
    // Made after back and so in front of it. Its listener returns true, so if it were hit, back
    // would hear nothing; that makes the two expected logs exclude each other.
    auto ghost = display::newRect(0, 0, 100, 100);
    ghost->alpha = 0;
    back->addEventListener("touch", rec.listen("back", false));
    ghost->addEventListener("touch", rec.listen("ghost", true));
    touch(app, "began", 5, 5);
    app.advanceFrames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"back:touch/began"}));
    rec.log.clear();
    ghost->isHitTestable = true;
    touch(app, "moved", 6, 6);
    app.advanceFrames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"ghost:touch/moved"}));
}

TEST(Input, FocusSendsTheRestOfATouchToOneObject) {
    TestApp app;
    Recorder rec;
    auto a = display::newRect(0, 0, 50, 50);
    auto b = display::newRect(100, 0, 50, 50);
    a->addEventListener("touch", makeListener([&](Event& e) {
        rec.log.push_back("a:" + e.phase + "@" + std::to_string(static_cast<int>(e.x)) + " from " +
                          std::to_string(static_cast<int>(e.xStart)));
        // Focus is taken for one touch id, from inside the began handler. The moved and ended
        // events at x = 120 then still come to a, while xStart stays at 10 for the whole gesture.
        if (e.phase == "began") app.stage().setFocus(a, e.id);
        return true;
    }));
    b->addEventListener("touch", rec.listen("b", true));
    app.engine().runtime().addEventListener("touch", rec.listen("runtime", false));
    touch(app, "began", 10, 10, 3);
    app.advanceFrames(1);
    touch(app, "moved", 120, 10, 3);  // over b, but focused on a
    app.advanceFrames(1);
    touch(app, "ended", 120, 10, 3);
    app.advanceFrames(1);
    // The same id is used again on purpose: had the focus outlived the ended event, this press
    // would go to a instead of b.
    touch(app, "began", 120, 10, 3);  // released with the end
    app.advanceFrames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"a:began@10 from 10", "a:moved@120 from 10", "a:ended@120 from 10",
                                                 "b:touch/began"}));
}

TEST(Input, MultitouchOffDeliversOnlyTheOldestTouchAndMovesCoalesce) {
    TestApp app;
    Recorder rec;
    std::vector<std::string> seen;
    app.engine().runtime().addEventListener("touch", makeListener([&](Event& e) {
        seen.push_back(std::to_string(e.id) + e.phase + std::to_string(static_cast<int>(e.x)));
        return false;
    }));
    // Five events go into one frame and two come out. Touch 1 is the oldest, so touch 2 is
    // ignored, and the moves of touch 1 to 11 and 12 merge into "1moved12".
    touch(app, "began", 10, 10, 1);
    touch(app, "began", 20, 20, 2);
    touch(app, "moved", 11, 10, 1);
    touch(app, "moved", 12, 10, 1);  // same frame: only the latest moved arrives
    touch(app, "moved", 21, 20, 2);
    app.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1began10", "1moved12"}));
    seen.clear();
    // Both touches end here, so neither is still down when the multitouch part reuses the ids.
    touch(app, "ended", 12, 10, 1);
    touch(app, "ended", 21, 20, 2);
    app.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1ended12"}));

    seen.clear();
    input::setMultitouch(true);
    touch(app, "began", 10, 10, 1);
    touch(app, "began", 20, 20, 2);
    app.advanceFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1began10", "2began20"}));
    seen.clear();
    input::setMultitouch(false);  // mid-gesture: the newer touch is dropped silently
    touch(app, "moved", 30, 20, 2);
    touch(app, "moved", 15, 10, 1);
    app.advanceFrames(1);
    // Touch 2 gets no closing ended or cancelled event when multitouch goes off, so a listener
    // that tracks ids must not count on one.
    EXPECT_EQ(seen, (std::vector<std::string>{"1moved15"}));
}

TEST(Input, TapsCountWithinTimeAndDistance) {
    TestApp app;
    std::vector<int> taps;
    auto r = display::newRect(0, 0, 200, 200);
    r->addEventListener("tap", makeListener([&](Event& e) {
        taps.push_back(e.numTaps);
        return true;
    }));
    tap(app, 50, 50);
    tap(app, 55, 50);   // within 300 ms and 20 points: a double tap
    app.advanceFrames(12);
    tap(app, 55, 50);   // too late: counts 1 again
    // From (55, 50) to (100, 100) is about 67 points, well over the 20 allowed, so the count
    // starts again at 1.
    tap(app, 100, 100); // too far
    touch(app, "began", 10, 10);
    touch(app, "ended", 40, 10);  // a drag, not a tap
    app.advanceFrames(1);
    // Five gestures give four entries, because the 30 point drag yields no tap at all.
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 1, 1}));
}

TEST(Input, BulkRemovalOfRuntimeFunctionListeners) {
    TestApp app;
    Recorder rec;
    Runtime& rt = app.engine().runtime();
    rt.addEventListener("touch", rec.listen("t", false));
    rt.addEventListener("enterFrame", rec.listen("f", false));
    auto obj = display::newRect(0, 0, 1, 1);
    // An object listener is called through its slot of the event's name, so the slot is filled
    // before the object is registered.
    obj->slots["enterFrame"] = [&](Event&) {
        rec.log.push_back("obj");
        return false;
    };
    rt.addEventListener("enterFrame", ObjRef<>(obj));
    // A copy of the registrations, so the loop below can remove listeners from the runtime without
    // disturbing what it iterates over.
    const auto listed = rt.functionListeners();
    EXPECT_EQ(listed.at("touch").size(), 1u);
    EXPECT_EQ(listed.at("enterFrame").size(), 1u) << "object listeners are not function listeners";
    for (const auto& [event, handles] : listed)
        for (const auto& h : handles) rt.removeEventListener(event, h);
    app.advanceFrames(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"obj"}));
    obj->removeSelf();  // its registration goes with it
    rec.log.clear();
    app.advanceFrames(1);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(rt.count("enterFrame"), 0u);
}

TEST(Input, KeysMapPerProfileAndConsume) {
    TestApp app;
    Input& in = app.engine().service<Input>();
    // Escape becomes "back" only with hardwareKeys on. Rows with key code 0 have just a name to go
    // by, and it comes through unchanged, as injected keys need; SDL's "A" comes out in lower
    // case.
    const struct {
        bool hardwareKeys;
        int sdlKey;
        const char* name;
        const char* expected;
    } cases[] = {
        {true, SDLK_ESCAPE, "Escape", "back"},     {false, SDLK_ESCAPE, "Escape", "escape"},
        {true, SDLK_BACKSPACE, "Backspace", "back"}, {true, SDLK_AC_BACK, "AC Back", "back"},
        {true, SDLK_PLUS, "+", "volumeUp"},        {true, SDLK_EQUALS, "=", "volumeUp"},
        {true, SDLK_KP_PLUS, "Keypad +", "volumeUp"}, {true, SDLK_MINUS, "-", "volumeDown"},
        {true, SDLK_KP_MINUS, "Keypad -", "volumeDown"}, {true, SDLK_a, "A", "a"},
        {true, 0, "back", "back"},                 {true, 0, "volumeUp", "volumeUp"},
    };
    for (const auto& c : cases) {
        in.hardwareKeys = c.hardwareKeys;
        EXPECT_EQ(in.keyNameFor(c.sdlKey, c.name), c.expected) << c.name;
    }
    in.hardwareKeys = true;
    std::vector<std::string> unconsumed;
    in.onUnconsumedKey = [&](const Event& e) { unconsumed.push_back(e.keyName + "/" + e.phase); };
    // Returns true for "back" alone. Of the two keys pushed below, that one is consumed, and only
    // "volumeUp" goes on to onUnconsumedKey.
    app.engine().runtime().addEventListener("key", makeListener([](Event& e) { return e.keyName == "back"; }));
    for (const char* name : {"back", "volumeUp"}) {
        InjectedInput k;
        k.kind = InjectedInput::Kind::Key;
        k.keyName = name;
        k.phase = "down";
        app.engine().input().push(k);
    }
    app.advanceFrames(1);
    EXPECT_EQ(unconsumed, (std::vector<std::string>{"volumeUp/down"}));
}

TEST(Input, SystemEventsSuspendStopsTheClockExitOnce) {
    TestApp app;
    std::vector<std::string> types;
    app.engine().runtime().addEventListener("system", makeListener([&](Event& e) {
        types.push_back(e.type);
        return false;
    }));
    Input& in = app.engine().service<Input>();
    in.sendSystem("applicationSuspend");
    // Repeats are swallowed: five sendSystem calls give three events, since the second suspend and
    // the second exit change nothing.
    in.sendSystem("applicationSuspend");  // already suspended
    EXPECT_TRUE(in.suspended());
    in.sendSystem("applicationResume");
    in.sendSystem("applicationExit");
    in.sendSystem("applicationExit");
    EXPECT_EQ(types, (std::vector<std::string>{"applicationSuspend", "applicationResume", "applicationExit"}));
    // The exit event goes to the listeners and also leaves the quit request set on the engine.
    EXPECT_TRUE(app.engine().quitRequested());
}
