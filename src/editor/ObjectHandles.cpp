/*
 * Gives objects in the editor the handles they are changed by, and connects each handle to the
 * class that answers it: tabs to ResizeTabs, link, line and gear ends to LinkPicks, path markers
 * to the mover code. installEditorViews registers one callback per kind of object with
 * editLoadLevel, and each callback receives the built group and its level record and adds what the
 * editor needs. The builders for squares, circles, links, lines and gears take plain display
 * objects and no record, so they do not depend on how the object was made. Handles are kept in
 * components on the object, where their listeners can find them.
 */
#include "editor/ObjectHandles.h"

#include "editor/CurveHandles.h"
#include "editor/EditorCall.h"
#include "editor/LinkPicks.h"
#include "editor/MoverHandles.h"
#include "editor/ResizeTabs.h"
#include "editor/loadObject.h"
#include "engine/display/Display.h"
#include "engine/display/Text.h"
#include "engine/timer/Timer.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/bezier.h"
#include "leveldata/editLoadLevel.h"
#include "shell/LG.h"
#include "shell/main.h"

namespace game::editor {
namespace {

namespace d = engine::display;
using leveldata::LevelObject;

// Returns an empty reference when the sheet is missing or has no such picture, a frame of 0
// meaning not found. The size is the frame's own times scale.
engine::ObjRef<engine::Image> arrow(engine::Group& obj, double scale, std::shared_ptr<ImageSheetEntry>& sheet) {
    sheet = require<LG>()->getImageSheet("is_editorSprites");
    const int frame = sheet ? sheet->frame("btn-rightArrow-on") : 0;
    if (!frame) return {};
    return d::newImageRect(sheet->obj, frame, sheet->obj->frameWidth(frame) * scale,
                           sheet->obj->frameHeight(frame) * scale, &obj);
}

// One row per tab: the ShapeHandles slot it fills, its offset from the centre, its turn in degrees
// and its horizontal scale, where -1 mirrors the arrow to point left.
struct Tab {
    const char* id;
    engine::ObjRef<> ShapeHandles::*field;
    double dx, dy, turn, xScale;
};

} // namespace

bool squareTabs(engine::Group& obj, engine::DisplayObject& rec) {
    // The width sets the distance for all four tabs: 140 wide gives 100 from the centre, 30 beyond
    // the left and right edges.
    const double off = rec.width() / 1.4;
    const Tab tabs[] = {{"tab_right", &ShapeHandles::tab_right, off, 0, 0, 1},
                        {"tab_left", &ShapeHandles::tab_left, -off, 0, 0, -1},
                        {"tab_up", &ShapeHandles::tab_up, 0, -off, -90, 1},
                        {"tab_down", &ShapeHandles::tab_down, 0, off, 90, 1}};
    ShapeHandles& handles = obj.data<ShapeHandles>();
    for (const Tab& t : tabs) {
        std::shared_ptr<ImageSheetEntry> sheet;
        auto tab = arrow(obj, 0.5, sheet);
        // All tabs use the same picture, so a missing one already stops at the first.
        if (!tab) return false;
        tab->x = rec.x + t.dx;
        tab->y = rec.y + t.dy;
        tab->rotation = t.turn;
        tab->xScale = t.xScale;
        // The id differs per tab while the name is the object's own, the same on all four.
        tab->id = t.id;
        tab->name = obj.name;
        tab->addEventListener("touch", partCall(&ResizeTabs::tab_move));
        handles.*(t.field) = tab;
    }
    return true;
}

bool circleHandle(engine::Group& obj, engine::Circle& disc) {
    std::shared_ptr<ImageSheetEntry> sheet;
    auto handle = arrow(obj, 0.4, sheet);
    if (!handle) return false;
    handle->id = "tab_right";
    handle->name = "circle";
    // Clear of the edge in proportion to the size: a radius of 60 puts the handle 100 from the
    // centre.
    handle->x = disc.x + disc.radius * 2 / 1.2;
    handle->y = disc.y;
    handle->addEventListener("touch", partCall(&ResizeTabs::tab_moveCircle));
    obj.data<ShapeHandles>().handle_1 = handle;
    obj.data<LevelObject>().isCircle = true;
    return true;
}

// Expects the link's pointA and pointB to be set already; a missing end is skipped. Touch drags an
// end, a double tap picks its target.
void armLinkEnds(engine::Group& link) {
    auto& f = link.data<LevelObject>();
    for (const engine::ObjRef<>& end : {f.play.pointA, f.play.pointB}) {
        if (!end) continue;
        end->addEventListener("touch", partCall(&LinkPicks::linkObject));
        end->addEventListener("tap", partCall(&LinkPicks::linkObjectTap));
        // Raised above the link's other children, so that the chain does not cover the ends.
        end->toFront();
    }
}

// Lines get the drag only: they have no target pick, and linkObjectTap refuses a focused line as
// well.
void armLineEnds(engine::Group& line) {
    auto& f = line.data<LevelObject>();
    for (const engine::ObjRef<>& end : {f.play.pointA, f.play.pointB}) {
        if (!end) continue;
        end->addEventListener("touch", partCall(&LinkPicks::lineObject));
        end->toFront();
    }
}

// Sets four circles around (px, py), 32 away on both axes. The ids matter to LinkPicks:
// gearObjectTap singles out "circleD", and startGearPick takes the last letter of the others. The
// letter drawn is separate from the id, as the fourth row shows with its S.
void gearHandles(engine::Group& gear, double px, double py) {
    const struct {
        const char* id;
        engine::ObjRef<engine::Group> PickFields::*field;
        double dx, dy;
        engine::Color c;
        const char* letter;
    } rows[] = {{"circleA", &PickFields::my_CircleA, -32, -32, {255, 0, 0, 140}, "A"},
                {"circleB", &PickFields::my_CircleB, 32, 32, {255, 255, 0, 140}, "B"},
                {"circleC", &PickFields::my_CircleC, 32, -32, {0, 0, 255, 140}, "C"},
                {"circleD", &PickFields::my_CircleD, -32, 32, {0, 255, 0, 140}, "S"}};
    PickFields& pf = gear.data<PickFields>();
    for (const auto& r : rows) {
        auto group = d::newGroup(&gear);
        group->id = r.id;
        group->x = px + r.dx;
        group->y = py + r.dy;
        auto circle = d::newCircle(0, 0, 10, group);
        circle->setFillColor(r.c);
        circle->setStrokeColor(r.c.r, r.c.g, r.c.b);
        circle->strokeWidth = 1;
        circle->alpha = 0.5;
        circle->id = r.id;
        newRetinaText({.text = r.letter, .x = 0, .y = 0, .font = engine::native::systemFont, .size = 12,
                       .parent = group});
        // Listens on the group, because gearObjectTap needs a group as the target and takes its
        // parent as the gear.
        group->addEventListener("tap", partCall(&LinkPicks::gearObjectTap));
        pf.*(r.field) = group;
    }
}

namespace {

// A mover read from a file: a marker for each point of its path in the
// record's layer, the path line in its colour and the handle in layer 6.
void moverView(engine::Group& record, const leveldata::LevelRecord& r) {
    auto& f = record.data<LevelObject>();
    const double n = r[leveldata::Field::layer].numberOr(6);
    // Layers 1 to 7 are accepted; a missing number or one outside, such as 9, falls back to 6.
    auto layer = leveldata::layerGroup(n >= 1 && n <= 7 ? static_cast<int>(n) : 6);
    if (!layer) return;
    // The reader's plain guide gives way to the path line the points redraw.
    while (record.numChildren() > 0) record.children().front()->removeSelf();
    int number = 0;
    // Each marker is stored in its point at once, since redrawPath and moverHandle take the layer
    // and position from the first point's marker.
    for (auto& p : f.play.points) p.obj = moverPoint(record, ++number, *layer, p.x, p.y);
    redrawPath(record);
    moverHandle(record);
}

} // namespace

// Sets the callbacks on the shared editLoadLevel module, so it has to run before a level is read
// for its objects to get these handles.
void installEditorViews() {
    auto& views = require<leveldata::editLoadLevel>()->editorViews();
    using G = engine::Group;
    using R = leveldata::LevelRecord;
    // The palette gives a spawn its size in myW and myH; the reader's own
    // branch leaves them out, which would drop them from a reopened level.
    views.spawn = [](G& g, const R& r) {
        auto& f = g.data<LevelObject>();
        // Only numeric values are copied; otherwise the field keeps what the reader gave it.
        for (auto [field, value] : {std::pair{leveldata::Field::myW, &f.myW}, {leveldata::Field::myH, &f.myH}})
            if (r[field].asNumber()) *value = r[field];
    };
    // Likewise a dynamic object's contact mode, which the palette copies from its row.
    views.dynamicObject = [](G& g, const R& r) {
        // An absent mode and a stored false are both left out, so the object's own value stays.
        if (!r[leveldata::Field::Cmode].isAbsent() && !r[leveldata::Field::Cmode].isF())
            g.data<LevelObject>().Cmode = r[leveldata::Field::Cmode];
    };
    // Without a myRec there is nothing to place the tabs around, and the square gets none.
    views.square = [](G& g, const R&) {
        if (auto* rec = g.data<LevelObject>().myRec.get()) squareTabs(g, *rec);
    };
    views.dynamicSquare = views.square;
    // The reader places a circle by its bounds, so its handle comes once it stands.
    views.circle = [](G& g, const R&) {
        // The circle can be removed before the timer fires, so it is held by reference and checked
        // again, along with its disc.
        engine::ObjRef<engine::Group> weak(&g);
        engine::timer::performWithDelay(1, [weak](engine::TimerEvent&) {
            engine::Group* circle = weak.get();
            auto* disc = circle ? dynamic_cast<engine::Circle*>(circle->data<LevelObject>().myObject.get()) : nullptr;
            if (disc) circleHandle(*circle, *disc);
        });
    };
    views.line = [](G& g, const R&) { armLineEnds(g); };
    views.link = [](G& g, const R&) { armLinkEnds(g); };
    views.gear = [](G& g, const R&) {
        double px = 0, py = 0;
        // The circles surround the selection box where there is one, otherwise the group's origin.
        if (auto* sel = g.findData<leveldata::EditorObject>(); sel && sel->box) px = sel->box->x, py = sel->box->y;
        gearHandles(g, px, py);
    };
    views.mover = moverView;
    views.curve = [](G& g, const R& r) {
        // A record that yields no control points keeps the reader's guide and gets no handles.
        const auto control = leveldata::bezier::controlPoints(r);
        if (!control) return;
        // The reader's plain guide gives way to the segments the handles redraw.
        for (std::size_t i = g.children().size(); i-- > 0;)
            if (dynamic_cast<engine::Line*>(g.children()[i].get())) g.children()[i]->removeSelf();
        std::array<engine::Point, 4> local;
        // The group's position is taken off: a control point at (120, 80) in a group at (100, 50)
        // becomes (20, 30).
        for (std::size_t i = 0; i < 4; ++i) local[i] = {(*control)[i].x - g.x, (*control)[i].y - g.y};
        curveHandles(g, local);
        const CurveView& view = g.data<CurveView>();
        // curveHandles has to run first, as it is what fills the view. A curve that already has
        // EditorObject data is not attached a second time.
        if (view.gSegs && !g.findData<leveldata::EditorObject>()) attachTouchObjW(*view.gSegs, g, g.name);
    };
}

} // namespace game::editor
