// Tool selection with its pop-outs, the rotation-step and layer highlights,
// picking through real hit-testing, the move box and the rotation ring.
#include <cmath>

#include "editor/EditorFixture.h"
#include "editor/Selection.h"
#include "editor/Tools.h"
#include "engine/core/NumText.h"

namespace edtest {
namespace {

using game::editor::Slide;

class Tools : public EditorFixture {};

// Each row begins with the five pop-outs out, picks one tool and compares the whole set. Picking
// "rotate" closes four and leaves Rotation, "pick", "move" and "layer" close all five, and
// "nothing" closes none but still hides the six marks.
TEST_F(Tools, ButtonPickClosesThePopOutsOfItsRow) {
    const Slide pops[] = {Slide::Scale, Slide::Rotation, Slide::Alpha, Slide::ZDepth, Slide::Hand};
    const struct {
        const char* tool;
        std::vector<Slide> stays;  // pop-outs left out
        const char* shown;
        // With -1 the mark has to keep what it had, which is visible, because the loop shows it
        // before the pick.
        int layeron;  // -1 unchanged
    } rows[] = {
        {"pick", {}, "pickon", 0},
        {"move", {}, "moveon", 0},
        {"rotate", {Slide::Rotation}, "rotateon", 0},
        {"scale", {Slide::Scale}, "scaleon", 0},
        {"alpha", {Slide::Alpha}, "alphaon", 0},
        {"layer", {}, nullptr, 1},
        {"zdepth", {Slide::ZDepth}, "zdepthon", 0},
        {"hand", {Slide::Hand}, nullptr, -1},
        {"nothing", {Slide::Scale, Slide::Rotation, Slide::Alpha, Slide::ZDepth, Slide::Hand}, nullptr, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tool);
        // toggle() flips a pop-out, so one left out by the row before is skipped here; toggling
        // Rotation again after the "rotate" row would close it.
        for (Slide p : pops)
            if (!ed()->state().isOut(p)) ed()->tools().toggle(p);
        ctl("layeron")->isVisible = true;
        // The slides get 200 ms before the pick. No time passes after it, so isOut() has to change
        // with the pick itself and not when a slide ends.
        fresh.app.advanceMs(200);
        ed()->buttonPick(r.tool);
        for (Slide p : pops) {
            const bool stays = std::find(r.stays.begin(), r.stays.end(), p) != r.stays.end();
            EXPECT_EQ(ed()->state().isOut(p), stays) << static_cast<int>(p);
        }
        // A null shown means that all six marks are hidden. The null test comes first because a
        // string must not be compared with a null pointer.
        for (const char* mark : {"pickon", "moveon", "rotateon", "scaleon", "alphaon", "zdepthon"})
            EXPECT_EQ(ctl(mark)->isVisible, r.shown && std::string(mark) == r.shown) << mark;
        if (r.layeron >= 0) EXPECT_EQ(ctl("layeron")->isVisible, r.layeron == 1);
        else EXPECT_TRUE(ctl("layeron")->isVisible);
        EXPECT_EQ(ctl("zdepth")->isVisible, std::string(r.tool) != "zdepth");
    }
}

// The second toggle comes 40 ms into the first slide, while the pop-out is between its two places.
// Both ends have to be fixed positions: if the way back were counted from wherever the group
// happened to be, it would drift with each quick double tap, and the third toggle would miss home
// + 50.
TEST_F(Tools, PopOutsReturnToTheirHomeAfterQuickDoubleTaps) {
    engine::Group* pop = ctl("tabPopBotRot")->parent();
    const double home = pop->x;
    ed()->tools().toggle(Slide::Rotation);
    fresh.app.advanceMs(40);
    ed()->tools().toggle(Slide::Rotation);
    fresh.app.advanceMs(300);
    EXPECT_DOUBLE_EQ(pop->x, home);
    EXPECT_DOUBLE_EQ(pop->alpha, 0);
    ed()->tools().toggle(Slide::Rotation);
    fresh.app.advanceMs(300);
    EXPECT_DOUBLE_EQ(pop->x, home + 50);
    EXPECT_DOUBLE_EQ(pop->alpha, 1);
}

// Picking is not yet armed 100 ms after "pick", but it is at 250 ms, although "move" was chosen in
// between. Code that arms picking therefore has to allow for another tool being current when the
// timer fires.
TEST_F(Tools, PickThenMoveWithin200msStillArms) {
    ed()->buttonPick("pick");
    fresh.app.advanceMs(100);
    ed()->buttonPick("move");
    EXPECT_FALSE(ed()->state().pickArmed);
    fresh.app.advanceMs(150);
    EXPECT_TRUE(ed()->state().pickArmed) << "the arming timer is not cancelled";
}

TEST_F(Tools, RotatePickShowsOneStep) {
    for (const char* step : {"1deg", "45deg", "90deg", "15deg"}) {
        ed()->rotatePick(step);
        for (const char* id : {"1deg", "15deg", "45deg", "90deg"})
            EXPECT_EQ(ctl(std::string(id) + "on")->isVisible, std::string(id) == step) << step << " " << id;
    }
    // A step without a mark of its own still clears the old one: 15deg, the last step of the loop,
    // goes dark and nothing replaces it.
    ed()->rotatePick("7deg");
    for (const char* id : {"1degon", "15degon", "45degon", "90degon"}) EXPECT_FALSE(ctl(id)->isVisible);
}

TEST_F(Tools, LayerHighlightAndTitle) {
    ed()->toggleLayerBtn("layer-3");
    // The highlight grows when it is shown, so its scale is read after 150 ms, when it is back at
    // 1.
    fresh.app.advanceMs(150);
    EXPECT_EQ(ed()->state().editLayer, 3);
    EXPECT_TRUE(ctl("layer-3on")->isVisible);
    EXPECT_DOUBLE_EQ(ctl("layer-3on")->xScale, 1) << "grown back to full size";
    EXPECT_EQ(static_cast<engine::Text*>(ctl("txtLayer"))->text(), "Mountains");
    // The lock button goes through the same call as the layer buttons. It clears all seven
    // highlights but leaves the edited layer and its title alone, so the highlight can't be used
    // to tell which layer is being edited.
    ed()->toggleLayerBtn("toggleLock-3");
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(ctl("layer-" + std::to_string(n) + "on")->isVisible);
    EXPECT_EQ(ed()->state().editLayer, 3);
    EXPECT_EQ(static_cast<engine::Text*>(ctl("txtLayer"))->text(), "Mountains");
}

// The tap at x 245 falls between the centres 240 and 250, where both objects lie. The first tap
// shows that nothing is selected before picking is armed; the second has to pass through the upper
// object and reach the lower one.
TEST_F(Tools, PickingThroughHitTestingOnOverlappingObjects) {
    engine::Group& below = object("below", 240, 160);
    engine::Group& above = object("above", 250, 160);
    tapAt(245, 160);
    EXPECT_FALSE(ed()->state().focusObject) << "picking is not armed";
    armPick();
    above.data<game::leveldata::EditorObject>().isLocked = true;
    tapAt(245, 160);
    EXPECT_EQ(ed()->state().focusObject.get(), &below) << "a locked object lets the tap through";
    EXPECT_EQ(line("MODE"), "Move: below");
    EXPECT_EQ(line("OBJ"), "Pos: 240*160");
    EXPECT_EQ(line("LAYER"), "Layer(6)");
    EXPECT_FALSE(ed()->state().pickArmed) << "selecting chooses Move";
    EXPECT_TRUE(ctl("moveon")->isVisible);
    EXPECT_TRUE(below.data<game::leveldata::EditorObject>().box->isVisible);
}

// Whether layer 5 is locked is read from the visibility of its lock control, so hiding "lock-5" is
// enough to unlock it. The refused tap does not use up the armed pick: the second tap selects
// without another armPick().
TEST_F(Tools, ALockedLayerIgnoresTaps) {
    engine::Group& obj = object("back", 240, 160, 5);
    fresh.g().bground_dis = fresh.g().ground_dis;  // any group holds it
    armPick();
    tapAt(240, 160);
    EXPECT_FALSE(ed()->state().focusObject);
    ctl("lock-5")->isVisible = false;
    tapAt(240, 160);
    EXPECT_EQ(ed()->state().focusObject.get(), &obj);
}

// The fraction is dropped from the result and not from the touches. The finger moves by 10.4 and
// 9.4, which gives 250.4 and 169.4 and so 250 and 169; cutting the touches down first would move y
// by 171 - 161 = 10 and end at 170.
TEST_F(Tools, TheMoveBoxDragsInWholePoints) {
    engine::Group& obj = object("crate", 240, 160);
    armPick();
    tapAt(240, 160);
    ASSERT_EQ(ed()->state().focusObject.get(), &obj);
    touch("began", 241.2, 161.7);
    touch("moved", 251.6, 171.1);
    EXPECT_EQ(obj.x, 250);
    EXPECT_EQ(obj.y, 169);
    EXPECT_EQ(line("OBJ"), "Pos: 250*169");
    touch("ended", 251.6, 171.1);
    touch("moved", 300, 300);
    EXPECT_EQ(obj.x, 250) << "the drag ended";
}

// The event goes straight to objTouch() with the move box as its target, so a refusal comes from
// the editor's state and not from a missed hit. The pop-up flag is cleared before hand mode is
// set, which checks each of them alone.
TEST_F(Tools, TouchesWhileAPopUpIsOpenAreNotTaken) {
    engine::Group& obj = object("crate", 240, 160);
    armPick();
    tapAt(240, 160);
    ed()->state().popupOpen = true;
    engine::Event e;
    e.name = "touch";
    e.phase = "began";
    e.target = obj.data<game::leveldata::EditorObject>().box;
    EXPECT_FALSE(ed()->objTouch(e));
    ed()->state().popupOpen = false;
    ed()->state().handMode = true;
    EXPECT_FALSE(ed()->objTouch(e));
}

// Here the selection comes through the hook and not through a tap. Its pick value goes from
// "loaded" to "unlocked" while the old object's becomes "locked", so one object at a time is
// selected.
TEST_F(Tools, APlacedObjectIsSelectedAtOnceEvenOnALockedLayer) {
    engine::Group& old = object("old", 100, 100);
    armPick();
    tapAt(100, 100);
    ASSERT_EQ(ed()->state().focusObject.get(), &old);
    engine::Group& placed = object("square", 300, 200, 5);
    auto& sel = placed.data<game::leveldata::EditorObject>();
    sel.pick = "loaded";
    ed()->getOFFSETisTile().active = true;
    game::screenServices().editorHooks.get()->focuse(&placed);
    EXPECT_EQ(ed()->state().focusObject.get(), &placed);
    EXPECT_EQ(sel.pick, "unlocked");
    EXPECT_EQ(old.data<game::leveldata::EditorObject>().pick, "locked") << "the old selection was released";
    EXPECT_FALSE(ed()->getOFFSETisTile().active) << "one tiled object per activation";
    EXPECT_EQ(line("MODE"), "Move: square");
    EXPECT_EQ(line("OBJ"), "Pos: 300*200");
    EXPECT_FALSE(ed()->state().pickArmed);
    // A null object is refused and the current selection stays.
    ed()->focuse(nullptr);  // logs "obj failed"
    EXPECT_EQ(ed()->state().focusObject.get(), &placed);
    // Selecting an object on layer 5 does not change the layer being edited, which is still 6.
    EXPECT_EQ(game::screenServices().editorHooks.get()->editLayer(), 6);
}

// Neither layer 0 nor a layer given as text counts as a layer that can be picked from. Picking is
// armed throughout, so it is the layer value that stops both taps.
TEST_F(Tools, AnObjectWithoutALayerIgnoresTaps) {
    engine::Group& obj = object("nowhere", 240, 160, 0);
    armPick();
    tapAt(240, 160);
    EXPECT_FALSE(ed()->state().focusObject);
    obj.data<game::leveldata::LevelObject>().layer = game::leveldata::LevelValue::text("six");
    tapAt(240, 160);
    EXPECT_FALSE(ed()->state().focusObject);
}

// Negative y is up. Up to whole turns, the four angles are the clockwise angle from the top with
// its sign changed: right is -90, bottom -180, left -270 or 90, top 0 or 360. Callers have to
// handle the empty result, which a point too near the centre gives because it has no usable
// direction.
TEST(RingAngle, QuartersAndTheCentreGuard) {
    const struct {
        double lx, ly;
        std::optional<double> a;
    } rows[] = {{0, -10, 360}, {10, 0, -90 + 360 * 0}, {0, 10, -180 + 360 * 0}, {-10, 0, 90}, {0.5, 0.5, std::nullopt}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.lx) + "," + std::to_string(r.ly));
        EXPECT_EQ(game::editor::ringAngle(r.lx, r.ly), r.a);
    }
}

