#include "engine/particles/Emitter.h"

#include <cmath>

#include "engine/display/Renderer.h"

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

void Field::draw(RenderContext& rc, const Affine& m, double alpha) const {
    constexpr int kSides = 48;
    const SDL_Color c = vertexColor(kMarkerColor, alpha);
    Point prev = m.apply({0, -radius});
    for (int k = 1; k <= kSides; ++k) {
        const double a = 2 * kPi * k / kSides;
        const Point next = m.apply({radius * std::sin(a), -radius * std::cos(a)});
        rc.segment(BlendMode::Normal, prev, next, kMarkerWidthPx, c);
        prev = next;
    }
}

} // namespace engine::particles
