/*
 * Checks what is stripped from display objects when they are destroyed, by three routes:
 * cleanGroup on a whole tree, a group's removeSelf, and a parent's remove. The routes differ in
 * how much they strip, from everything down to the touch handler alone. The tests attach handlers
 * for each stripped event, destroy the objects, and look at what remains. Because destroyed
 * objects drop out of their references, each test first takes a shared pointer to what it wants to
 * inspect.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"
#include "support/FreshGame.h"

using namespace engine;
using game::cleanGroup;

namespace {

// An object that handles the five stripped events itself, logging calls.
struct Handled {
    // Not owned. The handlers also capture this object, so both it and the log must outlive any
    // event they may receive.
    std::vector<std::string>* log;
    void attach(DisplayObject& o, const std::string& who) {
        for (const char* e : game::kStrippedEvents) {
            o.slots[e] = [this, who, e](Event&) {
                log->push_back(who + ":" + e);
                return false;
            };
            // Frame events are sent by the runtime, not by the object, so this listener is
            // registered elsewhere and has to be removed there too.
            if (std::string(e) == "enterFrame") Engine::current().runtime().addEventListener(e, ObjRef<>(&o));
            else o.addEventListener(e, ObjRef<>(&o));
        }
    }
};

struct CleanGroupTest : ::testing::Test, testsupport::FreshGame {
    // Base classes are built before members, so the fresh game is in place when this module is
    // required.
    std::shared_ptr<game::cleangroup> installed = game::require<game::cleangroup>();
};

} // namespace

TEST_F(CleanGroupTest, CleanGroupDestroysLeavesFirstAndStripsEverything) {
    std::vector<std::string> order, calls;
    auto top = display::newGroup();
    auto mid = display::newGroup(top);
    auto deep = display::newGroup(mid);
    auto a = display::newRect(0, 0, 10, 10, deep);
    auto b = display::newRect(0, 0, 10, 10, top);
    Handled h{&calls};
    const std::vector<std::pair<DisplayObject*, std::string>> all{
        {top.get(), "top"}, {mid.get(), "mid"}, {deep.get(), "deep"}, {a.get(), "a"}, {b.get(), "b"}};
    for (const auto& [o, who] : all) {
        h.attach(*o, who);
        o->addEventListener("finalize", makeListener([&order, w = who](Event&) {
            order.push_back(w);
            return false;
        }));
        o->id = who;
        o->tween = true;
    }
    // The reference must go empty when the object is destroyed, while the shared pointer keeps its
    // memory alive for the checks after that.
    ObjRef<> keptA = a;
    std::shared_ptr<DisplayObject> holdA = a.lock();
    cleanGroup(top);
    // Last child first, each after its own children, the group last.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "deep", "mid", "top"}));
    EXPECT_EQ(app.stage().numChildren(), 0);
    EXPECT_FALSE(keptA);
    EXPECT_EQ(holdA->id, "") << "game fields are cleared";
    EXPECT_FALSE(holdA->tween);
    EXPECT_TRUE(holdA->slots.empty());
    // A second pass over the same object would have left 0.01.
    EXPECT_NEAR(holdA->xScale, 0.1, 1e-12) << "shrunk once";
    // Runs real frames, so that a frame listener left behind would write to the log.
    app.advanceFrames(2);
    EXPECT_TRUE(calls.empty()) << "no frame listener survives";
    EXPECT_EQ(app.engine().runtime().count("enterFrame"), 0u);
}

TEST_F(CleanGroupTest, SelfRemovalStripsChildrenButNotTheGroupsOwnHandlers) {
    std::vector<std::string> calls;
    Handled h{&calls};
    auto g = display::newGroup();
    ASSERT_NE(dynamic_cast<game::CleanGroup*>(g.get()), nullptr) << "every game group is a clean group";
    auto child = display::newRect(0, 0, 10, 10, g);
    h.attach(*child, "child");
    g->slots["tap"] = [](Event&) { return true; };
    std::shared_ptr<DisplayObject> holdChild = child.lock(), holdGroup = g.lock();
    g->removeSelf();
    EXPECT_TRUE(holdChild->slots.empty()) << "the five listeners of each child are stripped";
    EXPECT_NEAR(holdChild->xScale, 0.1, 1e-12);
    EXPECT_TRUE(holdGroup->slots.count("tap")) << "the group's own handler stays";
    EXPECT_EQ(holdGroup->xScale, 1);
}

TEST_F(CleanGroupTest, RemoveChildStripsOnlyTouchAndIgnoresBadIndices) {
    std::vector<std::string> calls;
    Handled h{&calls};
    auto g = display::newGroup();
    auto child = display::newRect(0, 0, 10, 10, g);
    h.attach(*child, "child");
    std::shared_ptr<DisplayObject> hold = child.lock();
    // An index past the last child must leave the group as it was.
    g->remove(5);  // no child there
    EXPECT_EQ(g->numChildren(), 1);
    // This route takes off only touch, so tap and enterFrame handlers are expected to survive it.
    g->remove(child.get());
    EXPECT_EQ(g->numChildren(), 0);
    EXPECT_FALSE(hold->slots.count("touch"));
    EXPECT_TRUE(hold->slots.count("tap"));
    EXPECT_TRUE(hold->slots.count("enterFrame"));
    // The stage's remove-child is the same operation.
    auto onStage = display::newRect(0, 0, 1, 1);
    onStage->slots["touch"] = [](Event&) { return true; };
    std::shared_ptr<DisplayObject> holdStage = onStage.lock();
    app.stage().remove(onStage.get());
    EXPECT_FALSE(holdStage->slots.count("touch"));
    EXPECT_NEAR(holdStage->xScale, 0.1, 1e-12);
}

TEST_F(CleanGroupTest, CleanGroupOnASingleObjectAndOnNothing) {
    auto t = display::newText("hello", 0, 0, "systemFont", 12);
    t->name = "label";
    std::shared_ptr<DisplayObject> hold = t.lock();
    cleanGroup(t);
    EXPECT_TRUE(hold->isRemoved());
    EXPECT_EQ(hold->name, "");
    // The cast gives the null a type, so that it is passed as an object pointer.
    cleanGroup(static_cast<DisplayObject*>(nullptr));
    // The reference is empty by now, so cleaning the same object twice must do nothing.
    cleanGroup(t);  // already gone
}
