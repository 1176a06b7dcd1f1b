/*
 * Adds a point-reflected second touch to a mouse drag, latching the choice at the press.
 */
#include "engine/input/MirrorPinch.h"

namespace engine {

std::vector<InjectedInput> MirrorPinch::expand(const InjectedInput& mouse, bool ctrlHeld, Point centre) {
    std::vector<InjectedInput> out{mouse};
    if (mouse.kind != InjectedInput::Kind::Touch || mouse.id != 0) return out;
    if (mouse.phase == "began") active_ = ctrlHeld;
    if (!active_) return out;
    InjectedInput mirror = mouse;
    mirror.id = kMirrorId;
    // With the centre at 160, a mouse at 100 puts the mirror at 220.
    mirror.x = 2 * centre.x - mouse.x;
    mirror.y = 2 * centre.y - mouse.y;
    out.push_back(mirror);
    // Cleared after the mirror's ending is queued.
    if (mouse.phase == "ended" || mouse.phase == "cancelled") active_ = false;
    return out;
}

} // namespace engine
