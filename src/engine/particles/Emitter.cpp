/*
 * Draws the emitter as an 8-point shaft centred on its origin, with two barbs meeting at the tip.
 * The end points go through the transform, so the arrow turns and scales with the emitter while
 * the line width stays fixed.
 */
#include "engine/particles/Emitter.h"

#include "engine/display/detail/Renderer.h"

namespace engine::particles {
namespace {
constexpr double kMarkerLength = 8;   // points
constexpr double kMarkerWidthPx = 1.5;
const Color kMarkerColor{255, 255, 255, 255};
} // namespace

void Emitter::draw(RenderContext& rc, const Affine& m, double alpha) const {
    const SDL_Color c = vertexColor(kMarkerColor, alpha);
    const double h = kMarkerLength / 2;
    rc.segment(BlendMode::Normal, m.apply({0, h}), m.apply({0, -h}), kMarkerWidthPx, c);
    rc.segment(BlendMode::Normal, m.apply({-h / 2, -h / 2}), m.apply({0, -h}), kMarkerWidthPx, c);
    rc.segment(BlendMode::Normal, m.apply({h / 2, -h / 2}), m.apply({0, -h}), kMarkerWidthPx, c);
}

} // namespace engine::particles
