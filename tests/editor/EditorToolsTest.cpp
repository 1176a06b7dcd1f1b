// The editor's handles through real input: link and line ends, gear and link
// target picks, the resize tabs and mover points.
#include <gtest/gtest.h>

#include <cmath>

#include "EditorFixture.h"
#include "editor/LinkPicks.h"
#include "editor/MoverHandles.h"
#include "editor/ObjectHandles.h"
#include "editor/loadObject.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "leveldata/editorData.h"
#include "shell/LG.h"

namespace {

using game::leveldata::CatalogueRow;
using game::leveldata::EditorObject;
using game::leveldata::LevelObject;

// Drives the editor's handles with queued touches and checks both the live handles and the fields
// a level object stores. A test places a catalogue object, finds a handle's content position with
// at(), and sends touches there through drag() or doubleTap(), one frame per touch. The results
// are read from the object's LevelObject data through fields(). Picks take two steps: a tap or
// double tap on a handle starts the pick mode, and after a wait a tap on a crate completes it.
class EditorTools : public edtest::EditorFixture {
protected:
    // The base SetUp must run first: it builds the editor and installs the recording outside,
    // which is then replaced. With the recorder left in place, a completed gear or link pick would
    // only be written to the calls list and no target would be stored.
    void SetUp() override {
        EditorFixture::SetUp();
        ed()->setOutside(std::make_unique<game::editor::EditorOutside>());
        ed()->buttonPick("move");
    }

