/*
 * Finds the level's camera through the CameraFields component of a display object, giving null
 * when root or component is missing.
 */
#include "leveldata/LevelCamera.h"

#include "shell/Game.h"

namespace game::leveldata {

LevelCamera* CAM() {
    auto root = globals().level_display;
    return root ? cameraOf(*root) : nullptr;
}

LevelCamera* cameraOf(const engine::DisplayObject& object) {
    const CameraFields* fields = object.findData<CameraFields>();
    return fields ? fields->camera.get() : nullptr;
}

} // namespace game::leveldata
