/*
 * Builds and runs the editor's view of a mover: numbered markers for its path, the line through
 * them and a handle. The mover record is not the display parent of these pieces, so each marker
 * and the handle point back to it through MoverPart, whose number tells a marker (from 1) from the
 * handle (0). Dragging a marker writes its position into the record's play.points, and redrawPath
 * draws from there. A tap on the handle starts a pick through the same EditorState fields that
 * links use, and completeMoverPick ends it. Markers must exist before redrawPath and moverHandle,
 * which both start from the first one.
 */
#include "editor/MoverHandles.h"

#include <cmath>

#include "editor/EditorCall.h"
#include "editor/LinkPicks.h"
#include "editor/edit.h"
#include "engine/Engine.h"
#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "shell/Game.h"
#include "shell/dmBitmapFont.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"

namespace game::editor {
namespace {

namespace d = engine::display;
using leveldata::LevelObject;
using leveldata::LevelValue;

// A missing component counts as 255, so a record without a colour is drawn white.
engine::Color colourOf(const LevelObject& f) {
    return {f.r.numberOr(255), f.g.numberOr(255), f.b.numberOr(255), 255};
}

} // namespace

// The caller stores the returned group in play.points; nothing here adds it to the record.
engine::ObjRef<engine::Group> moverPoint(engine::Group& record, int number, engine::Group& layer, double x,
                                         double y) {
    const engine::Color c = colourOf(record.data<LevelObject>());
    auto point = d::newGroup(&layer);
    point->alpha = 0.8;
    point->x = x;
    point->y = y;
    auto square = d::newRect(-6, -6, 12, 12, point);
    square->setFillColor(c.r, c.g, c.b);
    BitmapTextOptions o;
    o.fontName = "FONT1";
    o.text = std::to_string(number);
    o.charSpacing = -2;
    o.parent = point;
    // Without a label the point still works, showing only its square.
    if (engine::ObjRef<> label = require<dmBitmapFont>()->newText(o)) {
        label->xScale = label->yScale = 0.4;
        label->setFillColor(0, 0, 0);
        // Centred on the square.
        const engine::Bounds b = label->contentBounds();
        // The label's centre is found in content coordinates and brought into the point's. If it
        // lies at (3, -2), the label shifts by -3 and +2 and ends on the origin, where the square
        // is centred.
        const engine::Point mid = point->contentToLocal({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
        label->x -= mid.x;
        label->y -= mid.y;
    }
    point->name = "point_" + std::to_string(number);
    LevelObject& pf = point->data<LevelObject>();
    pf.objType = LevelValue::text("mover");
    pf.myObject = square;
    MoverPart& part = point->data<MoverPart>();
    part.myParent = engine::ObjRef<engine::Group>(&record);
    // One more than the point's index in play.points; objMoverTouch subtracts it again.
    part.number = number;
    point->addEventListener("touch", partCall(&MoverHandles::objMoverTouch));
    point->addEventListener("tap", partCall(&MoverHandles::objMoverTap));
    return point;
}

void moverHandle(engine::Group& record) {
    auto& f = record.data<LevelObject>();
    auto layer = leveldata::layerGroup(6);
    // Needs the first point's marker, so it runs after the markers have been made.
    if (!layer || f.play.points.empty() || !f.play.points[0].obj) return;
    const engine::DisplayObject& first = *f.play.points[0].obj;
    auto handle = d::newGroup(layer);
    // Reaches 10 beyond the 12-wide marker on each side, which leaves a rim to tap around it.
    auto square = d::newRect(-16, -16, 32, 32, handle);
    square->setFillColor(255, 255, 0, 40);
    handle->x = first.x;
    handle->y = first.y;
    handle->name = "mover";
    // The handle carries the record's own uuid and so stands for the mover in layer 6.
    handle->data<LevelObject>().uuid = f.uuid;
    handle->data<LevelObject>().layer = LevelValue::number(6);
    // The number keeps its default of 0, by which completeMoverPick recognises a handle.
    handle->data<MoverPart>().myParent = engine::ObjRef<engine::Group>(&record);
    handle->addEventListener("tap", partCall(&MoverHandles::attachMover));
    record.data<MoverView>().handle = handle;
    f.myRec = handle;
}

void redrawPath(engine::Group& record) {
    auto& f = record.data<LevelObject>();
    MoverView& view = record.data<MoverView>();
    // Removed before the points are checked, so a path cut down to fewer than two points shows no
    // line.
    if (view.path) view.path->removeSelf();
    const auto& p = f.play.points;
    engine::Group* layer = p.empty() || !p[0].obj ? nullptr : p[0].obj->parent();
    if (!layer || p.size() < 2) return;
    auto line = d::newLine(p[0].x, p[0].y, p[1].x, p[1].y, layer);
    // Later vertices are given relative to the first point: for a path from (10, 10), a third
    // point at (50, 60) is appended as (40, 50).
    for (std::size_t i = 2; i < p.size(); ++i) line->append(p[i].x - p[0].x, p[i].y - p[0].y);
    const engine::Color c = colourOf(f);
    line->setStrokeColor(c.r, c.g, c.b);
    line->strokeWidth = 2;
    line->name = "moverPath";
    view.path = line;
    // The points stay above their line.
    for (const auto& point : p)
        if (point.obj) point.obj->toFront();
}

// Works in the layer's coordinates, where the markers lie. It is refused in hand mode and for a
// part numbered 0.
bool MoverHandles::objMoverTouch(engine::Event& event) {
    engine::DisplayObject* point = event.target.get();
    MoverPart* part = point ? point->findData<MoverPart>() : nullptr;
    engine::Group* record = part ? part->myParent.get() : nullptr;
    engine::Group* layer = point ? point->parent() : nullptr;
    if (!record || !layer || part->number < 1 || owner_.state().handMode) return false;
    const engine::Point p = layer->contentToLocal({event.x, event.y});
    auto& stage = engine::Engine::current().stage();
    if (event.phase == "began") {
        stage.setFocus(point->ref(), event.id);
        part->focused = true;
        part->x0 = p.x - point->x;
        part->y0 = p.y - point->y;
        return true;
    }
    if (!part->focused) return false;
    if (event.phase == "moved") {
        // Rounded to the nearest whole point, with the touch's offset on the marker kept.
        point->x = std::floor(p.x - part->x0 + 0.5);
        point->y = std::floor(p.y - part->y0 + 0.5);
        auto& points = record->data<LevelObject>().play.points;
        const auto i = static_cast<std::size_t>(part->number - 1);
        if (i < points.size()) {
            // Must come before redrawPath, which reads the stored coordinates and not the
            // marker's.
            points[i].x = point->x;
            points[i].y = point->y;
        }
        redrawPath(*record);
        owner_.updateFocuseText("obj", "Pos: " + engine::numToText(point->x) + "*" + engine::numToText(point->y));
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        stage.setFocus({}, event.id);
        part->focused = false;
    }
    return true;
}

// Reports the tap as unhandled.
bool MoverHandles::objMoverTap(engine::Event& /*event*/) { return false; }

// A single tap is enough here, unlike on a gear's circle or a link's end.
bool MoverHandles::attachMover(engine::Event& event) {
    engine::DisplayObject* handle = event.target.get();
    MoverPart* part = handle ? handle->findData<MoverPart>() : nullptr;
    if (!part || !part->myParent) return false;
    EditorState& s = owner_.state();
    // An earlier pick and the focus are cleared first, because cancelPending resets the very
    // fields set below.
    LinkPicks(owner_).cancelPending();
    owner_.removeFocuse();
    s.linkPickMode = true;
    s.pickSource = handle->ref();
    owner_.buttonPick("pick");
    owner_.updateFocuseText("mode", "Pick Link for  mover");
    owner_.updateFocuseText("obj", "Pos: " + engine::numToText(handle->x) + "*" + engine::numToText(handle->y));
    return true;
}

// Returns false with the pick state untouched when the source is a numbered point, has no
// MoverPart or has lost its record.
bool completeMoverPick(edit& owner, engine::DisplayObject& source, engine::Group& target) {
    MoverPart* part = source.findData<MoverPart>();
    engine::Group* record = part && part->number == 0 ? part->myParent.get() : nullptr;
    if (!record) return false;
    record->data<LevelObject>().targetA = LevelValue::text(targetUuid(target));
    owner.updateFocuseText("mode", "Linked to : " + target.name);
    owner.updateFocuseText("obj", "Pos: " + engine::numToText(target.x) + "*" + engine::numToText(target.y));
    owner.state().linkPickMode = false;
    owner.state().pickSource = {};
    return true;
}

} // namespace game::editor
