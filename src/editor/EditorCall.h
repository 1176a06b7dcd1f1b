#pragma once
// Listeners of editor objects and handles that call into the editor when they
// fire: an object that outlives its editor does nothing.
#include "editor/edit.h"
#include "engine/runtime/Event.h"
#include "shell/Game.h"

namespace game::editor {

// A handler of one of the editor's stateless parts, made over the editor
// when the event fires.
template <class Part>
engine::ListenerHandle partCall(bool (Part::*fn)(engine::Event&)) {
    return engine::makeListener([fn](engine::Event& e) {
        auto ed = Game::current().modules.loaded<edit>();
        if (!ed || ed->dead()) return false;
        Part part(*ed);
        return (part.*fn)(e);
    });
}

inline engine::ListenerHandle editorCall(bool (edit::*fn)(engine::Event&)) {
    return engine::makeListener([fn](engine::Event& e) {
        auto ed = Game::current().modules.loaded<edit>();
        return ed && ((*ed).*fn)(e);
    });
}

} // namespace game::editor