// Drags the ring through the given angles (degrees clockwise from the top)
// around the object's centre.
class Ring : public EditorFixture {
protected:
    // The order matters: the base class builds the editor first, the object has to exist and be
    // selected by an armed tap, and then the rotate tool can show its ring. Both pointers are
    // borrowed, so they hold only while the crate exists.
    void SetUp() override {
        EditorFixture::SetUp();
        obj = &object("crate", 240, 160);
        armPick();
        tapAt(240, 160);
        ring = obj->data<game::leveldata::EditorObject>().moveCircle.get();
        tapCb("rotate");  // shows the ring
        EXPECT_TRUE(ring->isVisible);
    }
    // At 0 degrees the touch is at (240, 120), straight above the centre, and at 90 degrees at
    // (280, 160). The radius of 40 keeps it well clear of the centre guard. Calling objTouch()
    // with the ring as target skips hit-testing.
    void moveAt(double degrees, const char* phase = "moved") {
        const double r = 40, rad = degrees * M_PI / 180;
        engine::Event e;
        e.name = "touch";
        e.phase = phase;
        e.x = 240 + r * std::sin(rad);
        e.y = 160 - r * std::cos(rad);
        e.target = ring->ref();
        ed()->objTouch(e);
    }
    double lastRot() { return ed()->selection().lastRot(*obj); }
    engine::Group* obj = nullptr;
    engine::DisplayObject* ring = nullptr;
};

