/*
 * Finds stored controls by id and switches their visibility, treating an unknown id as a plain
 * failure.
 */
#include "editor/ControlRegistry.h"

namespace game::editor {

engine::DisplayObject* ControlRegistry::find(const std::string& id) const {
    auto it = controls_.find(id);
    if (it == controls_.end()) return nullptr;
    engine::DisplayObject* obj = it->second.get();
    // Entries are not erased on removal, so a removed control must be filtered out here.
    return obj && !obj->isRemoved() ? obj : nullptr;
}

bool ControlRegistry::setShown(const std::string& id, bool shown) const {
    engine::DisplayObject* obj = find(id);
    if (!obj) return false;
    obj->isVisible = shown;
    return true;
}

bool ControlRegistry::isShown(const std::string& id) const {
    const engine::DisplayObject* obj = find(id);
    return obj && obj->isVisible;
}

} // namespace game::editor
