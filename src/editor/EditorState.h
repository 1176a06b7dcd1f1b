#pragma once
// What the editor keeps for as long as one editor visit lasts. Every visit
// starts from these initial values (loadEditor's new resets them), because
// the modules outlive the teardowns between levels.
#include <map>
#include <memory>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/SpriteGrabber.h"
#include "engine/display/Group.h"

namespace game::editor {

// Tile mode for the next static object the editor builds; handed out by
// reference, so a builder sees the tile pop-up's changes without asking again.
struct TileState {
    bool active = false;
    int h = 1, v = 1;
    bool isH = false, isV = false;
};

// The slide-outs: 1 = slid out.
enum class Slide { Left, Top, Right, Scale, Rotation, Alpha, RightPop, ZDepth, Hand, Count };

struct EditorState {
    engine::ObjRef<engine::Group> focusObject;  // the selection
    int editLayer = 6;
    int rotationStep = 15;
    bool pickArmed = false;
    bool linkPickMode = false;
    bool gearPickMode = false;
    engine::ObjRef<> pickSource;
    bool popupOpen = false;
    bool paletteShown = false;
    bool handMode = false;
    bool layerMoveMode = false;
    int slides[static_cast<int>(Slide::Count)] = {};
    int cameraShown = 0;
    TileState tile;
    engine::ObjRef<engine::Group> createPopup;  // the create-level pop-up while it is up
    engine::ObjRef<engine::Group> stageRoot;
    double homeX = 0, homeY = 0;
    std::shared_ptr<engine::GrabbedSheet> editorSheet;  // "editorSprites": the pop-ups' buttons
    // Sheets the chain rebuild took through the grabber, by name with the
    // resolution suffix: each is read once per visit, not at every drag.
    std::map<std::string, std::shared_ptr<engine::GrabbedSheet>> grabbed;

    int& slide(Slide s) { return slides[static_cast<int>(s)]; }
    bool isOut(Slide s) const { return slides[static_cast<int>(s)] == 1; }
};

} // namespace game::editor
