/*
 * Walks the layers of the stage and copies into the level records what only the display objects
 * know at that moment. Children of the stage without layer data and objects without a level record
 * are passed over. The uuid, end and curve steps write to the records, while the counter check
 * only logs and leaves the values as they are.
 */
#include "editor/SavePrep.h"

#include "editor/BuildKit.h"
#include "editor/CurveHandles.h"
#include "engine/core/Log.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelLayers.h"

namespace game::editor {
namespace {

using leveldata::LevelObject;
using leveldata::LevelValue;

void endsInLayer(engine::Group& obj, const engine::Group& layer, LevelObject& f) {
    const struct {
        const engine::ObjRef<>& end;
        LevelValue *x, *y;
    } ends[] = {{f.play.pointA, &f.g_ApointX, &f.g_ApointY}, {f.play.pointB, &f.g_BpointX, &f.g_BpointY}};
    for (const auto& e : ends) {
        // An end that is missing or now hangs under another parent is skipped, and its recorded
        // coordinates stay as they were.
        if (!e.end || e.end->parent() != &obj) continue;
        // Going through content space takes in the transforms of both the object and the layer, so
        // the stored point is right even when either has been moved.
        const engine::Point p = layer.contentToLocal(e.end->localToContent({0, 0}));
        *e.x = LevelValue::number(p.x);
        *e.y = LevelValue::number(p.y);
    }
}

void warnUnsetCounters(const engine::Group& obj) {
    const leveldata::LevelCamera* cam = leveldata::cameraOf(obj);
    if (!cam || !obj.findData<CameraCounters>()) return;
    for (const auto& [value, label] : {std::pair{&cam->s_spawndeath, "Death Count"},
                                       {&cam->s_eventCount, "Event Count"}, {&cam->s_nextCam, "Next Cam"}})
        if (!value->asNumber())
            engine::log("editSave: camera " + obj.name + " saves \"f\" for its " + label + ", which was never set");
}

// The reader gives every object of layer 6 without a uuid a fresh one; a
// placed object gets it at its save already, so that reopening the level
// changes nothing the writer writes.
void uuidOnLayer6(engine::Group& obj, const leveldata::LevelLayer& layer, LevelObject& f) {
    if (layer.layer != 6) return;
    leveldata::LevelCamera* cam = leveldata::cameraOf(obj);
    // A camera keeps its uuid in its own data, any other object in its level record. One that is
    // already set is kept, so saving again does not change it.
    LevelValue& uuid = cam ? cam->uuid : f.uuid;
    if (uuid.isAbsent() || uuid.isF()) uuid = freshUuid();
}

} // namespace

void refreshBeforeSave(engine::Group& stage) {
    for (const auto& layerChild : stage.children()) {
        auto* layer = dynamic_cast<engine::Group*>(layerChild.get());
        const auto* layerNo = layer ? layer->findData<leveldata::LevelLayer>() : nullptr;
        if (!layerNo) continue;
        for (const auto& child : layer->children()) {
            auto* obj = dynamic_cast<engine::Group*>(child.get());
            auto* f = obj ? obj->findData<LevelObject>() : nullptr;
            if (!f) continue;
            uuidOnLayer6(*obj, *layerNo, *f);
            if (f->isLink || f->isLine) endsInLayer(*obj, *layer, *f);
            if (f->isCurve) curveToRecord(*obj, *layer);
            warnUnsetCounters(*obj);
        }
    }
}

} // namespace game::editor
