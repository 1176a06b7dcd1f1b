/*
 * Reacts to touches on the layer panel's controls, told apart by id prefix and row number. The
 * press does the work: it flips a lock, picks a layer or, in layer-move mode, puts the selection
 * into the row's layer. The release then ends layer-move mode, whether or not an insert button was
 * hit. The lock flag is kept on the layer button, where a later press on that button reads it.
 */
#include "editor/LayerPanel.h"

#include <string>

#include "editor/edit.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"

namespace game::editor {
namespace {

// The number after the prefix, when the id is prefix + 1..7.
int rowOf(const std::string& id, const std::string& prefix) {
    // Exactly one character may follow the prefix: "layer-3" gives 3, while "layer-8" and
    // "layer-12" give 0, which the callers read as no match.
    if (id.size() != prefix.size() + 1 || id.compare(0, prefix.size(), prefix) != 0) return 0;
    const char c = id.back();
    return c >= '1' && c <= '7' ? c - '0' : 0;
}

} // namespace

void LayerPanel::lockLayer(int /*layer*/) {
    engine::Group* obj = owner_.state().focusObject.get();
    if (!obj) return;
    for (const auto& child : obj->children())
        if (const auto* h = child->findData<leveldata::EditorHandle>(); h && (h->moveType == "box" || h->moveType == "circle"))
            child->isVisible = false;
}

bool LayerPanel::tochLayer(engine::Event& event) {
    engine::DisplayObject* control = event.target.get();
    if (!control) return false;
    if (event.phase == "began") began(*control);
    if ((event.phase == "ended" || event.phase == "cancelled") && owner_.state().layerMoveMode) ended();
    return false;  // the layer button under an insert button gets the touch too
}

void LayerPanel::began(engine::DisplayObject& control) {
    if (const int n = rowOf(control.id, "toggleLock-")) {
        auto* fields = control.findData<LayerControl>();
        engine::DisplayObject* lock = fields ? fields->myLock.get() : nullptr;
        engine::DisplayObject* base = fields ? fields->myBase.get() : nullptr;
        if (!lock || !base) return;
        // The visibility of myLock is the state being flipped; isLocked on the base control has to
        // follow it, because that flag is what blocks choosing the layer.
        if (lock->isVisible) {
            lock->isVisible = false;
            base->data<LayerControl>().isLocked = false;
            unlockLayer(n);
        } else {
            lock->isVisible = true;
            base->data<LayerControl>().isLocked = true;
            lockLayer(n);
            owner_.toggleLayerBtn(control.id);
        }
    } else if (rowOf(control.id, "layer-")) {
        const auto* fields = control.findData<LayerControl>();
        if (!fields || !fields->isLocked) owner_.toggleLayerBtn(control.id);
    }
    if (const int n = rowOf(control.id, "insert-"); n && owner_.state().layerMoveMode) insertInto(n);
}

void LayerPanel::insertInto(int layer) {
    engine::Group* obj = owner_.state().focusObject.get();
    auto target = leveldata::layerGroup(layer);
    if (!obj || !target) return;
    // Parent group and recorded layer change together, so that the two agree. Without a selection
    // or a target group neither is touched.
    target->insert(obj);
    setObjectLayer(*obj, layer);
    owner_.updateFocuseText("mode", "Moved to Layer(" + std::to_string(layer) + ")");
    owner_.updateFocuseText("obj", ":");
}

void LayerPanel::ended() {
    const ControlRegistry& c = owner_.controls();
    for (int n = 1; n <= 7; ++n) c.hide("insert-" + std::to_string(n));
    owner_.state().layerMoveMode = false;
    c.hide("currentLayer");
    owner_.buttonPick("move");
}

} // namespace game::editor
