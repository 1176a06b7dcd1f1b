/*
 * Checks native alerts, which are drawn as a modal object named "nativeAlert" and also kept in a
 * queue of pending alerts. An alert is answered from code with answerAlert or dismissAlert, or by
 * a tap on one of its buttons, and either way its listener hears the result. Only the first alert
 * in the queue takes answers. The modal is found again by name whenever it is needed, since the
 * display object comes and goes while the queue entry stays.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "engine/native/Alert.h"

using namespace engine;

namespace {

// Records "clicked 2" for a button and the bare action, such as "cancelled", for anything else.
// The listener captures this, so the object has to outlive the alerts it answers for.
struct Answers {
    std::vector<std::string> got;
    native::AlertListener listener() {
        return [this](const native::AlertEvent& e) {
            got.push_back(e.action == "clicked" ? "clicked " + std::to_string(e.index) : e.action);
        };
    }
};

// Null when no alert is drawn, which the tests use to see that it has closed.
DisplayObject* modal(TestApp& app) { return app.findByName("nativeAlert"); }

void tapAt(TestApp& app, Point p) {
    InjectedInput in;
    in.kind = InjectedInput::Kind::Tap;
    in.x = p.x;
    in.y = p.y;
    app.engine().input().push(in);
    app.advanceFrames(1);
}

// Buttons are numbered from 1. An absent button gives a point far off the screen, so the tap that
// follows hits nothing and the test fails on its expectation instead of on a null pointer.
Point buttonCentre(TestApp& app, int index) {
    DisplayObject* b = app.findByName("alertButton" + std::to_string(index));
    return b ? b->contentBounds().center() : Point{-1000, -1000};
}

} // namespace

TEST(NativeAlert, AnsweredFromScriptOrTest) {
    TestApp app;
    Answers a;
    native::showAlert("Rate us", "Would you like to rate the game?", {"Yes", "Later"}, a.listener());
    ASSERT_NE(modal(app), nullptr);
    ASSERT_EQ(native::pendingAlerts().size(), 1u);
    EXPECT_EQ(native::pendingAlerts()[0].buttons, (std::vector<std::string>{"Yes", "Later"}));

    LogQuiet quiet;
    // With two buttons the valid answers are 1 and 2, so 0 and 3 are the nearest values outside
    // the range.
    EXPECT_FALSE(native::answerAlert(0));
    EXPECT_FALSE(native::answerAlert(3));
    EXPECT_TRUE(a.got.empty()) << "a button it lacks leaves the alert up";
    EXPECT_TRUE(native::answerAlert(2));
    EXPECT_EQ(a.got, (std::vector<std::string>{"clicked 2"}));
    EXPECT_EQ(modal(app), nullptr);
    EXPECT_FALSE(native::answerAlert(1)) << "no alert is up";
    EXPECT_FALSE(native::dismissAlert());

    native::showAlert("OMG!", "Reset all Game data requires device restart.", {"Yes", "No Way"}, a.listener());
    EXPECT_TRUE(native::dismissAlert());
    // Only the last entry is compared, because got still holds the answer to the first alert.
    EXPECT_EQ(a.got.back(), "cancelled");
    EXPECT_TRUE(native::pendingAlerts().empty());
}

TEST(NativeAlert, AnsweredByATapOnItsButton) {
    TestApp app;
    Answers a;
    native::showAlert("OMG!", "Reset all Game data requires device restart.", {"Yes", "No Way"}, a.listener());
    app.advanceFrames(1);
    tapAt(app, buttonCentre(app, 2));
    EXPECT_EQ(a.got, (std::vector<std::string>{"clicked 2"}));
    EXPECT_EQ(modal(app), nullptr);
}

TEST(NativeAlert, TakesEveryTouchAndTapWhileUp) {
    TestApp app;
    int beneath = 0, runtime = 0;
    auto button = display::newRect(0, 0, 480, 320);
    // The comma expression counts the call and then returns true. One handle serves the tap and
    // touch of button and the tap of late, so beneath is their sum.
    const ListenerHandle count = makeListener([&](Event&) { return ++beneath, true; });
    button->addEventListener("tap", count);
    button->addEventListener("touch", count);
    app.engine().runtime().addEventListener("tap", makeListener([&](Event&) { return ++runtime, true; }));
    Answers a;
    native::showAlert("Title", "Message", {"OK"}, a.listener());
    // Made after the alert in the same frame, yet beneath it by the next input.
    auto late = display::newRect(0, 0, 480, 320);
    late->addEventListener("tap", count);
    app.advanceFrames(1);

    // Points near two opposite corners and in the middle of the 480 x 320 screen, to show that the
    // alert blocks input well outside its buttons.
    for (Point p : {Point{5, 5}, Point{240, 160}, Point{475, 315}}) tapAt(app, p);
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(runtime, 0);
    EXPECT_TRUE(a.got.empty()) << "a tap off the buttons does not answer";

    tapAt(app, buttonCentre(app, 1));
    EXPECT_EQ(a.got, (std::vector<std::string>{"clicked 1"}));
    tapAt(app, {5, 5});
    EXPECT_GT(beneath, 0) << "once it is gone, taps reach the game again";
}

TEST(NativeAlert, StaysOnTopAndSurvivesATeardown) {
    TestApp app;
    native::showAlert("Title", "Message", {"A", "B"});
    // This puts a rectangle above the alert; the alert takes the top place back during the next
    // frame.
    display::newRect(0, 0, 10, 10)->toFront();
    app.advanceFrames(1);
    // Children are numbered from 1, and the last one is the topmost.
    EXPECT_EQ(app.stage().child(app.stage().numChildren()), modal(app));

    // A screen teardown removes every group on the stage; the alert is still up.
    while (app.stage().numChildren() > 0) app.stage().child(1)->removeSelf();
    // The loop above removed the alert's own object along with the rest. The pending entry
    // survives that, and this frame draws it again.
    app.advanceFrames(1);
    ASSERT_NE(modal(app), nullptr);
    EXPECT_TRUE(native::answerAlert(2));
}

TEST(NativeAlert, LaterAlertsWaitTheirTurn) {
    TestApp app;
    std::vector<std::string> order;
    // The queue goes from [first, second] to [second, from callback]: answering the first alert
    // takes it off, and its callback adds a new one at the end. That is why the size is 2 both
    // before and after the answer.
    native::showAlert("first", "", {"OK"}, [&](const native::AlertEvent&) {
        order.push_back("first");
        native::showAlert("from callback", "", {"OK"}, [&](const native::AlertEvent&) { order.push_back("third"); });
    });
    native::showAlert("second", "", {}, [&](const native::AlertEvent& e) {
        order.push_back("second " + e.action + " " + std::to_string(e.index));
    });
    ASSERT_EQ(native::pendingAlerts().size(), 2u);
    EXPECT_EQ(native::pendingAlerts()[1].buttons, (std::vector<std::string>{"OK"})) << "no buttons offers OK";
    EXPECT_TRUE(native::answerAlert(1));
    ASSERT_EQ(native::pendingAlerts().size(), 2u);
    EXPECT_EQ(native::pendingAlerts()[0].title, "second");
    EXPECT_TRUE(native::answerAlert(1));
    // Dismissing still runs the listener, so "third" appears in the order without any click.
    EXPECT_TRUE(native::dismissAlert());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second clicked 1", "third"}));
    EXPECT_EQ(modal(app), nullptr);
}

TEST(NativeAlert, LongTextAndManyButtonsStayOnScreen) {
    TestApp app({.profile = "win-simulator"});
    // The runs of 40 and 30 letters contain no space, so breaking lines at spaces alone cannot
    // make them narrower.
    native::showAlert("A title", std::string(40, 'w') + " " + std::string(30, 'x') + " and some more words to wrap",
                      {"A rather long first choice", "Second", "Third"});
    DisplayObject* m = modal(app);
    ASSERT_NE(m, nullptr);
    const Bounds b = m->contentBounds();
    // The small margin on both sides allows for floating-point rounding in the bounds.
    EXPECT_GE(b.xMin, -0.01);
    EXPECT_LE(b.xMax, 480.01);
    for (int k = 1; k <= 3; ++k) {
        const Bounds bb = app.findByName("alertButton" + std::to_string(k))->contentBounds();
        EXPECT_GE(bb.yMin, 0) << k;
        EXPECT_LE(bb.yMax, 320) << k;
    }
    EXPECT_LT(buttonCentre(app, 1).y, buttonCentre(app, 2).y) << "buttons too wide for a row are stacked";
}
