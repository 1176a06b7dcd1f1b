// The dispatcher's tables: scale, flip, alpha and zoom with their clamps,
// z-depth, lock/lockon, delete, dupe, the layer panel and save.
#include <cmath>

#include "editor/EditorFixture.h"
#include "editor/Tools.h"
#include "editor/unloadStage.h"
#include "engine/core/Log.h"

namespace edtest {
namespace {

using game::editor::Slide;

// Most commands act on the focused object, so the helper here provides one by a real pick.
class Dispatch : public EditorFixture {
protected:
    // Places the object under the point it then taps, so the selection goes through picking and
    // not through the state. An older object left at 240, 160 could take the tap instead, which is
    // why loops remove theirs.
    engine::Group& selected(const std::string& name, const char* kind = "static") {
        engine::Group& obj = object(name, 240, 160);
        obj.data<game::leveldata::LevelObject>().objType = game::leveldata::LevelValue::text(kind);
        armPick();
        tapAt(240, 160);
        EXPECT_EQ(ed()->state().focusObject.get(), &obj);
        return obj;
    }
};

// A step changes the size by 0.05 and keeps the sign, so plus turns -1 into -1.05. The size never
// falls below 0.05: min on 0.06 and -0.07 gives 0.05 and -0.05. A scale of 0 would lose the sign
// and with it the flip.
TEST_F(Dispatch, ScaleStepsFlipsAndTheFloor) {
    engine::Group& obj = selected("crate");
    const struct {
        const char* id;
        double xs0, ys0, xs, ys;
    } rows[] = {
        {"plus", 1, 1, 1.05, 1.05},   {"min", 1, 1, 0.95, 0.95},      {"plus", -1, 1, -1.05, 1.05},
        {"reset", -2, 3, 1, 1},       {"flipH", 0.5, 1, -0.5, 1},     {"flipV", 1, 0.5, 1, -0.5},
        {"min", 0.06, -0.07, 0.05, -0.05}, {"min", 0.05, 0.05, 0.05, 0.05},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        obj.xScale = r.xs0;
        obj.yScale = r.ys0;
        tapCb(r.id);
        EXPECT_NEAR(obj.xScale, r.xs, 1e-9);
        EXPECT_NEAR(obj.yScale, r.ys, 1e-9);
        EXPECT_NE(obj.xScale, 0);
    }
    // The text belongs to the last row of the table, so a new row at the end changes it.
    EXPECT_EQ(line("OBJ"), "xScale:(0.05 ) yScale:(0.05 )");
}

// The object starts opaque, so the first plus already meets the upper bound, and the 50 taps run
// down into the lower one.
TEST_F(Dispatch, AlphaStaysWithinZeroAndOne) {
    engine::Group& obj = selected("crate");
    tapCb("alphaplus");
    EXPECT_DOUBLE_EQ(obj.alpha, 1);
    for (int i = 0; i < 50; ++i) tapCb("alphaplusmin");
    EXPECT_DOUBLE_EQ(obj.alpha, 0);
    tapCb("alphaplusreset");
    EXPECT_DOUBLE_EQ(obj.alpha, 1);
    EXPECT_EQ(line("MODE"), "Alpha: crate");
    EXPECT_EQ(line("OBJ"), "Alpha:  (1)");
}

TEST_F(Dispatch, ZoomStaysWithinitsBoundsAndMoveResetGoesHome) {
    engine::Group& root = *fresh.g().level_display;
    for (int i = 0; i < 8; ++i) {
        // Each tap gets 250 ms, longer than the 200 ms flash of a button, before the next one.
        tapCb("zoom-out");
        fresh.app.advanceMs(250);
    }
    EXPECT_NEAR(root.xScale, 0.2, 1e-9);
    for (int i = 0; i < 30; ++i) {
        tapCb("zoom-in");
        fresh.app.advanceMs(250);
    }
    EXPECT_NEAR(root.xScale, 5, 1e-9);
    // Pans the level by hand, so the reset has to undo both a shift and the zoom of 5.
    root.x = 77;
    tapCb("move-reset");
    EXPECT_EQ(root.xScale, 1);
    EXPECT_EQ(root.x, 0);
    EXPECT_EQ(root.xReference, 0);
}

// The depth is read as the index within ground_dis: one step up takes the first object from 1 to
// 2.
TEST_F(Dispatch, ZDepthAndCommandsWithoutASelection) {
    engine::Group& first = selected("first");
    engine::Group& second = object("second", 100, 100);
    tapCb("zdepthmin");
    EXPECT_EQ(fresh.g().ground_dis->indexOf(&first), 1);
    tapCb("zdepthplus");
    EXPECT_EQ(fresh.g().ground_dis->indexOf(&first), 2);
    ed()->removeFocuse();
    EXPECT_EQ(line("MODE"), "Pick Object!");
    const double before = second.xScale;
    // With nothing focused, each of these must do nothing. The second object stands by as a
    // witness that no command falls back on some other object.
    for (const char* id : {"plus", "zdepthplus", "alphaplusmin", "resetdeg", "delet", "dupe", "move"}) tapCb(id);
    EXPECT_EQ(second.xScale, before);
    EXPECT_EQ(second.alpha, 1);
}

TEST_F(Dispatch, TheFlashShowsTheOnImageFor200ms) {
    tapCb("reload");
    auto* off = ctlAnywhere("reload");
    auto* on = ctlAnywhere("reloadon");
    EXPECT_FALSE(off->isVisible);
    EXPECT_TRUE(on->isVisible);
    // Goes past the 200 ms, after which the two images must have swapped back.
    fresh.app.advanceMs(250);
    EXPECT_TRUE(off->isVisible);
    EXPECT_FALSE(on->isVisible);
    EXPECT_TRUE(calls.empty()) << "reload is only the flash";
}

TEST_F(Dispatch, LockHidesCollisionShapesAndLockonShowsAll) {
    // Builds a collision shape, shown or hidden. The returned pointer stays good because the
    // display tree, not the lambda, keeps the object.
    auto mk = [&](bool shown) {
        engine::Group& c = object("square", 50, 50);
        c.data<game::leveldata::LevelObject>().objType = game::leveldata::LevelValue::text("collision");
        c.isVisible = shown;
        return &c;
    };
    engine::Group* a = mk(true);
    engine::Group* b = mk(false);
    // Lock and lockon are two images of one switch: tapping one hides it and shows the other. Lock
    // does not remember what it hid, so lockon shows every collision shape, b included.
    tapCb("lock");
    EXPECT_FALSE(a->isVisible);
    EXPECT_FALSE(ctl("lock")->isVisible);
    EXPECT_TRUE(ctl("lockon")->isVisible);
    tapCb("lockon");
    EXPECT_TRUE(a->isVisible);
    EXPECT_TRUE(b->isVisible) << "also one hidden before";
}

TEST_F(Dispatch, DeleteRemovesTheObjectAndItsListeners) {
    engine::Group& obj = selected("crate");
    // The references are taken before the delete because they read as empty once their object is
    // gone; a plain pointer could not be tested afterwards.
    engine::ObjRef<> box = obj.data<game::leveldata::EditorObject>().box;
    engine::ObjRef<engine::Group> ref(&obj);
    tapCb("delet");
    EXPECT_FALSE(ref);
    EXPECT_FALSE(box);
    EXPECT_FALSE(ed()->state().focusObject);
    EXPECT_EQ(line("MODE"), "Pick Object!");
    tapAt(240, 160);  // nothing left there to pick
}

// The static object is the control case: its single recorded call shows that the tap does reach
// the dupe command, so the zeros for the other kinds are real refusals.
TEST_F(Dispatch, DupeIsRefusedForWidgetsBackgroundsAndSpinners) {
    for (const char* kind : {"widget", "backgrounds", "spinners", "static"}) {
        SCOPED_TRACE(kind);
        calls.clear();
        ed()->removeFocuse();
        engine::Group& obj = selected(kind, kind);
        tapCb("dupe");
        EXPECT_EQ(calls.size(), std::string(kind) == "static" ? 1u : 0u);
        obj.removeSelf();
    }
}

TEST_F(Dispatch, LayerLockUnlockAndInsert) {
    // Hands the touch straight to tochLayer, without hit-testing; only the target's id and the
    // phase matter to the test.
    auto touchCtl = [&](const std::string& id, const char* phase) {
        engine::Event e;
        e.name = "touch";
        e.phase = phase;
        e.target = ctlAnywhere(id)->ref();
        ed()->tochLayer(e);
    };
    touchCtl("layer-2", "began");
    EXPECT_EQ(ed()->state().editLayer, 6) << "a locked layer is not chosen";
    touchCtl("toggleLock-2", "began");
    EXPECT_FALSE(ctl("lock-2")->isVisible);
    touchCtl("layer-2", "began");
    EXPECT_EQ(ed()->state().editLayer, 2);
    // Locking the chosen layer again also takes away its highlight.
    touchCtl("toggleLock-2", "began");
    EXPECT_TRUE(ctl("lock-2")->isVisible);
    EXPECT_FALSE(ctl("layer-2on")->isVisible);

    auto& g = fresh.g();
    // Layer 7 lives in fground_dis, so the group has to exist before the insert moves an object
    // into it.
    g.fground_dis = engine::display::newGroup(g.level_display);
    engine::Group& obj = selected("crate");
    tapCb("layer");
    EXPECT_TRUE(ed()->state().layerMoveMode);
    EXPECT_TRUE(ctl("insert-7")->isVisible);
    // This is row 6: from row 1 it is 5 steps of 24, or 120, down. The marker does not stand at
    // row 2, the layer chosen above.
    EXPECT_EQ(ctl("currentLayer")->y, ctl("layer-1")->y - 24 + 24 * 6);
    touchCtl("insert-7", "began");
    touchCtl("insert-7", "ended");
    EXPECT_EQ(obj.parent(), g.fground_dis.get());
    // An absent layer field would read as 0 here and fail the check.
    EXPECT_EQ(obj.data<game::leveldata::LevelObject>().layer.numberOr(0), 7);
    EXPECT_EQ(line("MODE"), "Moved to Layer(7)");
    EXPECT_FALSE(ctl("insert-7")->isVisible);
    EXPECT_FALSE(ed()->state().layerMoveMode);
}

// The two steps of 100 ms lie on either side of the delay: no call at 100, exactly one at 200.
TEST_F(Dispatch, SaveWritesTheStageAsItStandsAfter150ms) {
    engine::Group& obj = selected("crate");
    tapCb("save");
    fresh.app.advanceMs(100);
    obj.x = 99;  // a change made during the delay is saved too
    EXPECT_TRUE(calls.empty());
    fresh.app.advanceMs(100);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::string("save ") + kLevel);
    EXPECT_EQ(line("MODE"), std::string("Saved: ") + kLevel);
}

TEST_F(Dispatch, AFailedSaveSaysSo) {
    // The cast relies on the fixture having installed a RecordingOutside. Its result is set before
    // the tap, so the save made after the delay reports failure.
    static_cast<RecordingOutside&>(ed()->outside()).saveResult = false;
    tapCb("save");
    fresh.app.advanceMs(200);
    EXPECT_EQ(line("MODE"), std::string("Save FAILED: ") + kLevel);
}

// Two bars slide at the same time, the left one by 50 in x and the top one by 18 in y, each
// turning from alpha 0.6 to 1. A second tap must bring the left bar back to exactly its start, so
// offsets cannot pile up.
TEST_F(Dispatch, TabsSlideTheirBars) {
    engine::Group* left = ctl("pick")->parent();
    engine::Group* top = ctl("top-tab")->parent();
    const double lx = left->x, ty = top->y;
    tapCb("left-tab");
    tapCb("top-tab");
    fresh.app.advanceMs(200);
    EXPECT_DOUBLE_EQ(left->x, lx + 50);
    EXPECT_DOUBLE_EQ(left->alpha, 1);
    EXPECT_DOUBLE_EQ(top->y, ty + 18);
    tapCb("right-tab");
    fresh.app.advanceMs(200);
    EXPECT_TRUE(ed()->state().isOut(Slide::RightPop)) << "the layer panel slides with the bar";
    tapCb("left-tab");
    fresh.app.advanceMs(200);
    EXPECT_DOUBLE_EQ(left->x, lx);
    EXPECT_DOUBLE_EQ(left->alpha, 0.6);
}

} // namespace
} // namespace edtest

