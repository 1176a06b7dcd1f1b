#pragma once
// Pinching with one mouse on the desktop: while Ctrl is held at the press, a
// left-button drag brings a second touch that mirrors the mouse about the
// content centre, so the two close in or spread apart like two fingers.
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/InputQueue.h"

namespace engine {

class MirrorPinch {
public:
    // The mirrored touch's id: never a finger's (those count from 1) nor the mouse's (0).
    static constexpr long kMirrorId = -1;

    // The touches one mouse touch becomes: the mouse's own, then its mirror
    // from a press with Ctrl held until the button comes up.
    std::vector<InjectedInput> expand(const InjectedInput& mouse, bool ctrlHeld, Point centre);
    bool active() const { return active_; }

private:
    bool active_ = false;
};

} // namespace engine
