/*
 * Builds a creature from its record, its catalogue row and a sheet frame. buildSpawn checks the
 * row and the frame, settles the push values and then picks the editor or the play path. In play,
 * artOf draws the picture, PlaySpawn gives it a body, and commonFields fills in the rest once that
 * body exists; the flyer leaves this path early for a group of its own. The record is shared and
 * changed on the way: material, layer and event values are written back into it. A failed step
 * removes what was drawn and returns the reason as a refusal.
 */
#include "leveldata/SpawnBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/animation.h"

namespace game::leveldata {
namespace {

namespace physics = engine::physics;
using F = Field;
using Ref = engine::ObjRef<>;

// Matches a part of the text, so "wisp" is also found inside a longer name; absent text contains
// nothing.
bool has(const std::optional<std::string>& text, const char* part) {
    return text && text->find(part) != std::string::npos;
}

// The sounds a hit of this kind may make; any other name makes none.
std::string soundOf(const CatalogueRow& row) {
    for (const char* known : {"bounce", "stone", "stoneball", "wood"})
        if (row.isSound == known) return known;
    return "";
}

// Either the row or the record can make the creature a jumper here. The two record values are
// passed by reference and filled in place.
void pushDefaults(LevelRecord& record, const CatalogueRow& row) {
    const bool jumper = row.AI == "jumper" || record.text(F::AI) == "jumper";
    spawnPushDefaults(record.text(F::name), jumper, record[F::cam_left], record[F::cam_right]);
}

// The creature's picture: a sprite of its sequences when the row animates it
// and the sheet has them, else a still image, sized to the row.
Ref artOf(const CatalogueRow& row, const SheetFrame& art, const LevelRecord& record, engine::Group* parent,
          bool animate) {
    // The row's width and height are dereferenced unchecked: buildSpawn has already refused a row
    // without them, and addBobbleHead sets its own.
    const double w = *row.w, h = *row.h;
    if (animate && row.frames.value_or(false) && art.sheet->frames) {
        if (auto sequences = animation::getSequence(record.text(F::name), *art.sheet->frames)) {
            auto sprite = engine::display::newSprite(art.sheet->obj, std::move(*sequences), parent);
            // The sprite is resized to the row's size before bodies are made, because the body
            // code measures the drawn width.
            sprite->setWidth(w);
            sprite->setHeight(h);
            sprite->setFrame(1);
            sprite->data<LevelObject>().animat = true;
            return sprite;
        }
    }
    return engine::display::newImageRect(art.sheet->obj, art.frame, w, h, parent);
}

// Bundles what the body step needs. Its members are references to playSpawn's arguments and
// locals, so it must not outlive that call. The record is not const because some bodies set its
// layer or event. Each body method returns the reason for a failure, or nothing on success.
struct PlaySpawn {
    LevelRecord& record;
    const CatalogueRow& row;
    const SheetFrame& art;
    engine::DisplayObject& object;
    LevelObject& fields;