namespace edtest {
namespace {

// Gives the clean-up tests their own suite name on the plain fixture.
class Unload : public EditorFixture {};

// Fills the stage with things that must go and things that must stay, then sets a focus and two
// modes by hand, so that each check after the clear can fail.
TEST_F(Unload, ClearStageKeepsTheLayersBackdropAndEditorGroups) {
    auto& g = fresh.g();
    g.color_dis = engine::display::newGroup(g.level_display);
    auto backdrop = engine::display::newGroup(g.color_dis);
    engine::display::newRect(0, 0, 10, 10, backdrop)->name = "_myRec";
    engine::display::newRect(0, 0, 10, 10, backdrop)->name = "_myRec2";
    // A loose rectangle directly in color_dis is level content and goes, unlike the backdrop group
    // beside it, which keeps both its rectangles.
    auto sky = engine::display::newRect(0, 0, 10, 10, g.color_dis);
    engine::Group& crate = object("crate", 240, 160);
    engine::ObjRef<engine::Group> held(&crate);
    engine::ObjRef<> box = crate.data<game::leveldata::EditorObject>().box;
    armPick();
    tapAt(240, 160);
    ed()->state().linkPickMode = true;
    ed()->state().popupOpen = true;
    ed()->unload().clearStage();
    EXPECT_FALSE(held);
    EXPECT_FALSE(box);
    EXPECT_FALSE(sky);
    EXPECT_TRUE(backdrop);
    EXPECT_EQ(backdrop->numChildren(), 2);
    // Later loads add to these groups, so they are emptied and not removed.
    EXPECT_TRUE(g.ground_dis && !g.ground_dis->isRemoved()) << "the layer groups stay";
    EXPECT_FALSE(ed()->state().focusObject);
    EXPECT_FALSE(ed()->state().linkPickMode);
    EXPECT_FALSE(ed()->state().popupOpen);
    EXPECT_TRUE(chrome()->getDisplay()) << "the chrome is not the stage's";
}

TEST_F(Unload, ClearEditorRemovesTheChromeAndItsListeners) {
    engine::DisplayObject* pick = ctl("pick");
    ASSERT_NE(pick, nullptr);
    // The reference is what can be asked after the clear; the plain pointer above must not be used
    // again by then.
    engine::ObjRef<> ref = pick->ref();
    ed()->unload().clearEditor(chrome()->getDisplay().get());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(chrome()->getDisplay());
    // The lookup by id has to forget the control too, or it would hand out a pointer to a removed
    // object.
    EXPECT_EQ(ctl("pick"), nullptr);
    chrome()->build();  // the next visit builds it again
    EXPECT_NE(ctl("pick"), nullptr);
}

} // namespace
} // namespace edtest
