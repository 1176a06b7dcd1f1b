/*
 * Draws a curve's handles and segments in the editor and carries handle positions back into its
 * level record. The handles' positions are the working truth: a drag moves one, redrawCurve
 * rebuilds the segments from all four, and curveToRecord runs when the drag ends. Handles live in
 * the curve's own coordinates, while the saved g_ fields use those of the layer, so the two frames
 * must not be mixed.
 */
#include "editor/CurveHandles.h"

#include <cmath>

#include "editor/EditorCall.h"
#include "editor/LinkPicks.h"
#include "engine/Engine.h"
#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "leveldata/LevelObject.h"
#include "leveldata/bezier.h"

namespace game::editor {
namespace {

namespace d = engine::display;
using leveldata::Field;
using leveldata::LevelObject;
using leveldata::LevelValue;

std::string pointText(engine::Point p) { return engine::numToText(p.x) + "," + engine::numToText(p.y); }

// The record the curve module reads, from four points in one frame.
leveldata::LevelRecord curveRecord(const std::array<engine::Point, 4>& p) {
    // Points 0 and 3 are the ends; 1 and 2 are the inner controls, joined as text: (10, 20) and
    // (30, 40) become "10,20~30,40".
    leveldata::LevelRecord r;
    r[Field::g_ApointX] = LevelValue::number(p[0].x);
    r[Field::g_ApointY] = LevelValue::number(p[0].y);
    r[Field::g_BpointX] = LevelValue::number(p[3].x);
    r[Field::g_BpointY] = LevelValue::number(p[3].y);
    r[Field::isInterActive] = LevelValue::text(pointText(p[1]) + "~" + pointText(p[2]));
    return r;
}

// One lost handle makes the whole result empty, so callers never work with a partial curve.
std::optional<std::array<engine::Point, 4>> handlePoints(const CurveView& view) {
    std::array<engine::Point, 4> p;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!view.handles[i]) return std::nullopt;
        p[i] = {view.handles[i]->x, view.handles[i]->y};
    }
    return p;
}

} // namespace

void curveHandles(engine::Group& curve, const std::array<engine::Point, 4>& local) {
    CurveView& view = curve.data<CurveView>();
    // The segment group is made before the handles, so it lies beneath them in the curve's child
    // order.
    if (!view.gSegs) {
        auto segs = d::newGroup(&curve);
        segs->name = "gSegs";
        view.gSegs = segs;
    }
    const engine::Color colours[] = {{255, 0, 0, 255}, {0, 255, 255, 255}, {0, 255, 255, 255}, {255, 255, 0, 255}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto h = d::newCircle(local[i].x, local[i].y, 6, &curve);
        h->setFillColor(colours[i].r, colours[i].g, colours[i].b, 160);
        h->id = "handle_" + std::to_string(i + 1);
        h->addEventListener("touch", partCall(&CurveDrag::dragHandle));
        view.handles[i] = h;
    }
    redrawCurve(curve);
}

void redrawCurve(engine::Group& curve) {
    CurveView* view = curve.findData<CurveView>();
    const auto p = view ? handlePoints(*view) : std::nullopt;
    if (!p || !view->gSegs) return;
    engine::Group& segs = *view->gSegs;
    while (segs.numChildren() > 0) segs.children().front()->removeSelf();
    LevelObject& f = curve.data<LevelObject>();
    // Both values are copied before CreateBezier and put back after it, so redrawing during a drag
    // leaves them as they were.
    const LevelValue temp2 = f.temp2;
    const LevelValue path = f.isInterActive;
    leveldata::bezier::CreateBezier(temp2, curveRecord(*p), true, segs);
    // The module writes its numbers into the group it draws in; the curve's
    // own record fields keep the level's frame (set at save).
    f.temp2 = temp2;
    f.isInterActive = path;
}

void curveToRecord(engine::Group& curve, const engine::Group& layer) {
    CurveView* view = curve.findData<CurveView>();
    const auto local = view ? handlePoints(*view) : std::nullopt;
    if (!local) return;
    std::array<engine::Point, 4> p;
    // Going through content coordinates takes in the curve's own position, rotation and scale
    // before the point is expressed in the layer's frame.
    for (std::size_t i = 0; i < 4; ++i) p[i] = layer.contentToLocal(curve.localToContent((*local)[i]));
    const leveldata::LevelRecord r = curveRecord(p);
    LevelObject& f = curve.data<LevelObject>();
    for (Field fl : {Field::g_ApointX, Field::g_ApointY, Field::g_BpointX, Field::g_BpointY, Field::isInterActive})
        *f.field(fl) = r[fl];
    // Unlike the g_ fields above, these end points stay in the curve's own frame.
    f.ApointX = LevelValue::number((*local)[0].x);
    f.ApointY = LevelValue::number((*local)[0].y);
    f.BpointX = LevelValue::number((*local)[3].x);
    f.BpointY = LevelValue::number((*local)[3].y);
}

bool CurveDrag::dragHandle(engine::Event& event) {
    engine::DisplayObject* handle = event.target.get();
    engine::Group* curve = handle ? handle->parent() : nullptr;
    if (!curve || !curve->findData<CurveView>() || owner_.state().handMode) return false;
    EndDrag& drag = handle->data<EndDrag>();
    auto& stage = engine::Engine::current().stage();
    // Converting to the curve's frame keeps the handle under the finger when the stage is moved or
    // zoomed.
    const engine::Point p = curve->contentToLocal({event.x, event.y});
    if (event.phase == "began") {
        stage.setFocus(handle->ref(), event.id);
        drag.focused = true;
        // The grip offset is kept so the handle does not jump to the finger. With the handle at
        // 100 and a touch at 103.7 the offset is 3; a move to 110.2 then gives floor(107.7) = 107.
        drag.x0 = std::floor(p.x - handle->x);
        drag.y0 = std::floor(p.y - handle->y);
    } else if (drag.focused && event.phase == "moved") {
        handle->x = std::floor(p.x - drag.x0 + 0.5);
        handle->y = std::floor(p.y - drag.y0 + 0.5);
        redrawCurve(*curve);
    } else if (drag.focused && (event.phase == "ended" || event.phase == "cancelled")) {
        stage.setFocus({}, event.id);
        drag.focused = false;
        // The record is written once, at the end of the drag; until then only the handles and
        // segments change.
        if (const engine::Group* layer = curve->parent()) curveToRecord(*curve, *layer);
    }
    return true;
}

} // namespace game::editor
