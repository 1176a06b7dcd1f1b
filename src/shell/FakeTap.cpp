/*
 * Makes a tap event that carries an id and reads it back; with neither an id nor a target, tapId
 * gives an empty string.
 */
#include "shell/FakeTap.h"

#include "engine/display/DisplayObject.h"

namespace game {

engine::Event FakeTap(const engine::ObjRef<>& button, const std::string& id) {
    engine::Event e;
    e.name = "tap";
    e.target = button;
    e.numTaps = 1;
    e.props.set("id", id);
    return e;
}

std::string tapId(const engine::Event& tap) {
    if (auto id = tap.props.get<std::string>("id")) return *id;
    return tap.target ? tap.target->id : std::string();
}

} // namespace game