TEST_F(Ring, OneStepPerMoveAndNoneAcrossTheWrap) {
    moveAt(0, "began");
    moveAt(10);
    // Ten degrees is less than the 15 degree step, so the turn is remembered but the object
    // doesn't rotate yet.
    EXPECT_EQ(lastRot(), 0);
    double turned = 0;
    for (double d = 20; d <= 80; d += 10) {
        const double before = lastRot();
        moveAt(d);
        EXPECT_LE(std::abs(lastRot() - before), 15) << "at most one step per move";
        turned = lastRot();
    }
    EXPECT_EQ(std::fmod(std::abs(turned), 15), 0);
    EXPECT_NE(turned, 0);
    const double before = lastRot();
    moveAt(80 + 200);  // a jump of 180 degrees or more adds nothing
    EXPECT_EQ(lastRot(), before);
    EXPECT_EQ(line("OBJ"), "Rot: " + engine::numToText(lastRot()));
}

// The turn is added up apart from the rotation shown, which follows it by at most 15 degrees per
// move event. That is why repeated moves at 170 still step from 15 to 30 and 45 without adding any
// turn, and then stop once no more than one step is left. The sign is left out because only the
// size of the steps matters here.
TEST_F(Ring, ABigSwingTurnsOneStepPerMove) {
    moveAt(0, "began");
    moveAt(5);
    moveAt(60);  // 55 degrees in one move
    EXPECT_EQ(std::abs(lastRot()), 15);
    moveAt(60, "ended");
    moveAt(170);  // no previous angle after the end: nothing added, the rest steps on
    EXPECT_EQ(std::abs(lastRot()), 30);
    moveAt(170);  // still no turn added (the same angle)
    EXPECT_EQ(std::abs(lastRot()), 45) << "60 accumulated, one step per move";
    moveAt(170);
    EXPECT_EQ(std::abs(lastRot()), 45) << "within a step of the accumulated turn";
}

// The touch is 0.3 and 0.2 from the centre, nearer than moveAt() can go, so the event is made by
// hand. A bad angle added to the turn would stay in it and spoil all later moves, hence the check
// for NaN.
TEST_F(Ring, TheCentreIsIgnored) {
    moveAt(0, "began");
    engine::Event e;
    e.name = "touch";
    e.phase = "moved";
    e.x = 240.3;
    e.y = 160.2;
    e.target = ring->ref();
    ed()->objTouch(e);
    EXPECT_FALSE(std::isnan(obj->rotation));
    EXPECT_EQ(lastRot(), 0);
}

} // namespace
} // namespace edtest
