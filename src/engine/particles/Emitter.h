#pragma once
// The display objects the kit hands out. Moving, turning or re-layering an
// emitter changes where and in which layer new particles start; a field's
// position is where it pulls. Neither has geometry of its own, so neither
// widens its group's bounds or takes touches; shown, each draws a small marker.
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
