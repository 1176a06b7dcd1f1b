#pragma once
// Fields of the chrome's controls: the press flash and the recorded listener
// (addObjEvent), so that code removing the chrome can detach each listener.
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/runtime/Event.h"

namespace game::editor {

struct ChromeControl : engine::Component {
    bool toggle = false;
    bool iHasEvent = false;
    std::string listenerName;
    engine::ListenerHandle listenerFunc;
};

// Records the listener on the control and adds it.
inline void addObjEvent(engine::DisplayObject& control, const std::string& event, engine::ListenerHandle fn) {
    ChromeControl& c = control.data<ChromeControl>();
    c.iHasEvent = true;
    c.listenerName = event;
    c.listenerFunc = fn;
    control.addEventListener(event, std::move(fn));
}

// Removes the recorded listener, when there is one.
inline void dropObjEvent(engine::DisplayObject& control) {
    ChromeControl* c = control.findData<ChromeControl>();
    if (!c || !c->iHasEvent) return;
    control.removeEventListener(c->listenerName, c->listenerFunc);
    c->iHasEvent = false;
    c->listenerFunc.reset();
}

} // namespace game::editor
