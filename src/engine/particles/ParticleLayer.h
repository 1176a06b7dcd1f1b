#pragma once
// Draws the particles of one emitter that live in one group. The kit keeps it
// just above its emitter among the group's children, so particles are layered
// with the emitter and seen through the group's transform (the camera zoom).
// It has no bounds and takes no touches; hiding the emitter does not hide it.
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/ImageSheet.h"
#include "engine/particles/Particle.h"

namespace engine::particles {

// The kit's texture and the frame rectangles that size and cut its particles.
struct ParticleSheet {
    std::shared_ptr<Texture> texture;
    std::vector<FrameRect> frames;
    std::vector<bool> usable;  // inside the texture (or no texture: for updates only)

    bool has(int frame) const {
        return frame >= 1 && frame <= static_cast<int>(frames.size()) && usable[static_cast<std::size_t>(frame - 1)];
    }
    const FrameRect& frame(int n) const { return frames[static_cast<std::size_t>(n - 1)]; }
};

class ParticleLayer : public DisplayObject {
public:
    explicit ParticleLayer(ObjRef<> emitter) : emitter(std::move(emitter)) {}
    const char* kind() const override { return "particles"; }
    Bounds localBounds() const override { return {}; }
    bool hitsLocal(Point) const override { return false; }
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;

    ObjRef<> emitter;  // whose particles these are
    std::vector<Particle> particles;
    std::shared_ptr<const ParticleSheet> sheet;
};

// A particle's unscaled size in points: its type's imageSize, else its frame's.
Point baseSize(const Particle& p, const ParticleSheet& sheet);

} // namespace engine::particles
