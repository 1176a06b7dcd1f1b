/*
 * Leads from any part of a spirit to the state on its halo, and passes a creature on to the
 * level's events module when that is loaded.
 */
#include "interactions/Ghost.h"

#include "shell/ScreenServices.h"

namespace game::interactions {

engine::ObjRef<> haloOf(const engine::DisplayObject& part) {
    const auto* p = part.findData<GhostPart>();
    return p ? p->mainbody : engine::ObjRef<>{};
}

Ghost* ghostOf(const engine::DisplayObject& part) {
    auto halo = haloOf(part);
    return halo ? halo->findData<Ghost>() : nullptr;
}

void spawnGhost(const engine::ObjRef<>& creature) {
    auto& slot = screenServices().levelEvents;
    if (slot.isLoaded()) slot.get()->spawnGhost(creature);
}

} // namespace game::interactions
