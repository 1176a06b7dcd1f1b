#pragma once
// The level's camera, CAM of level_display: its rule counters, par time and
// the frame the screen shows. It lives on the level root, not in the camera's
// hidden group: the group stands in the layer the layer rule gives it, which
// in play may be the background layer the level start captures and destroys,
// while the rule check, replay and the border sensors read CAM to the end.
// The group's record-named fields are this same object.
#include <memory>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "leveldata/LevelFormat.h"

namespace game::leveldata {

struct LevelCamera {
    std::string name;  // "cam_1" to "cam_8" in the editor's palette
    LevelValue objType = LevelValue::text("camera");
    LevelValue isSaved = LevelValue::flag(true);
    LevelValue imageW = LevelValue::number(480), imageH = LevelValue::number(320);
    // Creature deaths still required, the event count and the next-camera
    // count (the win needs all three at 0), and the par time as text ("f": none).
    LevelValue s_spawndeath, s_eventCount, s_nextCam, s_timebonus;
    // The editor's arrow settings, 1 to 8 or "f"; no effect in play.
    LevelValue cam_top, cam_down, cam_left, cam_right;
    LevelValue layer;
    LevelValue uuid;  // kept for the writer
    // The level is lost already (a stuck loss or a friendly death); replay clears it.
    bool friendHit = false;

    // The placement as the reader last set it, and the group's content size then.
    double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0;
    double contentWidth = 0, contentHeight = 0;

    engine::ObjRef<engine::Group> group;  // gone once its layer is destroyed

    // A rule counter as a number: 0 when it is "f" or absent.
    static double count(const LevelValue& counter) { return counter.numberOr(0); }
};

// On level_display (as CAM) and on every camera group (its fields).
struct CameraFields : engine::Component {
    std::shared_ptr<LevelCamera> camera;
};

// CAM of level_display; null without a camera record (or a level root).
LevelCamera* CAM();
// The fields of a camera group; null for any other object.
LevelCamera* cameraOf(const engine::DisplayObject& object);

} // namespace game::leveldata