    static CatalogueRow row(const std::string& category, const std::string& name) {
        for (const CatalogueRow& r : game::require<game::leveldata::editorData>()->getLevelObjests(category))
            if (r.name == name) return r;
        // ADD_FAILURE marks the test as failed but lets it go on, since the fatal assertions
        // cannot be used in a function that returns a value. The caller then gets an empty row.
        ADD_FAILURE() << name;
        return {};
    }
    // Placed from the palette, at the view centre, selected.
    engine::Group* place(const std::string& category, const std::string& name) {
        // Gives null when the builder makes nothing, so callers assert on the result before they
        // use it.
        engine::Group* obj = game::require<game::editor::loadObject>()->loadObj(row(category, name));
        if (obj) ed()->outside().addObjectToLevel(*obj);
        return obj;
    }
    // The object's own origin in content coordinates, the space in which touches are queued. It is
    // a snapshot, so it has to be taken again after the handle moves.
    static engine::Point at(const engine::ObjRef<>& o) { return o->localToContent({0, 0}); }
    // The halfway move gives the handler two moves per drag. From (100, 100) to (120, 140), the
    // finger is seen at (110, 120) and then at (120, 140).
    void drag(engine::Point from, engine::Point to) {
        touch("began", from.x, from.y);
        touch("moved", (from.x + to.x) / 2, (from.y + to.y) / 2);
        touch("moved", to.x, to.y);
        touch("ended", to.x, to.y);
    }
    // Four touches on four successive frames, with no other wait between the two taps.
    void doubleTap(engine::Point p) {
        tapAt(p.x, p.y);
        tapAt(p.x, p.y);
    }
    // A dynamic object to pick, with no uuid of its own.
    engine::Group& crate(double x, double y) {
        engine::Group& o = object("crate", x, y);
        o.data<LevelObject>().physicType = game::leveldata::LevelValue::text("dynamic");
        // The text "f" stands for no uuid here. LinkEndTargetPick relies on it: after a pick the
        // field holds a 23-character id instead.
        o.data<LevelObject>().uuid = game::leveldata::LevelValue::text("f");
        return o;
    }
    // A reference to the live data, so one taken before a drag shows the new values after it. The
    // group must already carry LevelObject data.
    static const LevelObject& fields(const engine::Group& g) { return *g.findData<LevelObject>(); }
};

// Each case is a length in link heights, here 15 points. Lengths round up and give at least 1, so
// 10.5 gives 11. Past 23 the count runs two ahead, so 23.5 gives 26 instead of 24, and it stops at
// 30, which is what 40 gives.
TEST(ChainCount, Table) {
    struct Case {
        double heights;
        int n;
    } cases[] = {{0, 1}, {10.5, 11}, {22.5, 23}, {23.5, 26}, {26.5, 29}, {27.5, 30}, {40, 30}};
    for (const Case& c : cases) EXPECT_EQ(game::editor::chainCount(c.heights * 15, 15), c.n) << c.heights;
    // A zero link height or a length that is not a number gives no count at all, rather than one
    // of the limits.
    EXPECT_EQ(game::editor::chainCount(100, 0), std::nullopt);
    EXPECT_EQ(game::editor::chainCount(NAN, 15), std::nullopt);
}

TEST_F(EditorTools, ChainCountFromDraggedEnds) {
    auto sheet = game::require<game::LG>()->getImageSheet("is_lm_links");
    ASSERT_TRUE(sheet);
    auto probe = engine::display::newImage(sheet->obj, sheet->frame("chain_link_1"));
    const double s = fresh.g().img_scale;
    // The probe is scaled by the same img_scale terms the link picture is expected to use, so its
    // content height is the length of one link. If the editor's scaling changes, these two factors
    // must change with it.
    probe->xScale = 0.24 + s * 0.02;
    probe->yScale = 0.28 + s * 0.25;
    const double h = probe->contentHeight();
    probe->removeSelf();
    ASSERT_GT(h, 0);
    struct Case {
        double heights;
        int n;
    } cases[] = {{0.5, 1}, {10.5, 11}, {22.5, 23}, {23.5, 26}, {27.5, 30}};
    for (const Case& c : cases) {
        engine::Group* link = place("link", "ChainAndRivit");
        ASSERT_NE(link, nullptr);
        const LevelObject& f = fields(*link);
        // End A goes to the top right corner to make room. The direction (-440, 300) leads from
        // there to (20, 312), about 532 points away, so the longest chain still fits on the stage.
        drag(at(f.play.pointA), {460, 12});
        const engine::Point a = at(f.play.pointA);
        const double len = c.heights * h, dx = -440, dy = 300, norm = std::hypot(dx, dy);
        // Dividing by norm makes a unit vector, so end B lands exactly len from A. A len of 100
        // moves it by about (-82.6, 56.3).
        drag(at(f.play.pointB), {a.x + dx / norm * len, a.y + dy / norm * len});
        ASSERT_TRUE(f.play.linkObj);
        // The picture's name carries the count, so 10.5 heights must show chain_link_11.
        EXPECT_EQ(f.play.linkObj->name, "chain_link_" + std::to_string(c.n)) << c.heights;
        EXPECT_DOUBLE_EQ(f.play.AmyPivot->x, f.play.pointA->x) << "the A pivot follows end A";
        // The next link is placed at the same view centre, so this one must not stay there to take
        // its touches.
        link->removeSelf();
    }
}

// Both kinds are dragged by the same fractional offset. A link end keeps the fraction, while a
// line end lands on whole local coordinates.
TEST_F(EditorTools, LinkEndsExactLineEndsWhole) {
    engine::Group* link = place("link", "ChainNORivit");
    ASSERT_NE(link, nullptr);
    const engine::Point b = at(fields(*link).play.pointB);
    drag(b, {b.x + 10.3, b.y + 20.6});
    EXPECT_NEAR(fields(*link).play.pointB->localToContent({0, 0}).x, b.x + 10.3, 1e-9);
    // BpointX and BpointY hold the end relative to its object, and the g_ fields hold it in
    // content coordinates.
    EXPECT_NEAR(fields(*link).BpointY.numberOr(0), fields(*link).play.pointB->y, 1e-12);
    EXPECT_NEAR(fields(*link).g_BpointX.numberOr(0), b.x + 10.3, 1e-9);

    engine::Group* line = place("collision", "line");
    ASSERT_NE(line, nullptr);
    const engine::Point e = at(fields(*line).play.pointB);
    drag(e, {e.x + 10.3, e.y + 20.6});
    const double x = fields(*line).play.pointB->x, y = fields(*line).play.pointB->y;
    // Equality with its own floor shows only that the value is whole, not which way it was
    // rounded.
    EXPECT_EQ(x, std::floor(x));
    EXPECT_EQ(y, std::floor(y));
    EXPECT_EQ(fields(*line).BpointX.numberOr(0), x);
    EXPECT_EQ(fields(*line).g_BpointY.numberOr(0), line->y + y);
}

TEST_F(EditorTools, LinkEndTargetPick) {
    engine::Group& target = crate(120, 260);
    engine::Group* link = place("link", "ChainAndRivit");
    ASSERT_NE(link, nullptr);
    doubleTap(at(fields(*link).play.pointA));
    EXPECT_TRUE(ed()->state().linkPickMode);
    // The mode flag is set at once. The MODE line and the dropped focus are checked after this
    // wait, and only then is the target tapped.
    fresh.app.advanceMs(400);
    EXPECT_EQ(line("MODE"), "Pick Link for  circleA");
    EXPECT_FALSE(ed()->state().focusObject);
    tapAt(120, 260);
    // Read after the tap, because the pick itself writes the id. Before it the field still holds
    // "f".
    const std::string id = fields(target).uuid.toText();
    EXPECT_EQ(id.size(), 23u) << "a target without a uuid gets one";
    EXPECT_EQ(fields(*link).targetA.toText(), id);
    EXPECT_EQ(line("MODE"), "Linked to : crate");
    EXPECT_FALSE(ed()->state().linkPickMode);
    EXPECT_DOUBLE_EQ(fields(*link).play.pointA->alpha, 0.3);
    int dots = 0;
    // Each comparison adds 0 or 1. The dot is a child of the picked target, not of the link.
    for (const auto& c : target.children()) dots += c->name == "targetDot";
    EXPECT_EQ(dots, 1);

    // Picked again: the old dot goes.
    link->data<EditorObject>().pick = "loaded";
    // Starting the first pick dropped the focus, so the link is focused again before its end is
    // double-tapped.
    ed()->focuse(link);
    doubleTap(at(fields(*link).play.pointA));
    fresh.app.advanceMs(400);
    tapAt(120, 260);
    dots = 0;
    for (const auto& c : target.children()) dots += c->name == "targetDot";
    EXPECT_EQ(dots, 1);
}

// The three circles share one way of picking but end differently: A stores the target's uuid in
// targetA, B uses targetB, and C moves the gear onto the target and stores neither.
TEST_F(EditorTools, GearCircles) {
    engine::Group& target = crate(100, 250);
    // Kept as plain numbers, so the tap and the final comparison use the crate's starting place.
    const double tx = target.x, ty = target.y;
    struct Case {
        const char* circle;
        bool storesA, storesB, moves;
    } cases[] = {{"circleA", true, false, false}, {"circleB", false, true, false}, {"circleC", false, false, true}};
    for (const Case& c : cases) {
        engine::Group* gear = place("gears", "gearObj_NoImage");
        ASSERT_NE(gear, nullptr);
        const auto& pf = gear->data<game::editor::PickFields>();
        const engine::ObjRef<engine::Group>& handle = std::string(c.circle) == "circleA" ? pf.my_CircleA
                                                      : std::string(c.circle) == "circleB" ? pf.my_CircleB
                                                                                           : pf.my_CircleC;
        doubleTap(handle->localToContent({0, 0}));
        EXPECT_EQ(line("MODE"), std::string("Pick Gear Target for  ") + c.circle);
        fresh.app.advanceMs(400);
        EXPECT_TRUE(ed()->state().gearPickMode);
        EXPECT_FALSE(pf.my_CircleD->isVisible);
        tapAt(tx, ty);
        EXPECT_FALSE(ed()->state().gearPickMode);
        EXPECT_EQ(line("MODE"), "Move: gearObj_NoImage");
        // Comparing with the flag checks both directions: circle A must fill targetA, and circles
        // B and C must leave it absent.
        EXPECT_EQ(!fields(*gear).targetA.isAbsent(), c.storesA) << c.circle;
        EXPECT_EQ(!fields(*gear).targetB.isAbsent(), c.storesB);
        if (c.storesA) {
            EXPECT_EQ(fields(*gear).targetA.toText(), fields(target).uuid.toText());
        }
        // Only an exact match in both coordinates counts as moved, so circles A and B must leave
        // the gear where it was placed.
        EXPECT_EQ(gear->x == tx && gear->y == ty, c.moves);
        EXPECT_TRUE(pf.my_CircleD->isVisible);
        gear->removeSelf();
    }
}

TEST_F(EditorTools, PickButtonCancelsAPendingPick) {
    engine::Group* gear = place("gears", "gearObj_NoImage");
    ASSERT_NE(gear, nullptr);
    const auto& pf = gear->data<game::editor::PickFields>();
    doubleTap(pf.my_CircleA->localToContent({0, 0}));
    fresh.app.advanceMs(400);
    ASSERT_TRUE(ed()->state().gearPickMode);
    tapCb("pick");
    EXPECT_FALSE(ed()->state().gearPickMode);
    EXPECT_FALSE(ed()->state().pickSource);
    // Cancelling must undo the whole pick: the mode, the remembered source, and the visibility of
    // all four circles, of which D is hidden while a pick is pending.
    for (const auto& h : {pf.my_CircleA, pf.my_CircleB, pf.my_CircleC, pf.my_CircleD}) EXPECT_TRUE(h->isVisible);
    EXPECT_DOUBLE_EQ(pf.my_CircleA->children().front()->alpha, 0.5);
}

TEST_F(EditorTools, BoxAndCircleResize) {
    engine::Group* box = place("collision", "square");
    ASSERT_NE(box, nullptr);
    const auto& tabs = box->data<game::editor::ShapeHandles>();
    const double x0 = box->x, y0 = box->y;
    // The width follows the finger from the drag's begin: no jump at the first move.
    const engine::Point right = at(tabs.tab_right);
    touch("began", right.x, right.y);
    touch("moved", right.x + 1, right.y);
    // The square starts 64 wide, so one point of travel gives 65. The next move, at 16 points,
    // gives 80 and not 81, because travel is measured from where the drag began.
    EXPECT_DOUBLE_EQ(fields(*box).myRec->width(), 65);
    touch("moved", right.x + 16, right.y);
    touch("ended", right.x + 16, right.y);
    EXPECT_EQ(fields(*box).myW.toText(), "80");
    EXPECT_EQ(fields(*box).myH.toText(), "64");
    // Resizing by the right tab leaves the object's position alone.
    EXPECT_EQ(box->x, x0);
    EXPECT_EQ(box->y, y0);
    // Dragged far past the other side: never less than 2 points.
    const engine::Point up = at(tabs.tab_up);
    // 200 points down would take the height from 64 to -136, so the lower limit of 2 applies.
    drag(up, {up.x, up.y + 200});
    EXPECT_EQ(fields(*box).myH.toText(), "2");

    engine::Group* circle = place("collision", "circle");
    ASSERT_NE(circle, nullptr);
    const engine::Point handle = at(circle->data<game::editor::ShapeHandles>().handle_1);
    touch("began", handle.x, handle.y);
    touch("moved", handle.x + 1, handle.y);
    EXPECT_EQ(fields(*circle).temp2.toText(), "21");
    // The stored value starts at 20 and follows the finger, so 100 points inward would give -80.
    // It stops at 1.
    touch("moved", handle.x - 100, handle.y);
    touch("ended", handle.x - 100, handle.y);
    EXPECT_EQ(fields(*circle).temp2.toText(), "1");
}

TEST_F(EditorTools, MoverPointsDragInWholePointsAndKeepThePath) {
    engine::Group* mover = place("mover", "mover");
    ASSERT_NE(mover, nullptr);
    const auto& f = fields(*mover);
    const engine::Point p2 = at(f.play.points[1].obj);
    drag(p2, {p2.x + 20.4, p2.y + 9.7});
    // Adding 0.5 before the floor rounds to the nearest whole point. From (300, 160) the drag ends
    // at (320.4, 169.7), which is stored as (320, 170).
    EXPECT_EQ(f.play.points[1].x, std::floor(p2.x + 20.4 + 0.5));
    EXPECT_EQ(f.play.points[1].y, std::floor(p2.y + 9.7 + 0.5));
    const auto& path = mover->data<game::editor::MoverView>().path;
    ASSERT_TRUE(path);
    // The path is checked after the drag: it must still exist and carry the mover's own r, g and
    // b, where an absent component counts as 0.
    EXPECT_EQ(path->strokeColor(), (engine::Color{f.r.numberOr(0), f.g.numberOr(0), f.b.numberOr(0), 255}));

    // A tap on the handle, then on a dynamic object: the mover drives it.
    engine::Group& target = crate(60, 60);
    ed()->buttonPick("move");
    const engine::Point h = at(f.myRec);
    // One tap is enough here, unlike the double tap that link ends and gear circles need. It lands
    // 12 points right of and below the origin of myRec.
    tapAt(h.x + 12, h.y + 12);
    EXPECT_TRUE(ed()->state().linkPickMode);
    fresh.app.advanceMs(300);
    tapAt(60, 60);
    EXPECT_EQ(fields(*mover).targetA.toText(), fields(target).uuid.toText());
}

} // namespace
