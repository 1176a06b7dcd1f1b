/*
 * Builds a bar inside a group from the widget's catalogue row. The editor gets a visible bar with
 * an edit box and no body; play gets an invisible one with a kinematic body, which also kills on
 * contact when the row's Cmode says so. The bar is the group's first child, and widgetBar relies
 * on that to find it again.
 */
#include "leveldata/WidgetBuilder.h"

#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "shell/ScreenServices.h"

namespace game::leveldata {
namespace {

namespace physics = engine::physics;

LevelValue numberOrAbsent(const std::optional<double>& n) { return n ? LevelValue::number(*n) : LevelValue{}; }

// The kill bar's own collision handler; the dispatcher is asked when it fires.
void makeKiller(engine::Rect& bar) {
    // Expects a bar that already has its body, since the last steps change it. The collision slot
    // is filled before the bar is added as its own listener.
    bar.alpha = 0;
    bar.name = "widgetKiller";
    bar.data<LevelObject>().Cmode = LevelValue::text("kill");
    bar.slots["collision"] = [](engine::Event& e) {
        auto& slot = screenServices().levelEvents;
        auto events = slot ? slot.get() : nullptr;
        // Without level events the collision counts as not handled and the result is false.
        return events && events->killObject(e);
    };
    bar.addEventListener("collision", engine::ObjRef<>(&bar));
    physics::Body body = physics::bodyOf(bar);
    body.setSensor(false);  // it stops what it kills
    body.setBullet(true);
}

} // namespace

Built buildWidget(const LevelRecord& record, const BuildContext& context) {
    const std::string name = record.text(Field::name);
    const CatalogueRow row = catalogueRow("widget", name);
    // The size is dereferenced from here on, so a row without a positive width and height is
    // refused before the group exists.
    if (!row.w || !row.h || *row.w <= 0 || *row.h <= 0) return Built::refused("no widget row named \"" + shown(name) + "\"");
    auto group = engine::display::newGroup(context.parent);
    group->name = name;
    LevelObject& fields = group->data<LevelObject>();
    fields.isSaved = LevelValue::flag(true);
    copyFields(fields, record, {Field::objType, Field::myW, Field::myH});
    fields.density = numberOrAbsent(row.density);
    fields.friction = numberOrAbsent(row.friction);
    fields.bounce = numberOrAbsent(row.bounce);
    fields.cgroup = row.cgroup;
    if (row.iHasPhysics) fields.iHasPhysics = LevelValue::flag(*row.iHasPhysics);
    const bool kill = row.Cmode == "kill";

    const double x = record[Field::x].numberOr(0), y = record[Field::y].numberOr(0);
    // The record's position goes into the bar, not the group. With x 100 and a width of 40 the bar
    // runs from 80 to 120.
    auto bar = engine::display::newRect(x - *row.w / 2, y - *row.h / 2, *row.w, *row.h, group);
    LevelObject& barFields = bar->data<LevelObject>();
    barFields.myW = LevelValue::number(*row.w);
    barFields.myH = LevelValue::number(*row.h);
    if (context.isEditor) {
        addEditBox(*bar, *group, name);
        if (kill) bar->setFillColor(255, 0, 0);
        return {group};
    }
    // The group's alpha hides the bar in play; its body still collides.
    group->alpha = 0;
    physics::FixtureDef wall;
    wall.density = 0;
    wall.friction = 100;
    wall.bounce = 0;
    wall.filter = {1, 1, 0};  // worldSolid
    if (!physics::addBody(*bar, physics::BodyType::Kinematic, {wall}).isValid()) {
        // Removing the group takes the bar with it, so a refused widget leaves nothing behind.
        group->removeSelf();
        return Built::refused("the widget's body could not be made");
    }
    if (kill) makeKiller(*bar);
    return {group};
}

// Children are counted from 1, so child 1 is the bar, the first object put into the group. An
// empty group gives null.
engine::DisplayObject* widgetBar(engine::Group& widget) { return widget.numChildren() > 0 ? widget.child(1) : nullptr; }

} // namespace game::leveldata
