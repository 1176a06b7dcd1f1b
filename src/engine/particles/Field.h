#pragma once
// An attraction field as the kit hands it out: its position is where it pulls.
// It has no geometry, so it neither widens its group's bounds nor takes
// touches; shown, it draws the circle it pulls within.
#include "engine/display/DisplayObject.h"

namespace engine::particles {

class Field : public DisplayObject {
public:
    Field(double strength, double radius) : strength(strength), radius(radius) {}
    const char* kind() const override { return "particlefield"; }
    Bounds localBounds() const override { return {}; }
    bool hitsLocal(Point) const override { return false; }
    // The outline of the circle it pulls within.
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;

    double strength;  // times kAttraction, in points/s^2
    double radius;    // points
};

} // namespace engine::particles
