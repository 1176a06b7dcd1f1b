/*
 * Builds gears, whose look comes from a catalogue row and whose motor settings come from the
 * record. gearPicture makes the picture for both modes. In play the gear gets a small body that
 * collides with nothing, is put into its layer directly, and an empty group is returned in its
 * place; in the editor the gear sits inside the returned group.
 */
#include "leveldata/GearBuilder.h"

#include "engine/display/Display.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"

namespace game::leveldata {
namespace {

namespace physics = engine::physics;
using F = Field;
using Ref = engine::ObjRef<>;

// The row's picture from the record's sheet, or a small circle for a row
// without one.
std::optional<Ref> gearPicture(const LevelRecord& record, const CatalogueRow& row, engine::Group* parent,
                               std::string& why) {
    // A row without an image still needs an object to carry the body and fields, so it gets an
    // invisible pin.
    if (!row.image) {
        auto pin = engine::display::newCircle(0, 0, 2, parent);
        pin->isVisible = false;
        return pin;
    }
    auto art = findFrame(record.text(F::sheet), *row.image, why);
    if (!art) return std::nullopt;
    return engine::display::newImageRect(art->sheet->obj, art->frame, row.w.value_or(8), row.h.value_or(8), parent);
}

// Finishes a gear for play. The body must succeed before the gear is inserted and registered for
// reset, so that a refused gear can simply be removed.
Built playGear(const LevelRecord& record, const CatalogueRow& row, Ref gear, const BuildContext& context) {
    gear->x = record[F::x].numberOr(0);
    gear->y = record[F::y].numberOr(0);
    gear->name = row.name.value_or("");
    LevelObject& fields = gear->data<LevelObject>();
    copyFields(fields, record, {F::uuid, F::targetA, F::targetB, F::s_isMotorEnabled, F::s_maxMotorForce,
                                F::s_maxMotorTorque, F::s_motorSpeed, F::left_limit, F::right_limit, F::MotorReverse,
                                F::ReverseDelay});
    fields.objType = LevelValue::text("gears");
    fields.physicType = LevelValue::text("dynamic");
    // The body has radius 2 whatever the size of the picture.
    if (auto problem = bodyProblem(*gear, physics::BodyType::Dynamic, {fixture(0, 0, 0, filters::noCollision, 2)})) {
        gear->removeSelf();
        return Built::refused(*problem);
    }
    insertInto(6, *gear);
    addResetObject(*gear);
    // The reader decorates and registers the holder, which stays out of the layers.
    return {engine::display::newGroup(context.parent)};
}

// Fills the editor group. Art, size and physics type are taken from the row, while the targets
// come from the record. The gear must already be a child of the group, which addEditAdorners puts
// its handles into.
Built editorGear(const LevelRecord& record, const CatalogueRow& row, Ref gear, engine::ObjRef<engine::Group> group) {
    LevelObject& fields = group->data<LevelObject>();
    group->name = row.name.value_or("");
    fields.objType = valueOf(row.type);
    fields.image = valueOf(row.image);
    fields.sheet = valueOf(row.sheet);
    fields.imageW = valueOf(row.w);
    fields.imageH = valueOf(row.h);
    fields.physicType = valueOf(row.physicType);
    fields.isSaved = LevelValue::flag(true);
    fields.isGear = true;
    copyFields(fields, record, {F::targetA, F::targetB});
    addEditAdorners(*gear, *group, record.text(F::name));
    editorView(EditorView::Gear, *group, record);
    return {group};
}

} // namespace

Built buildGear(LevelRecord& record, const BuildContext& context) {
    const CatalogueRow row = catalogueRowContaining("gears", record.text(F::name));
    // A gear cannot be built from the record alone, unlike a dynamic prop, because the row decides
    // its picture and name.
    if (!row.name) return Built::refused("no gear row named \"" + shown(record.text(F::name)) + "\"");
    std::string why;
    if (!context.isEditor) {
        auto gear = gearPicture(record, row, context.parent, why);
        if (!gear) return Built::refused(why);
        return playGear(record, row, *gear, context);
    }
    // The group has to exist first so that the picture can be created inside it, which is why a
    // missing picture must remove the group here but nothing in play.
    auto group = engine::display::newGroup(context.parent);
    auto gear = gearPicture(record, row, group.get(), why);
    if (!gear) {
        group->removeSelf();
        return Built::refused(why);
    }
    return editorGear(record, row, *gear, group);
}

} // namespace game::leveldata
