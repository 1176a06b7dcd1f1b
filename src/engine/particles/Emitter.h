#pragma once
// An emitter as the kit hands it out. Moving, turning or re-layering it changes
// where, and in which group, new particles start. It has no geometry, so it
// neither widens its group's bounds nor takes touches; shown, it draws a small
// arrow.
#include "engine/display/DisplayObject.h"

namespace engine::particles {

class Emitter : public DisplayObject {
public:
    const char* kind() const override { return "emitter"; }
    Bounds localBounds() const override { return {}; }
    bool hitsLocal(Point) const override { return false; }
    // A short arrow in the direction particles start (0 = up).
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;
};

} // namespace engine::particles
