#pragma once
// The chrome's controls that the editor shows, hides and moves later, kept by
// id. Held weakly: a control removed with its level is simply absent.
#include <string>
#include <unordered_map>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"

namespace game::editor {

class ControlRegistry {
public:
    void store(engine::DisplayObject& control) { controls_[control.id] = control.ref(); }
    void clear() { controls_.clear(); }

    // The live control of this id, or null.
    engine::DisplayObject* find(const std::string& id) const;
    // Sets isVisible of the control when it is there; false when it is not.
    bool setShown(const std::string& id, bool shown) const;
    bool show(const std::string& id) const { return setShown(id, true); }
    bool hide(const std::string& id) const { return setShown(id, false); }
    bool isShown(const std::string& id) const;

private:
    std::unordered_map<std::string, engine::ObjRef<>> controls_;
};

} // namespace game::editor
