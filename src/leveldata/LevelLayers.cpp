/*
 * Turns layer indices into the level's live groups and folds an object's recorded layer into the
 * one used in play. layerFor asks hasBody about the object as it stands, so its answer can change
 * once bodies are added or removed.
 */
#include "leveldata/LevelLayers.h"

#include <array>

#include "engine/physics/Body.h"
#include "shell/Game.h"

namespace game::leveldata {

engine::ObjRef<engine::Group> layerGroup(int index) {
    Globals& g = globals();
    // The table holds the addresses of the globals, read afresh at each call, so a group made or
    // replaced later is found.
    const std::array<engine::ObjRef<engine::Group>*, kLayerCount> table{
        &g.level_display, &g.color_dis,   &g.clouds_dis,  &g.moutains_dis, &g.hills_dis,
        &g.bground_dis,   &g.ground_dis,  &g.fground_dis, &g.GUI_dis};
    if (index < 0 || index >= kLayerCount) return {};
    return *table[static_cast<std::size_t>(index)];
}

bool hasBody(const engine::DisplayObject& object) {
    if (engine::physics::bodyOf(object).isValid()) return true;
    // Bodies may sit deep in nested groups; the search stops at the first one.
    if (const auto* group = dynamic_cast<const engine::Group*>(&object))
        for (const auto& child : group->children())
            if (hasBody(*child)) return true;
    return false;
}

int layerFor(int layer, bool isEditor, const engine::DisplayObject& object) {
    if (isEditor) return layer;
    if (layer >= 1 && layer <= 5) return 5;
    if (layer == 7) return 7;
    if (layer == 6) {
        const std::string& name = object.name;
        const bool live = name.find("finger_slash") != std::string::npos ||
                          name.find("horizontal") != std::string::npos || name.find("vertical") != std::string::npos;
        if (!live && !hasBody(object)) return 5;
    }
    return 6;
}

} // namespace game::leveldata
