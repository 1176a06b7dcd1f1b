/*
 * Turns background and overlay records into display objects, with a different shape for play and
 * for the editor. In play the record becomes a bare rectangle or picture; in the editor that sits
 * in a group, which carries the fields and the adorners. Both builders attach a LevelObject to
 * whichever object is returned, so later code finds the fields in the same place in either mode. A
 * background is built from whatever numbers the record has, while an overlay is refused when its
 * picture cannot be had.
 */
#include "leveldata/SceneryBuilders.h"

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"

namespace game::leveldata {
namespace {

using F = Field;

engine::Color color(const Rgb& c) { return {c.r, c.g, c.b, 255}; }

void fill(engine::DisplayObject& rect, const BackgroundFill& f) {
    if (f.gradient) rect.setFillGradient(f.top, f.bottom, engine::GradientDirection::Down);
    else rect.setFillColor(255, 255, 255);
}

} // namespace

// Presence and numeric value are tested apart. Six numbers give their own gradient, and six absent
// fields give black to white. If only r, g and b are set, top is found but bottom is not, and
// anyColour is true, so the default result with gradient false comes back and fill paints white.
BackgroundFill backgroundFill(const LevelRecord& record) {
    const auto top = recordColor(record, F::r, F::g, F::b);
    const auto bottom = recordColor(record, F::rb, F::gb, F::bb);
    if (top && bottom) return {true, color(*top), color(*bottom)};
    bool anyColour = false;
    for (Field f : {F::r, F::g, F::b, F::rb, F::gb, F::bb}) anyColour = anyColour || !record[f].isAbsent();
    if (!anyColour) return {true, {0, 0, 0, 255}, {255, 255, 255, 255}};
    return {};
}

namespace {

// The fields of the table every background carries (the editor's adorners
// size their box from them).
void backgroundFields(LevelObject& fields, const LevelRecord& record) {
    fields.objType = LevelValue::text("backgrounds");
    copyFields(fields, record, {F::myW, F::myH});
    fields.isSaved = LevelValue::flag(true);
}

} // namespace

Built buildBackground(const LevelRecord& record, const BuildContext& context) {
    const double w = record[F::myW].numberOr(0), h = record[F::myH].numberOr(0);
    const BackgroundFill how = backgroundFill(record);
    engine::ObjRef<> object;
    if (context.isEditor) {
        globals().removeLoading();
        auto group = engine::display::newGroup(context.parent);
        // The rectangle is centred on its parent's origin, so the x and y set at the end place its
        // middle. With myW 480 and myH 320 it starts at -240, -160. A missing size counts as 0.
        auto rect = engine::display::newRect(-w / 2, -h / 2, w, h, group);
        fill(*rect, how);
        LevelObject& fields = group->data<LevelObject>();
        backgroundFields(fields, record);
        fields.myRec = rect;
        // Kept as read, for the writer.
        copyFields(fields, record, {F::r, F::g, F::b, F::rb, F::gb, F::bb});
        addEditAdorners(*rect, *group, record.text(F::name));
        object = group;
    } else {
        auto rect = engine::display::newRect(-w / 2, -h / 2, w, h, context.parent);
        fill(*rect, how);
        backgroundFields(rect->data<LevelObject>(), record);
        object = rect;
    }
    object->name = record.text(F::name);
    object->x = record[F::x].numberOr(0);
    object->y = record[F::y].numberOr(0);
    return {object};
}

Built buildOverlay(const LevelRecord& record, const BuildContext& context) {
    const std::string image = record.text(F::image);
    const std::string file = overlayFile(image, globals().dis_scale);
    const auto path = engine::files::pathFor(file, engine::files::Dir::Resource);
    const double w = record[F::imageW].numberOr(0), h = record[F::imageH].numberOr(0);
    engine::ObjRef<engine::Group> group;
    if (context.isEditor) group = engine::display::newGroup(context.parent);
    engine::Parent parent = group ? engine::Parent(group) : engine::Parent(context.parent);
    // A path that was not found and an image that would not load both end as an empty picture, so
    // one test covers the two.
    auto picture = path ? engine::display::newImageRect(*path, w, h, parent) : engine::ObjRef<engine::Image>();
    if (!picture) {
        // The group was made before the picture was tried, so it has to go too, or an empty group
        // would stay in the parent.
        if (group) group->removeSelf();
        engine::log("overlay picture " + shown(file) + " not found: nothing is built");
        return Built::refused("overlay picture " + shown(file) + " not found");
    }
    // The name, alpha and fields go on the outermost object: the group in the editor, the picture
    // itself in play.
    engine::DisplayObject& object = group ? static_cast<engine::DisplayObject&>(*group) : *picture;
    object.name = record.text(F::name);
    object.alpha = alphaOf(record);
    LevelObject& fields = object.data<LevelObject>();
    copyFields(fields, record, {F::image});
    fields.isSaved = LevelValue::flag(true);
    if (group) addEditAdorners(*picture, *group, object.name);
    return {object.ref()};
}

} // namespace game::leveldata
