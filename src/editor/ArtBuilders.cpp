// The builders of the kinds that show catalogue art or a rectangle: spawns,
// statics (with tiling), dynamics and spinners, backgrounds and widgets.
#include <algorithm>

#include "editor/BuildKit.h"
#include "editor/edit.h"
#include "editor/loadObject.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/SpawnBuilder.h"
#include "shell/Game.h"

namespace game::editor {
namespace {

namespace d = engine::display;
using leveldata::LevelObject;
using leveldata::LevelValue;
using leveldata::valueOf;

// Drops the reason for a failed lookup. The builders below return null on an empty result, before
// they create a group.
std::optional<leveldata::SheetFrame> frameOf(const std::string& sheet, const std::string& image) {
    std::string why;
    return leveldata::findFrame(sheet, image, why);
}

// The green outline of the art's shapes, on top of the box and ring (not
// measured by them). Skipped when the shape table or the name is missing.
void shapeOutline(engine::Group& obj, const engine::DisplayObject& body, const leveldata::SheetFrame& art,
                  const std::string& table, const std::string& image) {
    // Guards the division below: without a positive frame width there is no scale to compute.
    const double frameW = art.sheet->obj->frameWidth(art.frame);
    if (table.empty() || frameW <= 0) return;
    // Table coordinates are in art pixels, so the scale is the shown width over the frame's width,
    // further divided by the shape divisor. A frame 80 wide shown at 40 with a divisor of 1 gives
    // 0.5, and a vertex at x 30 lands at 15.
    const double scale = body.contentWidth() / frameW / leveldata::shapeDivisor();
    std::string why;
    const auto fixtures = leveldata::tableFixtures(table, LG::cleanPng(image), scale, why);
    if (!fixtures) return;
    auto outline = d::newGroup(&obj);
    outline->name = "outline";
    for (const auto& f : *fixtures) {
        const auto& v = f.shape;
        // Six numbers are three vertices, the fewest that enclose anything. Fixtures with fewer,
        // such as circles with no polygon, draw no outline.
        if (v.size() < 6) continue;
        const std::size_t last = v.size() - 2;
        auto line = d::newLine(v[last], v[last + 1], v[0], v[1], outline);
        // The line starts at the last vertex, and appended points are offsets from that start. For
        // a square (-10,-10), (10,-10), (10,10), (-10,10) the start is (-10,10), and the offsets
        // are (20,-20), (20,0) and (0,0), which ends the run back at the start.
        for (std::size_t i = 2; i < v.size(); i += 2) line->append(v[i] - v[last], v[i + 1] - v[last + 1]);
        line->setStrokeColor(0, 255, 0);
        line->strokeWidth = 1;
        auto closing = d::newLine(v[last], v[last + 1], v[0], v[1], outline);
        closing->setStrokeColor(0, 255, 0);
        closing->strokeWidth = 1;
    }
    // Shape coordinates are about the image's centre, so the outline group takes the body's
    // position to lie over it.
    outline->x = body.x;
    outline->y = body.y;
}

// The catalogue tint, then the entry's own r, g, b when all three are set.
void tintFrom(engine::DisplayObject& image, const std::optional<leveldata::Rgb>& rowTint, const LevelObject* own) {
    if (rowTint) image.setFillColor(rowTint->r, rowTint->g, rowTint->b);
    if (!own) return;
    const auto r = own->r.asNumber(), g = own->g.asNumber(), b = own->b.asNumber();
    if (r && g && b) image.setFillColor(*r, *g, *b);
}

// The row's colour as the record's r, g, b: its own numbers, else its tint
// (which the reader also stores, so a reopened level keeps the same values).
void rowTintFields(LevelObject& f, const leveldata::CatalogueRow& row) {
    // Only r is tested: once a row sets it, all three values come from the row's own numbers and
    // the tint is not consulted.
    if (row.r) {
        f.r = valueOf(row.r);
        f.g = valueOf(row.g);
        f.b = valueOf(row.b);
    } else if (const auto tint = row.tint()) {
        f.r = LevelValue::number(tint->r);
        f.g = LevelValue::number(tint->g);
        f.b = LevelValue::number(tint->b);
    }
}

} // namespace

// Takes the art and nearly all record values from the "spawn objects" catalogue row found by name.
// The entry's own row supplies just the name and, for a new object, an optional size; a copy uses
// the catalogue size. A name without a catalogue size or without art gives null before a group is
// made.
engine::Group* loadObject::loadSpawn(BuildEntry& entry) {
    const std::string name = entry.row.name.value_or("");
    const leveldata::CatalogueRow s = leveldata::catalogueRow("spawn objects", name);
    if (!s.w || !s.h) return nullptr;
    const auto art = frameOf(s.sheet.value_or(""), s.image.value_or(""));
    if (!art) return nullptr;
    const double w = entry.isDupe() ? *s.w : entry.row.w.value_or(*s.w);
    const double h = entry.isDupe() ? *s.h : entry.row.h.value_or(*s.h);
    auto obj = d::newGroup();
    obj->name = name;
    LevelObject& f = obj->data<LevelObject>();
    // The source's record goes in first, and the assignments below then overwrite it. A copy thus
    // keeps from its source only the fields this method does not set itself, and it ends with a
    // fresh uuid.
    if (entry.isDupe())
        if (const auto* src = entry.source->findData<LevelObject>()) copyRecordFields(f, *src);
    f.objType = valueOf(s.type);
    f.image = valueOf(s.image);
    f.sheet = valueOf(s.sheet);
    f.imageW = f.myW = LevelValue::number(w);
    f.imageH = f.myH = LevelValue::number(h);
    f.physicsSheet = valueOf(s.physicsSheet);
    f.physicType = valueOf(s.physicType);
    // The material and contact mode the reader gives a spawn read in the
    // editor (play takes the same from the catalogue).
    readerMaterial(f, s.mydensity.value_or(1), s.myfriction.value_or(1), s.mybounce.value_or(0));
    f.Cmode = valueOf(s.Cmode);
    f.myHealth = valueOf(s.myHealth);
    f.AI = valueOf(s.AI);
    leveldata::spawnPushDefaults(name, s.AI == "jumper", f.cam_left, f.cam_right);
    f.myValue = valueOf(s.myValue);
    f.isReset = flagOf(s.isReset);
    f.frames = flagOf(s.frames);
    f.iHasPhysics = flagOf(s.iHasPhysics);
    f.ForceReStore = LevelValue::text("true");
    f.isSaved = LevelValue::flag(true);
    f.uuid = freshUuid();
    auto body = d::newImageRect(art->sheet->obj, art->frame, w, h, obj);
    f.myObject = body;
    // A copy turns its group by the source's rotation, not its body as well.
    if (entry.isDupe()) obj->rotation = entry.source->rotation;
    engine::DisplayObject* ringOf = body.get();
    if (s.Cmode.value_or("") == "catcher") {
        // A zero frame number means there is no ring to show, and the body then stays fully
        // opaque. With a ring, the halo is drawn over the body at the same size and both are
        // partly transparent, so each shows.
        if (int ring = art->sheet->frame("attractor_ring")) {
            auto halo = d::newImageRect(art->sheet->obj, ring, w, h, obj);
            halo->alpha = 0.8;
            body->alpha = 0.6;
        }
    }
    if (s.image.value_or("") == "bobble_body.png") {
        if (int head = art->sheet->frame("bobble_head_1")) {
            auto top = d::newImageRect(art->sheet->obj, head, 40, 26, obj);
            // Lifts the head by 26 / 1.5, about 17.3 points, from the body's centre. Two thirds of
            // its height rather than all of it keeps the two pictures joined.
            top->y = body->y - 26 / 1.5;
        }
    }
    // Touch handling gets the body itself, not the halo or the head added over it.
    attachTouchObj(*ringOf, *obj, name);
    if (!entry.isDupe() && !s.myShape)
        shapeOutline(*obj, *body, *art, s.physicsSheet.value_or(""), s.image.value_or(""));
    return obj.get();
}

// Builds a static either as a strip of repeated tiles or as a single picture. A copy reads its
// sheet and image from the source's record, a new object from the entry's row. Both routes leave
// what they drew in one variable, which the shared tail stores in the record and passes to touch
// handling.
engine::Group* loadObject::loadStatic(BuildEntry& entry) {
    auto ed = Game::current().modules.loaded<edit>();
    const TileState tile = ed ? ed->getOFFSETisTile() : TileState{};
    const LevelObject* src = entry.isDupe() ? entry.source->findData<LevelObject>() : nullptr;
    const std::string sheet = src ? textOf(src->sheet) : entry.row.sheet.value_or("");
    const std::string image = src ? textOf(src->image) : entry.row.image.value_or("");
    const auto art = frameOf(sheet, image);
    if (!art) return nullptr;
    // Exactly one direction must be chosen: with both or neither set, or without a full size, a
    // single picture is built. A copy takes that route too.
    const bool tiled = tile.active && !entry.isDupe() && entry.row.w && entry.row.h && (tile.isH != tile.isV);
    auto obj = d::newGroup();
    obj->name = entry.row.name.value_or("");
    LevelObject& f = obj->data<LevelObject>();
    StaticFields& sf = obj->data<StaticFields>();
    // Has to come before the fields below, which replace some of the copied values. A new object
    // gets its colours here, ahead of the tintFrom calls that read them back from the record.
    if (src) copyRecordFields(f, *src);
    else rowTintFields(f, entry.row);
    f.objType = LevelValue::text("static");
    f.physicType = LevelValue::text("static");  // as the reader marks a static
    f.image = LevelValue::text(image);
    f.sheet = LevelValue::text(sheet);
    if (!src) f.data = valueOf(entry.row.data);
    f.isSaved = LevelValue::flag(true);
    sf.newLoaded = true;
    engine::ObjRef<engine::DisplayObject> visual;
    if (tiled) {
        const double w = *entry.row.w, h = *entry.row.h;
        auto strip = d::newGroup(obj);
        // A count of zero or less still gives one tile, so the strip is never empty.
        const int count = std::max(1, tile.isH ? tile.h : tile.v);
        for (int i = 1; i <= count; ++i) {
            auto copy = d::newImageRect(art->sheet->obj, art->frame, w, h, strip);
            tintFrom(*copy, entry.row.tint(), &f);
            // Neighbours overlap by 2 points; copy i stands i steps from its start.
            (tile.isH ? copy->x : copy->y) = i * ((tile.isH ? w : h) - 2);
        }
        sf.isTile = true;
        sf.tiles = strip;
        // This is the size of one tile, not of the whole strip.
        sf.orgW = w;
        sf.orgH = h;
        f.isTileActive = LevelValue::flag(true);
        f.isH = LevelValue::flag(tile.isH);
        f.isV = LevelValue::flag(tile.isV);
        f.tileH = LevelValue::number(tile.h);
        f.tileV = LevelValue::number(tile.v);
        f.imageW = LevelValue::number(w);
        f.imageH = LevelValue::number(h);
        visual = strip;
    } else {
        double w = entry.row.w.value_or(0), h = entry.row.h.value_or(0);
        if (src) {
            const StaticFields* ssf = entry.source->findData<StaticFields>();
            if (ssf && ssf->orgW && ssf->orgH) {
                // The source's group scale is worked into the size. An original width of 100 at
                // xScale -1.5 gives w = -150, which is drawn below as a picture 150 wide with an
                // xScale of -1. A source without both original sizes falls back to its recorded
                // image size.
                w = *ssf->orgW * entry.source->xScale;
                h = *ssf->orgH * entry.source->yScale;
                sf.orgW = ssf->orgW;
                sf.orgH = ssf->orgH;
            } else {
                w = src->imageW.numberOr(0);
                h = src->imageH.numberOr(0);
                sf.orgW = w;
                sf.orgH = h;
            }
            f.uuid = freshUuid();
            f.myRot = LevelValue::number(entry.source->rotation);
            obj->rotation = entry.source->rotation;
        } else {
            sf.orgW = w;
            sf.orgH = h;
            f.myRot = LevelValue::number(0);
        }
        // A negative size mirrors the picture: a copy shows the source's flips at a group scale of 1.
        auto picture = d::newImageRect(art->sheet->obj, art->frame, std::abs(w), std::abs(h), obj);
        if (w < 0) picture->xScale = -1;
        if (h < 0) picture->yScale = -1;
        // A copy looks its tint up again in the catalogue, by its name and the list its source's
        // data field selects; a new object has the tint in its own row. Either way tintFrom lets
        // the record's r, g and b win.
        const std::optional<leveldata::Rgb> rowTint =
            src ? leveldata::catalogueRow(leveldata::listFor("static", textOf(src->data)), obj->name).tint()
                : entry.row.tint();
        tintFrom(*picture, rowTint, &f);
        // The sign is kept here, so the record still tells a mirrored picture from a plain one.
        f.imageW = LevelValue::number(w);
        f.imageH = LevelValue::number(h);
        f.isH = f.isV = f.isTileActive = LevelValue::flag(false);
        visual = picture;
    }
    f.myObject = f.objToColor = visual;
    attachTouchObj(*visual, *obj, obj->name);
    // Cleared on the source, not the copy, and only once the copy has been built.
    if (entry.isDupe()) entry.source->data<leveldata::EditorObject>().dupe = false;
    return obj.get();
}

// Builds a dynamic from the entry's row or, for a copy, from the source's record and recorded
// image size. Both ways share the tail: a fresh uuid, one picture, its tint and touch handling.
// The name comes from the row in either case.
engine::Group* loadObject::loadDynamic(BuildEntry& entry) {
    const LevelObject* src = entry.isDupe() ? entry.source->findData<LevelObject>() : nullptr;
    const leveldata::CatalogueRow& row = entry.row;
    const std::string sheet = src ? textOf(src->sheet) : row.sheet.value_or("");
    const std::string image = src ? textOf(src->image) : row.image.value_or("");
    const auto art = frameOf(sheet, image);
    if (!art) return nullptr;
    auto obj = d::newGroup();
    obj->name = row.name.value_or("");
    LevelObject& f = obj->data<LevelObject>();
    double w = row.w.value_or(0), h = row.h.value_or(0);
    if (src) {
        copyRecordFields(f, *src);
        w = src->imageW.numberOr(0);
        h = src->imageH.numberOr(0);
        f.myW = src->imageW;
        f.myRot = LevelValue::number(entry.source->rotation);
        f.play.mydensity = src->play.mydensity;
        f.play.myfriction = src->play.myfriction;
        f.play.mybounce = src->play.mybounce;
    } else {
        f.data = valueOf(row.data);
        f.objType = valueOf(row.type);
        f.image = valueOf(row.image);
        f.sheet = valueOf(row.sheet);
        f.imageW = f.myW = LevelValue::number(w);
        f.imageH = f.myH = LevelValue::number(h);
        f.physicsSheet = valueOf(row.physicsSheet);
        f.physicType = valueOf(row.physicType);
        f.isReset = flagOf(row.isReset);
        f.Cmode = valueOf(row.Cmode);
        f.myShape = valueOf(row.myShape);
        f.iHasPhysics = flagOf(row.iHasPhysics);
        // The row's material goes into the record's own density, friction and bounce, whereas a
        // copy above carries over the play values.
        f.density = valueOf(row.mydensity);
        f.friction = valueOf(row.myfriction);
        f.bounce = valueOf(row.mybounce);
        f.play.ignoreCannon = row.ignoreCannon.value_or(false);
        rowTintFields(f, row);
    }
    f.isSaved = LevelValue::flag(true);
    f.uuid = freshUuid();
    auto picture = d::newImageRect(art->sheet->obj, art->frame, w, h, obj);
    // A copy's picture takes the source's turn; its group does not.
    if (src) picture->rotation = entry.source->rotation;
    // A copy passes no catalogue tint, so only the r, g and b on its own record can colour it.
    tintFrom(*picture, src ? std::nullopt : row.tint(), &f);
    f.myObject = f.objToColor = picture;
    attachTouchObj(*picture, *obj, obj->name);
    // The outline is for new objects whose row names no shape of its own; copies go without.
    if (!src && !row.myShape) shapeOutline(*obj, *picture, *art, row.physicsSheet.value_or(""), image);
    return obj.get();
}

// Makes a rectangle with a vertical gradient and no catalogue art. Copies, and rows lacking a
// width or height, give null.
engine::Group* loadObject::loadBackground(BuildEntry& entry) {
    if (entry.isDupe() || !entry.row.w || !entry.row.h) return nullptr;
    const double w = *entry.row.w, h = *entry.row.h;
    auto obj = d::newGroup();
    obj->name = entry.row.name.value_or("");
    LevelObject& f = obj->data<LevelObject>();
    f.objType = LevelValue::text("backgrounds");
    f.isSaved = LevelValue::flag(true);
    f.myW = LevelValue::number(w);
    f.myH = LevelValue::number(h);
    // These two colours repeat the ends of the gradient set below, white to black. Change both
    // places together, or the record will no longer match the picture.
    f.r = f.g = f.b = LevelValue::number(255);
    f.rb = f.gb = f.bb = LevelValue::number(0);
    // Starting at minus half the size centres the rectangle on the group's origin: a width of 480
    // runs from -240 to 240.
    auto rec = d::newRect(-w / 2, -h / 2, w, h, obj);
    rec->setFillGradient({255, 255, 255, 255}, {0, 0, 0, 255}, engine::GradientDirection::Down);
    f.myRec = rec;
    attachTouchObj(*rec, *obj, obj->name);
    return obj.get();
}

// Makes a plain rectangle for a widget. Size and type come from the entry's row, while material,
// collision group and the physics flag come from the catalogue's "widget" list, looked up by name.
engine::Group* loadObject::loadWidget(BuildEntry& entry) {
    const std::string name = entry.row.name.value_or("");
    auto ed = Game::current().modules.loaded<edit>();
    if (entry.isDupe() || !entry.row.w || !entry.row.h) {
        // The notice appears only if the edit module is loaded; the result is null either way.
        if (ed) ed->updateFocuseText("mode", "Cannot duplicate: " + name);
        return nullptr;
    }
    const leveldata::CatalogueRow s = leveldata::catalogueRow("widget", name);
    const double w = *entry.row.w, h = *entry.row.h;
    auto obj = d::newGroup();
    obj->name = name;
    LevelObject& f = obj->data<LevelObject>();
    f.objType = valueOf(entry.row.type);
    f.myW = LevelValue::number(w);
    f.myH = LevelValue::number(h);
    f.density = valueOf(s.density);
    f.friction = valueOf(s.friction);
    f.bounce = valueOf(s.bounce);
    f.cgroup = s.cgroup;
    f.iHasPhysics = flagOf(s.iHasPhysics);
    f.physicType = LevelValue::text("widget");  // as the reader marks a widget
    f.isSaved = LevelValue::flag(true);
    auto rec = d::newRect(-w / 2, -h / 2, w, h, obj);
    // Matches "Kill" anywhere in the name and in this case only: "boxKill" would be red, "killBox"
    // white.
    if (name.find("Kill") != std::string::npos) rec->setFillColor(255, 0, 0);
    else rec->setFillColor(255, 255, 255);
    attachTouchObjW(*rec, *obj, name);
    return obj.get();
}

} // namespace game::editor
