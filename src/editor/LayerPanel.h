#pragma once
// The layer panel: lock toggles, choosing the edit layer, and moving the
// selection into another layer in layer-move mode.
#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

// Fields of the panel's controls (what each row's controls know).
struct LayerControl : engine::Component {
    int layer = 0;
    bool isLocked = false;                 // on the layer buttons
    engine::ObjRef<> myLock, myBase;       // on the lock toggles
};

class LayerPanel {
public:
    explicit LayerPanel(edit& owner) : owner_(owner) {}

    // Hides the selection's move box and ring; the layer is not used.
    void lockLayer(int layer);
    void unlockLayer(int /*layer*/) {}
    bool tochLayer(engine::Event& event);

private:
    void began(engine::DisplayObject& control);
    void insertInto(int layer);
    void ended();

    edit& owner_;
};

} // namespace game::editor
