/*
 * Empties the stage and takes down the chrome between levels. clearStage closes the pop-ups and
 * drops the picks and the focus before it removes the objects they may refer to; clearEditor
 * handles the display group. Both remove through removeWithListeners.
 */
#include "editor/unloadStage.h"

#include "editor/ChromeFields.h"
#include "editor/LevelList.h"
#include "editor/edit.h"
#include "leveldata/LevelLayers.h"

namespace game::editor {
namespace {

// The dark backdrop the level start puts in the first layer, or a group of it.
bool isBackdrop(const engine::DisplayObject& obj) {
    if (obj.name == "_myRec" || obj.name == "_myRec2") return true;
    const auto* group = dynamic_cast<const engine::Group*>(&obj);
    if (!group || group->numChildren() == 0) return false;
    // A single child of another name makes the group ordinary content, as does having no children.
    for (const auto& child : group->children())
        if (child->name != "_myRec" && child->name != "_myRec2") return false;
    return true;
}

} // namespace

void removeWithListeners(engine::DisplayObject& obj) {
    // Counting down keeps the remaining positions valid while children remove themselves.
    if (auto* group = dynamic_cast<engine::Group*>(&obj))
        for (long i = group->numChildren(); i >= 1; --i)
            if (engine::DisplayObject* child = group->child(i)) removeWithListeners(*child);
    dropObjEvent(obj);
    obj.removeEventListeners("tap");
    obj.removeEventListeners("touch");
    obj.removeSelf();
}

void unloadStage::clearEditor(engine::Group* display) {
    if (display) removeWithListeners(*display);
}

void unloadStage::clearStage() {
    owner_.levelList().closePopup();
    owner_.closePopups();
    EditorState& s = owner_.state();
    s.popupOpen = false;
    s.gearPickMode = s.linkPickMode = false;
    s.pickSource = {};
    s.focusObject = {};
    for (int n = 1; n <= 7; ++n) {
        auto layer = leveldata::layerGroup(n);
        if (!layer) continue;
        for (long i = layer->numChildren(); i >= 1; --i) {
            engine::DisplayObject* child = layer->child(i);
            // The backdrop is spared in layer 1 alone; in layers 2 to 7 an object with its name is
            // removed.
            if (child && !(n == 1 && isBackdrop(*child))) removeWithListeners(*child);
        }
    }
}

} // namespace game::editor
