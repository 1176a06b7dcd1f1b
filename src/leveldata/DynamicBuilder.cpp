/*
 * Builds planks, stones, wheels, bouncers and spinners from a record and its catalogue row.
 * buildDynamicObject gathers what both modes need into a Prop, finds the art, then hands over to
 * playProp or editorProp. Play creates the picture, fills its fields, adds a body through propBody
 * and then adjusts that body. The editor wraps a plain image in a group that carries the rotation,
 * the scale and the fields. The stone counter in editLoadLevel is shared between calls, so build
 * order affects which stone is drawn.
 */
#include "leveldata/DynamicBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "leveldata/RecordRules.h"
#include "leveldata/editLoadLevel.h"
#include "shell/ScreenServices.h"
#include "shell/animation.h"

namespace game::leveldata {
namespace {

namespace physics = engine::physics;
using F = Field;
using Ref = engine::ObjRef<>;

// The working set of one build. It holds the record by reference, so it must not outlive the call
// that made it.
struct Prop {
    LevelRecord& record;
    CatalogueRow row;
    std::string frame;  // the art drawn (a stone's variant)
    std::string shape;  // the shape-table name of the art
    Material material;
    bool bouncer = false, spinner = false;
};

// Names the impact sound. stone_001 sounds like stone whatever its row says; any other prop uses
// the row's isSound if it is one of the listed names, and an absent or unlisted one gives an empty
// string.
std::string soundOf(const Prop& p) {
    if (p.record.text(F::name) == "stone_001") return "stone";
    for (const char* known : {"bounce", "stone", "stoneball", "wood"})
        if (p.row.isSound == known) return known;
    return "";
}

// Both "f" takes the kind's pair; one of them set keeps the record's pair.
void bouncerPush(LevelObject& fields, const LevelRecord& record, double left, double right) {
    const bool bothF = record[F::cam_left].isF() && record[F::cam_right].isF();
    fields.cam_left = bothF ? LevelValue::number(left) : record[F::cam_left];
    fields.cam_right = bothF ? LevelValue::number(right) : record[F::cam_right];
}

// The shape's fixtures at the object's signed scales: a mirrored or
// stretched prop gets the body it shows (a mirror reverses the vertex order,
// which keeps the polygons clockwise); otherwise the uniform vertical scale.
std::optional<std::vector<physics::FixtureDef>> shapeAt(const Prop& p, double sx, double sy, std::string& why) {
    const std::string table = p.record.text(F::physicsSheet);
    // Equal scales need no vertex work, so the table is asked for the final size directly. A prop
    // flipped on both axes alike, with both scales -1, also goes this way.
    if (sx == sy) return tableFixtures(table, p.shape, sy, why);
    auto fixtures = tableFixtures(table, p.shape, 1, why);
    if (!fixtures) return fixtures;
    // One negative scale is a mirror image. Two negative scales amount to a half turn, which keeps
    // the vertex order.
    const bool mirrored = (sx < 0) != (sy < 0);
    for (auto& f : *fixtures) {
        // A circle cannot be stretched, so it follows the vertical scale, without its sign.
        if (f.radius) *f.radius *= std::fabs(sy);
        for (std::size_t i = 0; i + 1 < f.shape.size(); i += 2) {
            f.shape[i] *= sx;
            f.shape[i + 1] *= sy;
        }
        if (mirrored) {
            std::vector<double> reversed;
            // Walks back over x, y pairs and keeps x before y within a pair: 1,2,3,4,5,6 becomes
            // 5,6,3,4,1,2.
            for (std::size_t i = f.shape.size(); i >= 2; i -= 2) {
                reversed.push_back(f.shape[i - 2]);
                reversed.push_back(f.shape[i - 1]);
            }
            f.shape = std::move(reversed);
        }
    }
    return fixtures;
}

// Adds the prop's body and returns the problem as text, with nullopt meaning there was none. A row
// with myShape containing "round" gets a circle; a row without myShape gets the polygons of the
// shape table. The picture must already have its size and scale, because the polygon scale is
// computed from them.
std::optional<std::string> propBody(const Prop& p, engine::Image& object, const SheetFrame& art) {
    const LevelRecord& record = p.record;
    const Material& m = p.material;
    if (p.row.myShape) {
        if (p.row.myShape->find("round") == std::string::npos) return std::nullopt;
        // The blades get a fixed radius and collide with nothing, however wide their picture is.
        if (record.text(F::name) == "dy_windmill_blades")
            return bodyProblem(object, physics::BodyType::Dynamic, {fixture(0, 0, 0, filters::noCollision, 4)});
        // Slightly less than half the width: myW 44 gives 20, not 22.
        const double radius = record[F::myW].numberOr(0) / 2.2;
        // Written as a negation so that a NaN radius is refused along with zero and negative ones.
        if (!(radius > 0)) return std::string("myW gives no radius");
        return bodyProblem(object, physics::BodyType::Dynamic,
                           {fixture(m.density, m.friction, m.bounce, filters::worldSolid, radius)});
    }
    const double divisor = shapeDivisor();
    // Shown size over the frame's own size, keeping the sign of the scale. With xScale -1, width
    // 100, a 50 wide frame and a divisor of 2, the result is -1: same size as the table, mirrored.
    const double sx = object.xScale * object.width() / art.sheet->obj->frameWidth(art.frame) / divisor;
    const double sy = object.yScale * object.height() / art.sheet->obj->frameHeight(art.frame) / divisor;
    std::string why;
    auto fixtures = shapeAt(p, sx, sy, why);
    if (!fixtures) return why;
    // The material chosen for the prop replaces whatever density, friction and bounce came with
    // the table's fixtures.
    for (auto& f : *fixtures) {
        f.density = m.density;
        f.friction = m.friction;
        f.bounce = m.bounce;
    }
    // An absent or unknown physicType falls back to a dynamic body.
    const auto type = physics::bodyTypeFromName(record.text(F::physicType)).value_or(physics::BodyType::Dynamic);
    if (auto problem = bodyProblem(object, type, *fixtures)) return problem;
    // Reached by table shapes alone; the round bodies returned earlier and keep their sleeping
    // setting.
    physics::bodyOf(object).setSleepingAllowed(false);
    return std::nullopt;
}

// Fields that both modes share. AI comes from the catalogue row, the copied ones from the record.
// Friction is not among them; editorProp adds it itself.
void commonFields(LevelObject& fields, const Prop& p) {
    copyFields(fields, p.record, {F::objType, F::image, F::sheet, F::imageW, F::imageH, F::physicsSheet,
                                  F::iHasPhysics, F::data});
    fields.isSaved = LevelValue::flag(true);
    fields.AI = valueOf(p.row.AI);
    // The field is read as text; the prop's points are its number ("f" or
    // any other text gives none), which the level start adds to its total.
    if (const std::string* text = p.record[F::myValue].asText())
        if (const std::optional<double> value = engine::text::toNumber(*text)) fields.myValue = LevelValue::number(*value);
    if (!p.record[F::myEvent].isF()) fields.myEvent = p.record[F::myEvent];
    fields.density = LevelValue::number(p.material.density);
    fields.bounce = LevelValue::number(p.material.bounce);
}

// Without an r field the picture keeps its own colours, and a colour recordColor cannot read is
// ignored.
void tint(engine::DisplayObject& picture, const LevelRecord& record) {
    if (record[F::r].isAbsent()) return;
    if (auto colour = recordColor(record, F::r, F::g, F::b)) picture.setFillColor(colour->r, colour->g, colour->b);
}

// Glass and props that shatter at a touch ask the dispatcher when it comes.
void shatterOnTouch(engine::DisplayObject& object) {
    object.slots["touch"] = [](engine::Event& e) {
        // Looked up when the touch arrives, so a prop can be built before a dispatcher is
        // registered. With none, the handler returns false.
        auto& slot = screenServices().levelEvents;
        auto events = slot ? slot.get() : nullptr;
        return events && events->onTouchKillSelf(e);
    };
    object.addEventListener("touch", Ref(&object));
}

// Makes the visible object for play. A bouncer becomes a sprite if its sheet has frame data and a
// "bouncer" sequence can be made from it; otherwise it falls back to a still image like the other
// props.
Ref playArt(const Prop& p, const SheetFrame& art, const BuildContext& context) {
    const LevelRecord& record = p.record;
    const double w = record[F::imageW].numberOr(0), h = record[F::imageH].numberOr(0);
    engine::ObjRef<engine::Image> picture;
    if (p.bouncer && art.sheet->frames)
        if (auto sequences = animation::getSequence("bouncer", *art.sheet->frames)) {
            auto sprite = engine::display::newSprite(art.sheet->obj, std::move(*sequences), context.parent);
            sprite->setSequence("idle");
            sprite->play();
            sprite->setFrame(1);
            picture = sprite;
        }
    if (!picture) picture = engine::display::newImageRect(art.sheet->obj, art.frame, w, h, context.parent);
    // A sprite is created without a size, so it is set here for both kinds of picture. propBody
    // later reads this width and height together with the scales.
    picture->setWidth(w);
    picture->setHeight(h);
    picture->xScale = scaleOf(record, F::xScale);
    picture->yScale = scaleOf(record, F::yScale);
    picture->x = record[F::x].numberOr(0);
    picture->y = record[F::y].numberOr(0);
    return picture;
}

Built playProp(const Prop& p, const SheetFrame& art, const BuildContext& context) {
    const LevelRecord& record = p.record;
    Ref object = playArt(p, art, context);
    auto& picture = static_cast<engine::Image&>(*object);
    object->name = record.text(F::name);
    LevelObject& fields = object->data<LevelObject>();
    fields.myObject = object;
    fields.play.isBouncer = p.bouncer;
    if (p.bouncer) bouncerPush(fields, record, 500, 500);
    // A spinner whose row or image marks it as a bouncer is treated as a bouncer, not as both.
    fields.play.isSpinner = p.spinner && !p.bouncer;
    fields.myReact = record[F::myReact];
    commonFields(fields, p);
    tint(*object, record);
    const std::string event = record.text(F::myEvent);
    if (event == "onTouchKillself" || event == "TrackVel_TKS") shatterOnTouch(*object);
    if (auto problem = propBody(p, picture, art)) {
        object->removeSelf();
        return Built::refused(*problem);
    }
    fields.play.isSound = soundOf(p);
    physics::Body body = physics::bodyOf(*object);
    // A bullet body is checked along its path between steps, so a fast prop does not jump through
    // a thin one.
    body.setBullet(true);
    object->rotation = record[F::rotation].numberOr(0);
    // Overrides the type propBody chose, so the arch is kinematic whatever its record says, and
    // must come after the body exists.
    if (record.text(F::name) == "wood_arch_001") body.setBodyType(physics::BodyType::Kinematic);
    fields.play.ignoreCannon = p.row.ignoreCannon.value_or(false);
    return {object};
}

Built editorProp(const Prop& p, const SheetFrame& art, const BuildContext& context) {
    const LevelRecord& record = p.record;
    auto group = engine::display::newGroup(context.parent);
    auto image = engine::display::newImageRect(art.sheet->obj, art.frame, record[F::imageW].numberOr(0),
                                               record[F::imageH].numberOr(0), group);
    const std::string name = record.text(F::name);
    // Done while the group is still unscaled and unturned. The handles are children of the group
    // and receive its scale and rotation later; measuring afterwards would count the scale twice.
    addEditAdorners(*image, *group, name);
    group->name = name;
    LevelObject& fields = group->data<LevelObject>();
    fields.myObject = image;
    if (p.bouncer) {
        bouncerPush(fields, record, 250, 500);
        fields.myReact = LevelValue::text("noDamage");
    }
    commonFields(fields, p);
    // Must follow commonFields, which would otherwise overwrite it with the record's own event.
    if (p.bouncer) fields.myEvent = LevelValue::text("DontTrack");
    LevelObject& imageFields = image->data<LevelObject>();
    // The image gets its own copy of the points and event, taken once the group's values are
    // final.
    imageFields.myValue = fields.myValue;
    imageFields.myEvent = fields.myEvent;
    tint(*image, record);
    fields.friction = LevelValue::number(p.material.friction);
    group->rotation = record[F::rotation].numberOr(0);
    group->xScale = scaleOf(record, F::xScale);
    group->yScale = scaleOf(record, F::yScale);
    editorView(EditorView::Dynamic, *group, record);
    return {group};
}

} // namespace

Built buildDynamicObject(LevelRecord& record, const BuildContext& context) {
    const std::string name = record.text(F::name);
    const bool spinner = record.text(F::objType) == "spinners";
    Prop p{record, catalogueRow(listFor(spinner ? "spinners" : "dynamic", record.text(F::data)), name), "", "", {}};
    p.spinner = spinner;
    // Drawn frame and shape name start out equal; the stone variant below changes just the frame.
    // With a counter of 3, stone_003 is drawn but the body still uses the stone_001 shape.
    p.frame = p.shape = LG::cleanPng(record.text(F::image));
    // Every prop advances the counter, so the stones of a level keep their variants.
    const int stone = require<editLoadLevel>()->nextStone();
    if (p.frame == "stone_001") p.frame = "stone_00" + std::to_string(stone);
    if (!p.row.name) {
        engine::log(engine::text::lineError(record.line, "no " + std::string(spinner ? "spinner" : "dynamic") +
                                                             " row named \"" + shown(name) +
                                                             "\": built from the record alone"));
    }
    const Material fallback{p.row.mydensity.value_or(1), p.row.myfriction.value_or(1), p.row.mybounce.value_or(0)};
    // A numeric density in the record is what brings chooseMaterial in. Without one, density,
    // friction and bounce all come from the row, or from 1, 1, 0 where the row has none.
    p.material = record[F::density].asNumber() ? chooseMaterial(record, fallback) : fallback;
    // The image name alone is enough, so this bouncer works even when no row was found.
    p.bouncer = p.row.Cmode == "bouncer" || record.text(F::image) == "bam_bounce_1.png";
    std::string why;
    const auto art = findFrame(record.text(F::sheet), p.frame + ".png", why);
    // Nothing has been drawn yet, so there is nothing to remove.
    if (!art) return Built::refused(why);
    return context.isEditor ? editorProp(p, *art, context) : playProp(p, *art, context);
}

} // namespace game::leveldata
