/*
 * Draws the field's radius as a ring of 48 straight segments, transforming each point on its own,
 * so uneven scaling shows an ellipse.
 */
#include "engine/particles/Field.h"

#include <cmath>

#include "engine/display/detail/Renderer.h"

namespace engine::particles {
namespace {
constexpr double kOutlineWidthPx = 1.5;
const Color kOutlineColor{255, 255, 255, 255};
} // namespace

void Field::draw(RenderContext& rc, const Affine& m, double alpha) const {
    constexpr int kSides = 48;
    const SDL_Color c = vertexColor(kOutlineColor, alpha);
    Point prev = m.apply({0, -radius});
    for (int k = 1; k <= kSides; ++k) {
        // The last step, k = 48, is a full turn and closes the ring.
        const double a = 2 * kPi * k / kSides;
        const Point next = m.apply({radius * std::sin(a), -radius * std::cos(a)});
        rc.segment(BlendMode::Normal, prev, next, kOutlineWidthPx, c);
        prev = next;
    }
}

} // namespace engine::particles
