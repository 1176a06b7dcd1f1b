/*
 * Puts one object into a layer of the level. The layer is found first, then the place and layer
 * number are written to the object, and only then is it inserted and handed to the editor. A
 * missing object or layer leaves the level unchanged.
 */
#include "level/EditorPlacement.h"

#include "leveldata/LevelObject.h"
#include "level/ObjectFields.h"
#include "level/level.h"
#include "shell/Game.h"
#include "shell/Trace.h"

namespace game::level {
namespace {

constexpr double kCentreX = 240, kCentreY = 160, kSecondPointShift = 30;
// Without an editor, the layer the editor starts on.
constexpr int kDefaultLayer = 6;

} // namespace

void addObjectToLevel(level& l, const engine::ObjRef<>& obj, std::optional<double> x, std::optional<double> y) {
    if (!obj) return;
    auto editor = screenServices().editorHooks.get();
    const int layerNo = editor ? editor->editLayer() : kDefaultLayer;
    auto group = l.getLayer(layerNo);
    if (!group) return trace("level", "addObjectToLevel: no layer " + std::to_string(layerNo));
    engine::Point at{kCentreX, kCentreY};
    // The centre is a content point, so it is turned into the level root's own coordinates;
    // without a root it is used as it stands.
    if (auto root = globals().level_display) at = root->contentToLocal(at);
    obj->x = at.x;
    obj->y = at.y;
    obj->data<leveldata::LevelObject>().layer = leveldata::LevelValue::number(layerNo);
    if (objType(*obj) != "mover") obj->setReferencePoint(engine::ReferencePoint::Center);
    group->insert(obj);
    if (editor) editor->focuse(dynamic_cast<engine::Group*>(obj.get()));
    group->setReferencePoint(engine::ReferencePoint::Center);
    // This shift comes before the explicit place, so a point_2 given both x and y lands exactly
    // there, without the extra 30.
    if (obj->name == "point_2") obj->x += kSecondPointShift;
    if (x && y) {
        obj->x = *x;
        obj->y = *y;
    }
}

} // namespace game::level
