// The builders of the kinds that are mostly handles: links, gears,
// collision boxes, circles, lines and curves, and movers.
#include <cmath>
#include <tuple>

#include "editor/BuildKit.h"
#include "editor/CurveHandles.h"
#include "editor/LinkPicks.h"
#include "editor/MoverHandles.h"
#include "editor/ObjectHandles.h"
#include "editor/edit.h"
#include "editor/loadObject.h"
#include "engine/Engine.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/bezier.h"
#include "shell/Game.h"

namespace game::editor {
namespace {

namespace d = engine::display;
using leveldata::LevelObject;
using leveldata::LevelValue;
using leveldata::valueOf;

// The chain picture's scale at a placement, by the art scale.
engine::Point linkScale(double s) {
    // The comparisons are exact, so a scale merely near 0.5 takes the last line. At 0.5 the result
    // is 0.24 + 0.175 = 0.415 by 0.32 - 0.004 = 0.316, while the last line would give 0.38 by
    // 0.35.
    if (s == 0.5) return {0.24 + 0.35 * s, 0.32 - 0.008 * s};
    if (s == 0.4) return {0.26 + 0.45 * s, 0.24 + 0.14 * s};
    return {0.22 + 0.32 * s, 0.28 + 0.14 * s};
}

// End A is red and end B yellow, as only the green channel differs. The id matters beyond this
// builder: Selection::saveEnds finds the ends by "circleA" and "circleB".
engine::ObjRef<engine::Circle> endCircle(engine::Group& link, const char* id, double x, double y, bool isA) {
    auto end = d::newCircle(x, y, 12, &link);
    end->setFillColor(255, isA ? 0 : 255, 0, 100);
    end->setStrokeColor(255, isA ? 0 : 255, 0);
    end->strokeWidth = 1;
    end->alpha = 0.5;
    end->id = id;
    return end;
}

// The motor switches are stored as the text "true", not as a flag like isSaved, so code that reads
// them has to expect text.
void jointDefaults(LevelObject& f) {
    f.s_isMotorEnabled = f.b_isMotorEnabled = LevelValue::text("true");
    f.s_motorSpeed = f.s_maxMotorTorque = f.left_limit = f.right_limit = LevelValue::number(0);
    f.b_motorSpeed = LevelValue::number(0);
    f.b_maxMotorTorque = LevelValue::number(2);
    f.b_left_limit = LevelValue::number(-45);
    f.b_right_limit = LevelValue::number(45);
}

// Both ends in the coordinates of the layer that holds the object.
void levelEnds(engine::Group& obj) {
    auto& f = obj.data<LevelObject>();
    const engine::Group* layer = obj.parent();
    // The tuples carry pointers to the record's fields, so the writes at the end of the loop land
    // in the record itself. An end that was not built is skipped and its fields stay as they are.
    for (const auto& [end, x, y] : {std::tuple{f.play.pointA, &f.g_ApointX, &f.g_ApointY},
                                     std::tuple{f.play.pointB, &f.g_BpointX, &f.g_BpointY}}) {
        if (!end) continue;
        // Without a layer the end is only shifted by the object's position, with no rotation or
        // scale: an object at (100, 50) with an end at (-20, 0) gives (80, 50).
        engine::Point p{end->x, end->y};
        if (layer) p = layer->contentToLocal(end->localToContent({0, 0}));
        else p = {obj.x + p.x, obj.y + p.y};
        *x = LevelValue::number(p.x);
        *y = LevelValue::number(p.y);
    }
}

// Builds both square and dynamicSquare, fresh or as a copy. The source's fields are copied first
// so that the type, size and uuid set afterwards win over them.
engine::Group* collisionBox(BuildEntry& entry, const std::string& name) {
    if (!require<LG>()->getImageSheet("is_editorSprites")) return nullptr;
    double w = 64, h = 64;
    auto obj = d::newGroup();
    obj->name = name;
    LevelObject& f = obj->data<LevelObject>();
    const LevelObject* src = entry.isDupe() ? entry.source->findData<LevelObject>() : nullptr;
    if (src) copyRecordFields(f, *src);
    // The height decides whether the source's size and rotation are used at all. A source with
    // height 32 and no width gives a box of 64 by 32; one without a height gives 64 by 64,
    // unrotated. Rotation comes from the live object, not from its record.
    if (src && src->myH.asNumber()) {
        w = src->myW.numberOr(64);
        h = src->myH.numberOr(64);
        obj->rotation = entry.source->rotation;
        f.myRot = LevelValue::number(entry.source->rotation);
    }
    f.objType = LevelValue::text("collision");
    f.isSaved = LevelValue::flag(true);
    f.myW = LevelValue::number(w);
    f.myH = LevelValue::number(h);
    const bool movable = name == "dynamicSquare";
    // A copied dynamicSquare gets an identity of its own instead of sharing its source's; a plain
    // square holds none.
    f.uuid = movable ? freshUuid() : LevelValue{};
    if (movable) f.physicType = LevelValue::text("dynamic");
    else readerMaterial(f);
    auto rec = d::newRect(-w / 2, -h / 2, w, h, obj);
    rec->id = "rec";
    if (movable) rec->setFillColor(0, 0, 255, 99);
    else rec->setFillColor(255, 0, 255, 99);
    f.myRec = rec;
    attachTouchObj(*rec, *obj, name);
    obj->data<leveldata::EditorHandle>().moveType = "collision";
    squareTabs(*obj, *rec);
    return obj.get();
}

engine::Group* collisionCircle(BuildEntry& entry) {
    if (!require<LG>()->getImageSheet("is_editorSprites")) return nullptr;
    const LevelObject* src = entry.isDupe() ? entry.source->findData<LevelObject>() : nullptr;
    // A copy keeps its radius.
    const double radius = src && src->temp2.numberOr(0) > 0 ? src->temp2.numberOr(20) : 20;
    auto obj = d::newGroup();
    obj->name = "circle";
    LevelObject& f = obj->data<LevelObject>();
    if (src) copyRecordFields(f, *src);
    f.objType = LevelValue::text("collision");
    f.isSaved = LevelValue::flag(true);
    f.temp2 = LevelValue::number(radius);
    // Cleared after the copy, so a uuid taken over from the source cannot remain.
    f.uuid = {};
    readerMaterial(f);
    auto disc = d::newCircle(0, 0, radius, obj);
    disc->setFillColor(255, 0, 0, 200);
    disc->name = "circle";
    f.myObject = disc;
    attachTouchObjW(*disc, *obj, "circle");
    obj->data<leveldata::EditorHandle>().moveType = "collision";
    circleHandle(*obj, *disc);
    return obj.get();
}

engine::Group* collisionLine() {
    auto obj = d::newGroup();
    obj->name = "line";
    LevelObject& f = obj->data<LevelObject>();
    f.objType = LevelValue::text("collision");
    f.isSaved = LevelValue::flag(true);
    f.isLine = true;
    // The group stands at the line's midpoint, as the reader's does.
    auto guide = d::newLine(-20, 0, 20, 0, obj);
    guide->setStrokeColor(255, 255, 0);
    guide->strokeWidth = 2;
    guide->alpha = 0.8;
    f.play.lineObj = guide;
    // The sign of x sorts the circles: -20 becomes pointA and 20 pointB. Their alpha of 0.8 is
    // that of a selected line, and Selection::removeFocuse later dims them.
    for (const auto& [id, x] : {std::pair{"circleA", -20.0}, {"circleB", 20.0}}) {
        auto end = d::newCircle(x, 0, 6, obj);
        end->setFillColor(255, 0, 0);
        end->alpha = 0.8;
        end->id = id;
        (x < 0 ? f.play.pointA : f.play.pointB) = end;
    }
    f.ApointX = LevelValue::number(-20);
    f.ApointY = LevelValue::number(0);
    f.BpointX = LevelValue::number(20);
    f.BpointY = LevelValue::number(0);
    // The fields above are in the group's own coordinates; this fills the matching g_ fields in
    // the layer's. It has to follow the loop, because levelEnds skips an end that is not yet set.
    levelEnds(*obj);
    attachTouchObjW(*guide, *obj, "line");
    armLineEnds(*obj);
    return obj.get();
}

// A gentle arc of seg segments, its ends 80 points apart, drawn by the one
// curve module the reader uses; its level-frame ends are written at save.
engine::Group* collisionCurve(const std::string& name, double seg) {
    auto obj = d::newGroup();
    obj->name = name;
    LevelObject& f = obj->data<LevelObject>();
    f.isCurve = true;
    f.objType = LevelValue::text("collision");
    f.isSaved = LevelValue::flag(true);
    // The segment count is not an argument of curveHandles, so it is put in the record before that
    // call.
    f.temp2 = LevelValue::number(seg);
    curveHandles(*obj, {engine::Point{-40, 0}, {-15, -20}, {15, -20}, {40, 0}});
    const CurveView& view = obj->data<CurveView>();
    // A curve without drawn segments has nothing to touch, so its group is taken off the display
    // again and the caller gets null.
    if (!view.gSegs || view.gSegs->numChildren() == 0) {
        obj->removeSelf();
        return nullptr;
    }
    obj->data<leveldata::EditorHandle>().moveType = "collision";
    attachTouchObjW(*view.gSegs, *obj, name);
    return obj.get();
}

} // namespace

// Builds a chain picture, a guide line, two end circles and up to two pivot pins around the
// group's origin. Copies are refused, and so is a row whose sheet or frame is missing, before any
// group is made.
engine::Group* loadObject::loadLink(BuildEntry& entry) {
    if (entry.isDupe()) return nullptr;
    const leveldata::CatalogueRow& row = entry.row;
    auto sheet = require<LG>()->getImageSheet(row.sheet.value_or(""));
    const std::string prefix = row.image.value_or("");
    const int frame = sheet ? sheet->frame(prefix + "6") : 0;
    if (!frame) return nullptr;
    // Two catalogue rows are in use: the entry's row gives the picture and its size, this one the
    // physics type and the pivots.
    const leveldata::CatalogueRow s = leveldata::catalogueRow("link", row.name.value_or(""));
    auto obj = d::newGroup();
    obj->name = row.name.value_or("");
    LevelObject& f = obj->data<LevelObject>();
    f.objType = valueOf(row.type);
    f.image = valueOf(row.image);
    f.sheet = valueOf(row.sheet);
    f.imageW = valueOf(row.w);
    f.imageH = valueOf(row.h);
    f.physicType = valueOf(s.physicType);
    f.isLink = true;
    f.isSaved = LevelValue::flag(true);
    auto chain = d::newImage(sheet->obj, frame, obj);
    const engine::Point scale = linkScale(globals().img_scale);
    chain->xScale = scale.x;
    chain->yScale = scale.y;
    chain->id = "linkImage";
    chain->name = prefix + "6";
    f.play.linkObj = chain;
    // Measured after scaling, since the line, the ends and the pins all hang on it. A picture 100
    // high at a yScale of 0.316, with no other scaling, is 31.6 high and gives a half of 15.8.
    const double half = chain->contentHeight() / 2;
    auto guide = d::newLine(0, -half, 0, half, obj);
    guide->setStrokeColor(0, 255, 0);
    guide->strokeWidth = 2;
    guide->alpha = 0.5;
    f.play.lineObj = guide;
    f.play.pointA = endCircle(*obj, "circleA", 0, -half, true);
    f.play.pointB = endCircle(*obj, "circleB", 0, half, false);
    f.ApointX = f.BpointX = LevelValue::number(0);
    f.ApointY = LevelValue::number(-half);
    f.BpointY = LevelValue::number(half);
    // The pivot member is a reference into f.play, so assigning it in the loop fills AmyPivot or
    // BmyPivot directly. The image member refers to s, which must outlive the table.
    const struct {
        const std::optional<std::string>& image;
        std::optional<double> w, h;
        double y;
        engine::ObjRef<>& pivot;
    } pivots[] = {{s.ApivotImage, s.ApivotW, s.ApivotH, -half, f.play.AmyPivot},
                  {s.BpivotImage, s.BpivotW, s.BpivotH, half, f.play.BmyPivot}};
    for (const auto& p : pivots) {
        // A pivot without an image, or with one the sheet lacks, is left out and its reference
        // stays empty; the link is still built. A missing size counts as 10.
        const int pf = p.image ? sheet->frame(LG::cleanPng(*p.image)) : 0;
        if (!pf) continue;
        auto pin = d::newImageRect(sheet->obj, pf, p.w.value_or(10), p.h.value_or(10), obj);
        pin->y = p.y;
        pin->id = "pivot";
        p.pivot = pin;
    }
    jointDefaults(f);
    attachTouchObjW(*chain, *obj, obj->name);
    // The ends are armed last, once pointA and pointB are both in place.
    armLinkEnds(*obj);
    return obj.get();
}

// Takes only the name from the entry and everything else from the "gears" catalogue row, with no
// separate path for a copy. Width and height must be present, as they are read unchecked below.
engine::Group* loadObject::gears(BuildEntry& entry) {
    const std::string name = entry.row.name.value_or("");
    const leveldata::CatalogueRow s = leveldata::catalogueRow("gears", name);
    auto sheet = require<LG>()->getImageSheet(s.sheet.value_or(""));
    if (!sheet || !s.w || !s.h) return nullptr;
    auto obj = d::newGroup();
    obj->name = name;
    LevelObject& f = obj->data<LevelObject>();
    f.objType = valueOf(s.type);
    if (s.image) f.image = valueOf(s.image);
    f.sheet = valueOf(s.sheet);
    f.imageW = valueOf(s.w);
    f.imageH = valueOf(s.h);
    f.physicType = valueOf(s.physicType);
    f.isGear = true;
    f.isSaved = LevelValue::flag(true);
    engine::ObjRef<engine::DisplayObject> pivot;
    const int frame = s.image ? sheet->frame(LG::cleanPng(*s.image)) : 0;
    // When no frame is found, a circle of radius 2 takes the picture's place, so the gear still
    // has a pivot that the touch handler can be attached to.
    if (frame) pivot = d::newImageRect(sheet->obj, frame, *s.w, *s.h, obj);
    else pivot = d::newCircle(0, 0, 2, obj);
    pivot->id = "pivot_image";
    gearHandles(*obj, 0, 0);
    attachTouchObj(*pivot, *obj, name);
    return obj.get();
}

// Square, dynamicSquare and circle can be copied; a copy of a line or a curve gives null, as does
// an unknown or missing name. A curve is known by "curve" anywhere in its name, so new curve names
// need no new branch.
engine::Group* loadObject::loadCollisionObject(BuildEntry& entry) {
    const std::string name = entry.row.name.value_or("");
    if (name == "square" || name == "dynamicSquare") return collisionBox(entry, name);
    if (name == "circle") return collisionCircle(entry);
    if (name == "line") return entry.isDupe() ? nullptr : collisionLine();
    if (name.find("curve") != std::string::npos && !entry.isDupe()) {
        const leveldata::CatalogueRow s = leveldata::catalogueRow("collision", name);
        return collisionCurve(name, s.seg.value_or(leveldata::bezier::kDefaultSegments));
    }
    return nullptr;
}

engine::Group* loadObject::mover(BuildEntry& entry) {
    if (entry.isDupe()) return nullptr;
    auto ed = Game::current().modules.loaded<edit>();
    // Layer 6 stands in when the editor module is not loaded. It must also exist when another
    // layer is being edited, or no mover is built.
    auto layer = leveldata::layerGroup(ed ? ed->editLayer() : 6);
    if (!layer || !leveldata::layerGroup(6)) return nullptr;
    auto obj = d::newGroup();
    obj->name = "mover";
    LevelObject& f = obj->data<LevelObject>();
    f.objType = LevelValue::text("mover");
    f.isSaved = LevelValue::flag(true);
    f.play.isMovable = true;
    f.uuid = freshUuid();
    auto& random = engine::Engine::current().random();
    f.r = LevelValue::number(static_cast<double>(random.random(255)));
    f.g = LevelValue::number(static_cast<double>(random.random(255)));
    f.b = LevelValue::number(static_cast<double>(random.random(255)));
    // Both points at the view centre of the edit layer, point 2 30 points right.
    const engine::Point centre = layer->contentToLocal({240, 160});
    for (int n = 1; n <= 2; ++n) {
        // Both coordinates are rounded to whole points: a centre at x = 500.4 puts point 1 at 500
        // and point 2 at 530.
        const double x = std::floor(centre.x + (n == 2 ? 30 : 0) + 0.5), y = std::floor(centre.y + 0.5);
        f.play.points.push_back({x, y, moverPoint(*obj, n, *layer, x, y)});
    }
    // The path is drawn only now because it needs both points.
    redrawPath(*obj);
    moverHandle(*obj);
    // Point 1 was made before point 2, the path and the handle, so it is raised above them.
    if (f.play.points[0].obj) f.play.points[0].obj->toFront();
    // The record has no picture of its own: its handle and points are what a finger takes.
    auto& sel = obj->data<leveldata::EditorObject>();
    // Selection::focuse gives a new object the focus only at "loaded", and returns at once if it
    // is locked.
    sel.pick = "loaded";
    sel.isLocked = false;
    return obj.get();
}

} // namespace game::editor
