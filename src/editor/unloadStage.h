#pragma once
// Taking the editor down between levels: the chrome with the listeners it
// recorded, and the stage's objects so a level can be built into the same
// layer groups again.
#include "engine/display/Group.h"

namespace game::editor {

class edit;

// Removes an object's children last to first (groups depth first), each with
// its listeners, then the object.
void removeWithListeners(engine::DisplayObject& obj);

class unloadStage {
public:
    explicit unloadStage(edit& owner) : owner_(owner) {}

    // Removes the chrome (the editor's display group) and every listener its
    // controls recorded.
    void clearEditor(engine::Group* display);
    // Cancels what waits on an object (pop-ups, target picks), drops the
    // selection and removes every object of layers 1 to 7 with its listeners.
    // The layer groups, the backdrop of color_dis and the editor's own groups
    // stay.
    void clearStage();

private:
    edit& owner_;
};

} // namespace game::editor
