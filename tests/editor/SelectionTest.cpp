// The tap on an object beyond the plain selection: a line's end stands for
// its line, curves and gears are selected whatever their pick state, a link
// shows its two buttons, and pending gear and link target picks take the
// tapped object (a link only a dynamic one). Also the palette and Dupe.
#include "editor/EditorFixture.h"
#include "editor/LevelList.h"
#include "editor/buttonScroller.h"

namespace edtest {
namespace {

using game::leveldata::EditorObject;
using game::leveldata::LevelObject;

// Pick tests run on the editor fixture as it is. Some build a tap event and hand it straight to
// pickObject, others go through hit-testing with tapAt and touch; both need armPick first, because
// a selection that starts the Move tool disarms picking.
class Selecting : public EditorFixture {};

TEST_F(Selecting, ALineEndSelectsItsLine) {
    engine::Group& line = object("line", 240, 160);
    auto& f = line.data<LevelObject>();
    f.isLine = true;
    // The circle is a child of the line and also stored as its pointA. The tap targets the circle,
    // so the focus check passes only if the pick goes from the end to its owner.
    auto end = engine::display::newCircle(0, 0, 6, &line);
    end->alpha = 0.2;
    f.play.pointA = end;
    armPick();
    engine::Event tap;
    tap.name = "tap";
    tap.target = end;
    ed()->pickObject(tap);
    EXPECT_EQ(ed()->state().focusObject.get(), &line);
    EXPECT_DOUBLE_EQ(end->alpha, 0.8);
    ed()->removeFocuse();
    // Losing the focus has to undo the highlight: the end goes from 0.2 to 0.8 while selected and
    // back to 0.2.
    EXPECT_DOUBLE_EQ(end->alpha, 0.2);
}

TEST_F(Selecting, DraggingALineKeepsItsEndsInLayerCoordinates) {
    engine::Group& line = object("line", 240, 160);
    line.data<LevelObject>().isLine = true;
    // With the layer at 5, the line's x of 240 appears at 245 in content coordinates, so the two
    // systems give different numbers and a mix-up shows. The tap and the drag below therefore
    // start at 245.
    fresh.g().ground_dis->x = 5;  // the layer itself stands off the content origin
    for (auto [id, dx] : {std::pair{"circleA", -30.0}, {"circleB", 30.0}}) {
        auto end = engine::display::newCircle(dx, 0, 6, &line);
        end->id = id;
    }
    armPick();
    tapAt(245, 160);
    ASSERT_EQ(ed()->state().focusObject.get(), &line);
    touch("began", 245, 160);
    touch("moved", 255, 165);
    touch("moved", 265, 170);
    touch("ended", 265, 170);
    const auto& f = line.data<LevelObject>();
    // The drag goes from 245 to 265, so x becomes 240 + 20 = 260 and y 160 + 10 = 170. The ends
    // lie 30 to each side, at 230 and 290; content coordinates would give 235 and 295. The
    // fallback of -1 matches no expected value, so an unset field fails too.
    EXPECT_DOUBLE_EQ(line.x, 260);
    EXPECT_DOUBLE_EQ(f.g_ApointX.numberOr(-1), 230);
    EXPECT_DOUBLE_EQ(f.g_ApointY.numberOr(-1), 170);
    EXPECT_DOUBLE_EQ(f.g_BpointX.numberOr(-1), 290);
    EXPECT_DOUBLE_EQ(f.g_BpointY.numberOr(-1), 170);
}

// Each row gives the object's flags, the pending pick modes, its physicType and pick state, then
// what the tap must do: select it or not, the last recorded call (empty for none) and the MODE
// line. A pending pick consumes the tap without selecting, but the "static" row shows that an
// object refused as a link target falls through to an ordinary selection.
TEST_F(Selecting, KindsAndPendingPicks) {
    const struct {
        const char* what;
        bool isCurve, isGear, isLink, gearPick, linkPick;
        const char* physicType;
        const char* pick;
        bool selected;
        const char* call;
        const char* mode;
    } rows[] = {
        {"curve", true, false, false, false, false, "", "unlocked", true, "", "Linked to : curve"},
        {"gear", false, true, false, false, false, "", "unlocked", true, "", "Move: gear"},
        {"plain", false, false, false, false, false, "", "locked", true, "", "Move: plain"},
        {"plain unlocked", false, false, false, false, false, "", "unlocked", false, "", ""},
        {"gear target", false, false, false, true, false, "", "locked", false, "gear pick gear target", ""},
        {"dynamic", false, false, false, false, true, "dynamic", "locked", false, "link pick dynamic", ""},
        {"static", false, false, false, false, true, "static", "locked", true, "", "Move: static"},
        {"link", false, false, true, false, false, "", "locked", true, "", "Move: link"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        calls.clear();
        // Selection, recorded calls, pick modes and the MODE text are all reset per row, so an
        // expected empty string means this tap wrote nothing.
        ed()->state().focusObject = {};
        ed()->state().gearPickMode = r.gearPick;
        ed()->state().linkPickMode = r.linkPick;
        chrome()->updateObjectText("mode", "");
        engine::Group& obj = object(r.what, 240, 160);
        auto& f = obj.data<LevelObject>();
        f.isCurve = r.isCurve;
        f.isGear = r.isGear;
        f.isLink = r.isLink;
        f.physicType = game::leveldata::LevelValue::text(r.physicType);
        obj.data<EditorObject>().pick = r.pick;
        // Armed anew in each row, since a row that selected its object left picking disarmed.
        armPick();
        engine::Event tap;
        tap.name = "tap";
        tap.target = obj.ref();
        ed()->pickObject(tap);
        EXPECT_EQ(ed()->state().focusObject.get() == &obj, r.selected);
        EXPECT_EQ(calls.empty() ? "" : calls.back(), std::string(r.call));
        EXPECT_EQ(line("MODE"), r.mode);
        if (r.selected) {
            EXPECT_FALSE(ed()->state().pickArmed) << "the Move tool disarms picking";
        }
        // The link's button shows for the link row alone, and dropping the focus must hide it
        // again before the next row.
        EXPECT_EQ(ed()->controls().isShown("link_A"), r.isLink);
        ed()->removeFocuse();
        EXPECT_FALSE(ed()->controls().isShown("link_A"));
        obj.removeSelf();
    }
}

TEST_F(Selecting, APaletteRowIsPlacedAtTheViewCentreOnTheEditLayer) {
    game::leveldata::CatalogueRow row;
    row.name = "crate";
    ed()->placeFromPalette(row);
    auto& rec = static_cast<RecordingOutside&>(ed()->outside());
    ASSERT_EQ(rec.built.size(), 1u);
    engine::Group* obj = rec.built[0].get();
    EXPECT_EQ(obj->parent(), fresh.g().ground_dis.get());
    // Placing selects the object directly, though its pick state is "unlocked", with which a tap
    // would pass over a plain object.
    EXPECT_EQ(ed()->state().focusObject.get(), obj);
    EXPECT_EQ(obj->data<EditorObject>().pick, "unlocked");
    // Compared through the content bounds, not the object's own x and y, so the check holds
    // wherever the layer stands; the centre may be off by up to 1.
    const engine::Bounds b = obj->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, 240, 1);
    EXPECT_NEAR((b.yMin + b.yMax) / 2, 160, 1);
    EXPECT_EQ(line("MODE"), "Move: crate");
}

TEST_F(Selecting, DupeSaysWhenNothingWasBuilt) {
    engine::Group& obj = object("crate", 240, 160);
    obj.data<LevelObject>().objType = game::leveldata::LevelValue::text("static");
    armPick();
    tapAt(240, 160);
    ASSERT_EQ(ed()->state().focusObject.get(), &obj);
    // Makes the recording builder return no object, so the first Dupe has nothing to place. The
    // dupe flag is still set on the source and the MODE line names it.
    static_cast<RecordingOutside&>(ed()->outside()).buildObjects = false;
    tapCb("dupe");
    EXPECT_TRUE(obj.data<EditorObject>().dupe);
    EXPECT_EQ(line("MODE"), "Cannot duplicate: crate");
    static_cast<RecordingOutside&>(ed()->outside()).buildObjects = true;
    // No new pick comes before this second tap, so it also shows that the failed attempt left the
    // original selected. On success the focus moves to the copy.
    tapCb("dupe");
    engine::Group* copy = ed()->state().focusObject.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &obj);
    EXPECT_EQ(copy->parent(), fresh.g().ground_dis.get());
}

} // namespace
} // namespace edtest
