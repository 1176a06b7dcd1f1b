/*
 * Takes a level record through checks, its kind's builder and the placing steps of that kind.
 * build() is the way in: a refused record is logged and reported, and in the editor it leaves a
 * hidden placeholder; a built object goes on to steps(), which picks its layer, sets its fields
 * and puts it into a layer group. Some of that work waits a frame through later(), whose callbacks
 * hold the reader and a lockable reference to the object, not the pass. Most steps differ between
 * editor and play, so isEditor_ must match the mode the layers were made for.
 */
#include "leveldata/LevelPass.h"

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/timer/Timer.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/WidgetBuilder.h"
#include "leveldata/editLoadLevel.h"
#include "shell/ScreenServices.h"
#include "shell/UUID.h"

namespace game::leveldata {
namespace {

using F = Field;
using engine::DisplayObject;

LevelObject& fieldsOf(DisplayObject& object) { return object.data<LevelObject>(); }

void centre(DisplayObject& object) { object.setReferencePoint(engine::ReferencePoint::Center); }

// A missing or non-numeric x or y counts as 0, so the object lands at its parent's origin.
void placeAt(DisplayObject& object, const LevelRecord& record) {
    object.x = record[F::x].numberOr(0);
    object.y = record[F::y].numberOr(0);
}

void place(DisplayObject& object, const LevelRecord& record) {
    placeAt(object, record);
    object.rotation = record[F::rotation].numberOr(0);
}

void scale(DisplayObject& object, const LevelRecord& record) {
    object.xScale = scaleOf(record, F::xScale);
    object.yScale = scaleOf(record, F::yScale);
}

bool nameHas(const LevelRecord& record, const char* part) {
    return record.text(F::name).find(part) != std::string::npos;
}

// Where a camera stands now, kept on CAM for the level start and its sensors.
void notePlacement(DisplayObject& group) {
    // replaceLater calls this for backgrounds, statics and squares too; they have no camera data
    // and leave here.
    LevelCamera* camera = cameraOf(group);
    if (!camera) return;
    camera->x = group.x;
    camera->y = group.y;
    camera->xScale = group.xScale;
    camera->yScale = group.yScale;
    camera->rotation = group.rotation;
    camera->contentWidth = group.contentWidth();
    camera->contentHeight = group.contentHeight();
}

} // namespace

// The reader, the holding group and the report are kept as references, so they must outlive the
// pass.
LevelPass::LevelPass(editLoadLevel& reader, bool isEditor, engine::Group& holding, LevelLoadReport& report)
    : reader_(reader), isEditor_(isEditor), holding_(holding), report_(report) {}

void LevelPass::build(LevelRecord& record) {
    const LevelValue& uuid = record[F::uuid];
    // This runs before the checks and the builder, so both see the new uuid. An editor record on
    // layer 6 with no uuid, or with "f", gets one; the same record on layer 7 keeps what it had.
    if (isEditor_ && record[F::layer].asNumber() == 6.0 && (uuid.isAbsent() || uuid.isF()))
        record[F::uuid] = LevelValue::text(UUID());
    // The first reason found ends the record: the shape is not looked at once the record rules
    // have refused it.
    if (auto why = recordRefusal(record, isEditor_)) return refuse(record, *why);
    if (auto why = shapeRefusal(record, isEditor_)) return refuse(record, *why);
    const Built built = dispatch(record);
    if (!built.refusal.empty()) return refuse(record, built.refusal);
    // Nothing was built, yet no reason was given: no problem is reported, but the editor still
    // keeps the line for the writer.
    if (!built.built()) {
        if (isEditor_) placeholder(record.line, record.raw, layerOf(record));
        return;
    }
    // Counted even when the builder hands back no object, as it may have placed its work itself;
    // only the steps need an object.
    ++report_.built;
    if (built.object) steps(kindOf(record), record, *built.object);
}

// In play a refused record leaves just the log line and the report entry; in the editor its raw
// values also survive in a placeholder.
void LevelPass::refuse(const LevelRecord& record, const std::string& why) {
    engine::log(engine::text::lineError(record.line, why));
    report_.problems.push_back({record.line, why, false});
    if (isEditor_) placeholder(record.line, record.raw, layerOf(record));
}

void LevelPass::placeholder(int line, const std::vector<std::string>& raw, std::optional<int> layer) {
    auto group = layerGroup(layer.value_or(6));
    if (!group) return;
    auto held = engine::display::newGroup(group);
    held->isVisible = false;
    LevelObject& fields = fieldsOf(*held);
    fields.isSaved = LevelValue::flag(true);
    fields.layer = LevelValue::number(layer.value_or(6));
    // A second component beside the LevelObject fields, holding its own copy of the values, so it
    // does not depend on the record living on.
    RawRecord& kept = held->data<RawRecord>();
    kept.line = line;
    kept.values = raw;
}

Built LevelPass::dispatch(LevelRecord& record) { return builderFor(kindOf(record), record); }

Built LevelPass::builderFor(Kind kind, LevelRecord& record) {
    KindBuilders& b = reader_.builders();
    // Points at the reader's own registry entry, and stays null for Kind::None.
    const Builder* builder = nullptr;
    switch (kind) {
        case Kind::Background: builder = &b.background; break;
        case Kind::Mover: builder = &b.mover; break;
        case Kind::Static: builder = &b.staticImage; break;
        case Kind::Gear: builder = &b.gear; break;
        case Kind::Overlay: builder = &b.overlay; break;
        case Kind::Square: builder = &b.squareCollision; break;
        case Kind::DynamicSquare: builder = &b.dynamicSquare; break;
        case Kind::Circle: builder = &b.circleCollision; break;
        case Kind::Line: builder = &b.lineCollision; break;
        case Kind::Curve: builder = &b.curve; break;
        case Kind::Widget: builder = &b.widget; break;
        case Kind::Camera: builder = &b.camera; break;
        case Kind::Dynamic: builder = &b.dynamicObject; break;
        case Kind::Spawn: builder = &b.spawn; break;
        case Kind::Link: builder = &b.link; break;
        case Kind::None: break;
    }
    // Covers both a kind without a builder and an entry that was never filled in; build() takes
    // the empty result as nothing built.
    if (!builder || !*builder) return {};
    return (*builder)(record, BuildContext{&holding_, isEditor_});
}

// Must keep step with the switch in builderFor: a kind given a builder there but no case here
// would be built and counted, yet never put into a layer by these steps.
void LevelPass::steps(Kind kind, const LevelRecord& record, DisplayObject& object) {
    switch (kind) {
        case Kind::Background: return background(record, object);
        case Kind::Mover: return mover(record, object);
        case Kind::Static: return staticImage(record, object);
        case Kind::Gear: return gear(record, object);
        case Kind::Overlay: return overlay(record, object);
        case Kind::Square:
        case Kind::DynamicSquare:
        case Kind::Circle:
        case Kind::Line:
        case Kind::Curve: return collision(kind, record, object);
        case Kind::Widget: return widget(record, object);
        case Kind::Camera: return camera(record, object);
        case Kind::Dynamic: return dynamicObject(record, object);
        case Kind::Spawn: return spawn(record, object);
        case Kind::Link: return link(record, object);
        case Kind::None: return;
    }
}

// ---- the steps of each kind ----

void LevelPass::background(const LevelRecord& record, DisplayObject& object) {
    // The layer is chosen before the insertion, since layerFor looks at the object itself.
    // Position and rotation come a frame later from replaceLater.
    insert(chooseLayer(record, object), object);
    copyFields(fieldsOf(object), record, {F::uuid});
    replaceLater(record, object);
}

void LevelPass::mover(const LevelRecord& record, DisplayObject& object) {
    // In play the builder has placed and registered the mover itself.
    if (!isEditor_) return;
    place(object, record);
    LevelObject& fields = fieldsOf(object);
    copyFields(fields, record, {F::uuid});
    // The editor's mover goes to layer 6 whatever its record says, so chooseLayer is not asked.
    fields.layer = LevelValue::number(6);
    insertLater(6, object);
}

void LevelPass::staticImage(const LevelRecord& record, DisplayObject& object) {
    centre(object);
    const int layer = chooseLayer(record, object);
    place(object, record);
    LevelObject& fields = fieldsOf(object);
    copyFields(fields, record, {F::uuid});
    // The type is fixed for this kind and not taken from the record.
    fields.physicType = LevelValue::text("static");
    insert(layer, object);
    replaceLater(record, object);
}

void LevelPass::gear(const LevelRecord& record, DisplayObject& object) {
    copyBehaviour(object, record);
    centre(object);
    const int layer = chooseLayer(record, object);
    // In play the builder has put the gear's body into layer 6; the group it
    // gives back stays out of the layers.
    if (isEditor_) insert(layer, object);
    place(object, record);
    scale(object, record);
    object.name = record.text(F::name);
    LevelObject& fields = fieldsOf(object);
    copyFields(fields, record, {F::objType, F::image, F::imageW, F::imageH, F::uuid, F::myReact});
    fields.isSaved = LevelValue::flag(true);
    if (!isEditor_) addResetObject(object);
}

void LevelPass::overlay(const LevelRecord& record, DisplayObject& object) {
    centre(object);
    insert(chooseLayer(record, object), object);
    place(object, record);
    scale(object, record);
    object.name = record.text(F::name);
    LevelObject& fields = fieldsOf(object);
    copyFields(fields, record, {F::objType, F::image, F::imageW, F::imageH, F::myReact, F::uuid});
    fields.isSaved = LevelValue::flag(true);
}

void LevelPass::collision(Kind kind, const LevelRecord& record, DisplayObject& object) {
    LevelObject& fields = fieldsOf(object);
    // A line and a curve stand where their ends are: their groups keep the
    // record's x, y as their origin, so the ends the editor shows are the
    // ones the file holds.
    if (kind != Kind::Line && kind != Kind::Curve) centre(object);
    const int layer = chooseLayer(record, object);
    copyFields(fields, record, {F::physicType, F::objType, F::uuid});
    // Squares finish in this branch and return, so the isSaved mark and the shape flags below are
    // set for circles, lines and curves alone.
    if (kind == Kind::Square || kind == Kind::DynamicSquare) {
        place(object, record);
        object.name = record.text(F::name);
        copyFields(fields, record, {F::myW, F::myH, F::myReact});
        // A bullet body is swept along its path by the physics engine, so that fast movers are
        // less likely to pass through it between steps. The dynamic square does not get this mark.
        if (kind == Kind::Square) engine::physics::bodyOf(object).setBullet(true);
        insert(layer, object);
        if (kind == Kind::DynamicSquare && !isEditor_) addResetObject(object);
        if (kind == Kind::DynamicSquare) replaceLater(record, object);
        return;
    }
    fields.isSaved = LevelValue::flag(true);
    fields.isCircle = kind == Kind::Circle;
    fields.isLine = kind == Kind::Line;
    fields.isCurve = kind == Kind::Curve;
    // What each shape takes from here on: a circle just myReact; a line myReact, both targets and
    // the four g_ ends; a curve the four g_ ends, its four A and B coordinates and its position.
    if (kind != Kind::Curve) copyFields(fields, record, {F::myReact});
    if (kind == Kind::Line) copyFields(fields, record, {F::targetA, F::targetB});
    if (kind != Kind::Circle) copyFields(fields, record, {F::g_ApointX, F::g_ApointY, F::g_BpointX, F::g_BpointY});
    if (kind == Kind::Curve) {
        copyFields(fields, record, {F::ApointX, F::ApointY, F::BpointX, F::BpointY});
        placeAt(object, record);
    }
    insert(layer, object);
}

void LevelPass::widget(const LevelRecord& record, DisplayObject& object) {
    centre(object);
    const int layer = chooseLayer(record, object);
    placeAt(object, record);
    const double rotation = record[F::rotation].numberOr(0);
    // A body ignores its group's turn, so in play the bar turns, with its body.
    auto* group = dynamic_cast<engine::Group*>(&object);
    // With no bar to turn, which is the case in the editor or when the object is not a group, the
    // rotation goes to the object itself.
    DisplayObject* bar = isEditor_ || !group ? nullptr : widgetBar(*group);
    (bar ? *bar : object).rotation = rotation;
    LevelObject& fields = fieldsOf(object);
    fields.physicType = LevelValue::text("widget");
    copyFields(fields, record, {F::myReact, F::uuid});
    insertLater(layer, object);
}

void LevelPass::camera(const LevelRecord& record, DisplayObject& object) {
    LevelCamera* cam = cameraOf(object);
    // Without camera data the object gets neither a layer nor a place here.
    if (!cam) return;
    cam->cam_top = record[F::cam_top];
    cam->cam_down = record[F::cam_down];
    cam->cam_left = record[F::cam_left];
    cam->cam_right = record[F::cam_right];
    cam->uuid = record[F::uuid];
    centre(object);
    // layerFor is called directly because a camera keeps its layer on its own LevelCamera data,
    // where chooseLayer would write to LevelObject.
    const int layer = layerFor(layerOf(record).value_or(6), isEditor_, object);
    cam->layer = LevelValue::number(layer);
    insert(layer, object);
    place(object, record);
    scale(object, record);
    // Noted at once, after place and scale, so that the level start can read it; replaceLater
    // notes it again a frame later.
    notePlacement(object);
    replaceLater(record, object);
}

void LevelPass::dynamicObject(const LevelRecord& record, DisplayObject& object) {
    copyBehaviour(object, record);
    centre(object);
    const int layer = chooseLayer(record, object);
    placeAt(object, record);
    // When the rule gives no rotation, the one the builder left stays.
    if (auto rotation = dynamicRotation(record)) object.rotation = *rotation;
    object.name = record.text(F::name);
    copyFields(fieldsOf(object), record,
               {F::physicsSheet, F::image, F::physicType, F::objType, F::myShape, F::myW, F::myH, F::uuid,
                F::isReset, F::myReact});
    if (!isEditor_) addResetObject(object);
    insertLater(layer, object);
}

void LevelPass::spawn(const LevelRecord& record, DisplayObject& object) {
    copyBehaviour(object, record);
    LevelObject& fields = fieldsOf(object);
    // The match is on any part of the name and minds the case: "wisp_2" is untracked, "Wisp_2" is
    // not.
    const bool untracked = nameHas(record, "wisp") || nameHas(record, "Catcher");
    fields.dontTrack = untracked;
    centre(object);
    int layer = 6;
    // Untracked spawns skip the layer rule: one recorded on layer 7 still goes to 6, and one
    // without a body is not sent to 5.
    if (untracked) fields.layer = LevelValue::number(6);
    else layer = chooseLayer(record, object);
    place(object, record);
    object.name = record.text(F::name);
    copyFields(fields, record,
               {F::physicsSheet, F::image, F::physicType, F::objType, F::uuid, F::sheet, F::iHasPhysics, F::isReset,
                F::frames, F::myReact});
    // Not the same test as untracked: wisps are registered for replay, catchers are not.
    if (!isEditor_ && !nameHas(record, "Catcher")) addResetObject(object);
    insertLater(layer, object, true);
}

void LevelPass::link(const LevelRecord& record, DisplayObject& object) {
    centre(object);
    const int layer = chooseLayer(record, object);
    // In play the link keeps the position, name and fields its builder gave it, and just waits a
    // frame for its layer.
    if (!isEditor_) return insertLater(layer, object);
    copyBehaviour(object, record);
    insert(layer, object);
    placeAt(object, record);
    object.name = record.text(F::name);
    copyFields(fieldsOf(object), record,
               {F::physicType, F::physicsSheet, F::image, F::imageW, F::imageH, F::objType, F::myW, F::myH,
                F::isReset, F::uuid, F::ApointX, F::ApointY, F::BpointX, F::BpointY, F::targetA, F::targetB,
                F::g_ApointX, F::g_ApointY, F::g_BpointX, F::g_BpointY});
}

// ---- placing ----

int LevelPass::chooseLayer(const LevelRecord& record, DisplayObject& object) {
    // A record without a layer counts as 6. The rule reads object.name as the builder left it,
    // since the steps that set the name do so after this call.
    const int layer = layerFor(layerOf(record).value_or(6), isEditor_, object);
    fieldsOf(object).layer = LevelValue::number(layer);
    return layer;
}

void LevelPass::insert(int layer, DisplayObject& object) {
    // Inserting into a group takes the object out of its former parent.
    if (auto group = layerGroup(layer)) {
        group->insert(&object);
        return;
    }
    // No such layer in this mode: the object waits, hidden, with the held ones.
    engine::log("layer " + std::to_string(layer) + " is not made: " + shown(object.name) + " stays out of the layers");
}

void LevelPass::insertLater(int layer, DisplayObject& object, bool toFront) {
    // The layer's group is looked up when the step runs, so a group made in the meantime is used.
    // An object gone by then is skipped, as the callback holds no owning reference to it.
    later([ref = object.ref(), layer, toFront] {
        auto held = ref.lock();
        auto group = layerGroup(layer);
        if (!held || !group) return;
        group->insert(held.get());
        if (toFront) held->toFront();
    });
}

void LevelPass::replaceLater(const LevelRecord& record, DisplayObject& object) {
    // The numbers are copied now because the record may be gone when the step runs.
    const double x = record[F::x].numberOr(0), y = record[F::y].numberOr(0);
    const double rotation = record[F::rotation].numberOr(0);
    later([ref = object.ref(), x, y, rotation] {
        auto placed = ref.lock();
        if (!placed) return;
        placed->x = x;
        placed->y = y;
        placed->rotation = rotation;
        // Refreshes a camera's noted placement to match the values just set; other objects are
        // unaffected.
        notePlacement(*placed);
    });
}

void LevelPass::later(std::function<void()> step) {
    // Just the reader is kept alive, not this pass, so a step must not capture the pass or its
    // members.
    auto keep = reader_.selfAs<editLoadLevel>();
    // The level start unloads the reader right after the pass; what the pass
    // left for the next frame still runs (the callback keeps the instance).
    engine::timer::performWithDelay(1, [keep, step = std::move(step)](engine::TimerEvent&) { step(); });
}

// The qualifier reaches the free function; without it the member would call itself without end.
void LevelPass::addResetObject(DisplayObject& object) { leveldata::addResetObject(object); }

} // namespace game::leveldata