    std::optional<std::string> body();
    std::optional<std::string> roundBody();
    std::optional<std::string> tableBody();
    void toLayer6() { record[F::layer] = LevelValue::number(6); }
};

// Gives a circular body chosen by the row's AI text, tested in the order wisp, catcher, gem, then
// everything else. The first three ask for layer 6 through the record, while the last moves the
// object into layer 6 itself.
std::optional<std::string> PlaySpawn::roundBody() {
    const double w = object.contentWidth();
    const auto& ai = row.AI;
    object.alpha = 1;
    if (has(ai, "wisp")) {
        toLayer6();
        fields.myEvent = LevelValue::text("DontTrack");
        auto f = fixture(0, 0, 0, filters::spiritTarget, w / 2);
        // Only the exact AI "wisp" is a sensor; a longer name that merely contains the word gets a
        // solid circle.
        f.isSensor = ai == "wisp";
        return bodyProblem(object, physics::BodyType::Static, {f});
    }
    if (has(ai, "catcher")) {
        toLayer6();
        // The circle is a little smaller than the picture: a drawn width of 44 gives 20 instead of
        // 22.
        auto f = fixture(0, 0, 0, filters::spiritTarget, w / 2.2);
        f.isSensor = true;
        return bodyProblem(object, physics::BodyType::Dynamic, {f});
    }
    if (has(ai, "gem")) {
        toLayer6();
        fields.Cmode = valueOf(row.Cmode);
        fields.play.TimeFreezeValue = row.TimeFreezeValue;
        fields.myReact = LevelValue::text("noDamage");
        fields.play.isGem = true;
        fields.myEvent = LevelValue::text("DontTrack");
        auto f = fixture(0, 0, 0, filters::worldSolid, w / 2);
        f.isSensor = true;
        // The gem is registered for reset only after its body is made, since playSpawn removes the
        // object when a reason comes back.
        if (auto problem = bodyProblem(object, physics::BodyType::Static, {f})) return problem;
        addResetObject(object);
        return std::nullopt;
    }
    // The material comes from the record, where playSpawn has already written the row's values if
    // the record had no density.
    const Material m = chooseMaterial(record, {});
    if (auto problem = bodyProblem(object, physics::BodyType::Dynamic,
                                   {fixture(m.density, m.friction, m.bounce, filters::worldSolid, w / 2)}))
        return problem;
    insertInto(6, object);
    return std::nullopt;
}

// The fixtures of the art in the row's shape table at the art's own scale,
// with the row's material; a scale that leaves no fixture refuses the record,
// since a creature without a body could never die.
std::optional<std::string> PlaySpawn::tableBody() {
    const std::string name = LG::cleanPng(record.text(F::image));
    // With a row width of 50, a frame width of 100 and a divisor of 1 the scale is 0.5 - 0.02 =
    // 0.48. A width of 2 on a 200 wide frame gives 0.01 - 0.02 = -0.01, which is refused below.
    const double scale = spawnShapeScale(*row.w, art.sheet->obj->frameWidth(art.frame), shapeDivisor());
    std::string why;
    if (scale <= 0) return "the shape \"" + shown(name) + "\" leaves no fixture at this size";
    auto fixtures = tableFixtures(row.physicsSheet.value_or(""), name, scale, why);
    if (!fixtures) return why;
    for (auto& f : *fixtures) {
        // Density and friction fall back to 1 and bounce to 0, the same defaults playSpawn writes
        // into the record.
        f.density = row.mydensity.value_or(1);
        f.friction = row.myfriction.value_or(1);
        f.bounce = row.mybounce.value_or(0);
    }
    const bool jumper = row.AI == "jumper";
    auto type = physics::bodyTypeFromName(row.physicType.value_or("dynamic")).value_or(physics::BodyType::Dynamic);
    // A jumper is kinematic whatever the row's physicType says, so gravity and hits do not move
    // it. Other rows fall back to dynamic when the type is absent or its name is unknown.
    if (jumper) type = physics::BodyType::Kinematic;
    if (auto problem = bodyProblem(object, type, *fixtures)) return problem;
    fields.physicsSheet = valueOf(row.physicsSheet);
    if (jumper) {
        physics::bodyOf(object).setSensor(false);
        fields.AI = LevelValue::text("jumper");
        // The event is written to both the object and the record, so code that reads either one
        // sees the same value.
        fields.myEvent = record[F::myEvent] = LevelValue::text("DontTrack");
    }
    return std::nullopt;
}

// A row without myShape takes its outline from the shape table; one whose shape contains "round"
// takes a circle.
std::optional<std::string> PlaySpawn::body() {
    if (!row.myShape) return tableBody();
    if (has(row.myShape, "round")) return roundBody();
    return std::nullopt;
}

// The bobble-head creature's head, a body of its own the wiring joins on.
std::optional<std::string> addBobbleHead(const LevelRecord& record, const CatalogueRow& row, LevelObject& fields,
                                         engine::Group* parent) {
    std::string why;
    auto frame = findFrame("is_lm_creatures", "bobble_head_1", why);
    if (!frame) return why;
    // The head borrows the creature's row, with its own size, and a copy of the record, with its
    // own name. artOf looks up sequences by the record's name, so without the renamed copy it
    // would ask for the body's.
    CatalogueRow head = row;
    head.w = 40;
    head.h = 26;
    LevelRecord named = record;
    named[F::name] = LevelValue::text("bobble_head_1");
    Ref sprite = artOf(head, *frame, named, parent, true);
    sprite->x = record[F::x].numberOr(0);
    // The head sits above the body's centre: 26 / 1.5 is about 17.3, less 3 is 14.3, so a body at
    // y 200 gets its head at about 185.7.
    sprite->y = record[F::y].numberOr(0) - 26 / 1.5 + 3;
    sprite->name = "bobble";
    // This scale is measured from the drawn head and, unlike spawnShapeScale, takes off no 0.02.
    const double scale = sprite->contentWidth() / frame->sheet->obj->frameWidth(frame->frame) / shapeDivisor();
    auto fixtures = tableFixtures(row.physicsSheet.value_or("col_creatures"), "bobble_head_1", scale, why);
    if (!fixtures) {
        sprite->removeSelf();
        return why;
    }
    for (auto& f : *fixtures) {
        f.density = 5;
        f.friction = 2;
        f.bounce = 0.1;
    }
    if (auto problem = bodyProblem(*sprite, physics::BodyType::Dynamic, *fixtures)) {
        sprite->removeSelf();
        return problem;
    }
    sprite->data<LevelObject>().myHealth = valueOf(row.myHealth);
    // The head is published to the creature's fields, the reset list and layer 6 only after its
    // body is made. Until then each failure removes just the sprite, and playSpawn removes the
    // creature itself.
    fields.play.myHead = sprite;
    addResetObject(*sprite);
    insertInto(6, *sprite);
    return std::nullopt;
}

// Copies the row's and record's values to the object. It must run after the body is made, because
// it ends by changing that body.
void commonFields(engine::DisplayObject& object, LevelObject& fields, const LevelRecord& record,
                  const CatalogueRow& row) {
    fields.AI = valueOf(row.AI);
    // The name is the row's, falling back to the record's, while the id is the record's own name.
    object.name = row.name.value_or(record.text(F::name));
    object.id = record.text(F::name);
    fields.play.isImmune = false;
    fields.myValue = valueOf(row.myValue);
    copyFields(fields, record, {F::cam_left, F::cam_right, F::density});
    fields.Cmode = valueOf(row.Cmode);
    fields.myW = fields.imageW = valueOf(row.w);
    fields.myH = fields.imageH = valueOf(row.h);
    fields.play.mydensity = row.mydensity;
    fields.play.myfriction = row.myfriction;
    fields.play.mybounce = row.mybounce;
    fields.play.isSound = soundOf(row);
    fields.myHealth = valueOf(row.myHealth);
    fields.play.noGhost = record.text(F::image) == "bobble_body.png";
    if (has(row.AI, "wisp") && row.color)
        if (const auto* name = std::get_if<std::string>(&*row.color)) fields.play.color = *name;
    physics::Body body = physics::bodyOf(object);
    // Bullet bodies get continuous collision checks, so a fast creature does not pass through thin
    // walls. Without sleep the body stays simulated even when it is at rest.
    body.setBullet(true);
    body.setSleepingAllowed(false);
}

// Two flapping wings about the flyer's picture, all in a group that carries
// the flyer's body; it goes to the physics layer at once.
Built buildFlyer(const LevelRecord& record, const CatalogueRow& row, Ref image, const BuildContext& context) {
    auto group = engine::display::newGroup(context.parent);
    // The picture becomes a child of the group, so removing the group later takes it along.
    group->insert(image);
    LevelObject& fields = group->data<LevelObject>();
    auto creatures = require<LG>()->getImageSheet("is_lm_creatures");
    for (int side : {-1, 1}) {
        // Wings are optional: without the sheet or its sequences the loop stops and the flyer is
        // built bare.
        if (!creatures || !creatures->frames) break;
        auto sequences = animation::getSequence("flyer_wing", *creatures->frames);
        if (!sequences) break;
        auto wing = engine::display::newSprite(creatures->obj, std::move(*sequences), group);
        wing->setWidth(33);
        wing->setHeight(23);
        // The wings sit 24 to either side, so a picture at x 0 has them at -24 and 24. The right
        // one is mirrored to reuse the same frames.
        wing->x = image->x + 24 * side;
        wing->y = image->y - 2;
        if (side > 0) wing->xScale = -1;
        wing->setSequence("flap");
        wing->play();
        (side < 0 ? fields.play.wing_left : fields.play.wing_right) = wing;
    }
    // The wings were added after the picture and would cover it, so it is brought back in front.
    image->toFront();
    // The reference point is set before x and y, so the record's position is that of the group's
    // centre.
    group->setReferencePoint(engine::ReferencePoint::Center);
    group->x = record[F::x].numberOr(0);
    group->y = record[F::y].numberOr(0);
    group->rotation = record[F::rotation].numberOr(0);
    group->name = record.text(F::name);
    copyFields(fields, record, {F::physicsSheet, F::image, F::physicType, F::objType, F::uuid, F::sheet,
                                F::iHasPhysics, F::isReset, F::frames});
    fields.myHealth = valueOf(row.myHealth);
    fields.myValue = valueOf(row.myValue);
    fields.myW = fields.myH = LevelValue::number(48);
    fields.Cmode = LevelValue::text("enemy");
    // The sensor circle is wider than half the picture: a drawn width of 36 gives 20, not 18.
    auto f = fixture(0, 0, 0, filters::worldSolid, image->contentWidth() / 1.8);
    f.isSensor = true;
    if (auto problem = bodyProblem(*group, physics::BodyType::Dynamic, {f})) {
        group->removeSelf();
        return Built::refused(*problem);
    }
    physics::bodyOf(*group).setGravityScale(0);
    insertInto(6, *group);
    // No object and no reason are returned, because the group has already been positioned and put
    // into layer 6 here.
    return {{}, "", true};
}

Built playSpawn(LevelRecord& record, const CatalogueRow& row, const SheetFrame& art, const BuildContext& context) {
    // A record without a numeric density takes the row's whole material. This has to precede the
    // body, since roundBody reads the record. A row with density 3 and nothing else gives 3, 1 and
    // 0.
    if (!record[F::density].asNumber()) {
        writeMaterial(record, {row.mydensity.value_or(1), row.myfriction.value_or(1), row.mybounce.value_or(0)});
    }
    Ref object = artOf(row, art, record, context.parent, true);
    LevelObject& fields = object->data<LevelObject>();
    // The flyer returns before the shape and common-field steps, so buildFlyer sets its body and
    // fields itself.
    if (row.name == "flyer_yellow_1") return buildFlyer(record, row, object, context);
    PlaySpawn spawn{record, row, art, *object, fields};
    std::optional<std::string> problem = spawn.body();
    if (!problem && record.text(F::image) == "bobble_body.png")
        problem = addBobbleHead(record, row, fields, context.parent);
    if (problem) {
        object->removeSelf();
        return Built::refused(*problem);
    }
    commonFields(*object, fields, record, row);
    return {object};
}

Built editorSpawn(const LevelRecord& record, const CatalogueRow& row, const SheetFrame& art,
                  const BuildContext& context) {
    auto group = engine::display::newGroup(context.parent);
    // The editor's picture is not animated and is always the still frame.
    Ref image = artOf(row, art, record, group.get(), false);
    const std::string name = record.text(F::name);
    addEditAdorners(*image, *group, name);
    group->rotation = record[F::rotation].numberOr(0);
    group->name = name;
    LevelObject& fields = group->data<LevelObject>();
    fields.isSaved = LevelValue::flag(true);
    // The same choice between record and row as in playSpawn, but the record is const here, so the
    // result goes to the group's fields only.
    const Material m = record[F::density].asNumber()
                           ? chooseMaterial(record, {})
                           : Material{row.mydensity.value_or(1), row.myfriction.value_or(1), row.mybounce.value_or(0)};
    fields.density = LevelValue::number(m.density);
    fields.friction = LevelValue::number(m.friction);
    fields.bounce = LevelValue::number(m.bounce);
    copyFields(fields, record, {F::cam_left, F::cam_right, F::image, F::myMode, F::iHasPhysics});
    fields.sheet = valueOf(row.sheet);
    fields.myValue = valueOf(row.myValue);
    fields.AI = valueOf(row.AI);
    fields.physicsSheet = valueOf(row.physicsSheet);
    fields.Cmode = valueOf(row.Cmode);
    fields.myHealth = valueOf(row.myHealth);
    fields.ForceReStore = LevelValue::text("true");
    fields.imageW = valueOf(row.w);
    fields.imageH = valueOf(row.h);
    fields.myObject = image;
    editorView(EditorView::Spawn, *group, record);
    return {group};
}

} // namespace

void spawnPushDefaults(const std::string& name, bool jumper, LevelValue& camLeft, LevelValue& camRight) {
    // The bomb rule runs first, so a jumping bomb without values ends with 10 on the left and 0 on
    // the right. Values that are already numbers are kept.
    if (name.find("_bomb") != std::string::npos && !camLeft.asNumber()) camLeft = LevelValue::number(10);
    if (!jumper) return;
    for (LevelValue* v : {&camLeft, &camRight})
        if (!v->asNumber()) *v = LevelValue::number(0);
}

Built buildSpawn(LevelRecord& record, const BuildContext& context) {
    const std::string name = record.text(F::name);
    const CatalogueRow row = catalogueRow("spawn objects", name);
    // Both build paths dereference the row's size, and a zero or negative size would leave nothing
    // to draw or to give a body.
    if (!row.w || !row.h || *row.w <= 0 || *row.h <= 0) return Built::refused("no spawn row named \"" + shown(name) + "\"");
    std::string why;
    const auto art = findFrame(record.text(F::sheet), record.text(F::image), why);
    if (!art) return Built::refused(why);
    // The defaults are filled before the paths part, so both copy the same cam_left and cam_right
    // to the object. A record refused above is still unchanged.
    pushDefaults(record, row);
    return context.isEditor ? editorSpawn(record, row, *art, context) : playSpawn(record, row, *art, context);
}

} // namespace game::leveldata
