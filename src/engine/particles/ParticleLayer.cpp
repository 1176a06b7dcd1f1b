/*
 * Turns a layer's particles into textured quads, in stored order. draw() takes each particle's
 * colour and alpha, its size from baseSize() and the box frameBox() cuts from that size, then
 * pairs the box's four pixel corners with the frame's four texture corners. It only reads the
 * particles; moving and removing them is the kit's work.
 */
#include "engine/particles/ParticleLayer.h"

#include <cmath>

#include "engine/display/detail/Renderer.h"
#include "engine/display/detail/Texture.h"

namespace engine::particles {

// imageSize counts only when both sides are above zero, so 40 x 0 falls back to the frame. A
// trimmed frame gives its untrimmed size.
Point baseSize(const Particle& p, const ParticleSheet& sheet) {
    const ImageSize& size = p.type->def.imageSize;
    if (size.width > 0 && size.height > 0) return {size.width, size.height};
    if (!sheet.has(p.frame)) return {0, 0};
    const FrameRect& f = sheet.frame(p.frame);
    return f.trimmed ? Point{static_cast<double>(f.sourceWidth), static_cast<double>(f.sourceHeight)}
                     : Point{static_cast<double>(f.width), static_cast<double>(f.height)};
}

namespace {

// The drawn box of frame f inside a w x h particle, centred on the origin:
// a trimmed frame covers only its part of the untrimmed picture.
Bounds frameBox(const FrameRect& f, double w, double h) {
    if (!f.trimmed || f.sourceWidth <= 0 || f.sourceHeight <= 0) return Bounds::of(-w / 2, -h / 2, w / 2, h / 2);
    // Scale from sheet pixels to points. With w = 100, sourceWidth = 50, sourceX = 10 and width =
    // 20, kx is 2 and the box runs from -30 to 10.
    const double kx = w / f.sourceWidth, ky = h / f.sourceHeight;
    const double left = -w / 2 + f.sourceX * kx, top = -h / 2 + f.sourceY * ky;
    return Bounds::of(left, top, left + f.width * kx, top + f.height * ky);
}

} // namespace

void ParticleLayer::draw(RenderContext& rc, const Affine& m, double alphaIn) const {
    if (!sheet || !sheet->texture) return;
    SDL_Texture* tex = sheet->texture->sdl();
    if (!tex) return;  // its PNG did not decode
    const double tw = sheet->texture->width(), th = sheet->texture->height();
    for (const Particle& p : particles) {
        const SDL_Color k = vertexColor(p.color, p.alpha * alphaIn);
        // has() must come before frame(), which indexes without a check.
        if (!k.a || p.scale <= 0 || !sheet->has(p.frame)) continue;
        const FrameRect& f = sheet->frame(p.frame);
        const Point size = baseSize(p, *sheet);
        const Bounds box = frameBox(f, size.x * p.scale, size.y * p.scale);
        // The box is centred on the origin, so the particle turns about its own centre before it
        // is moved into place.
        const Affine toPx = m * Affine::translate(p.pos.x, p.pos.y) * Affine::rotateDeg(p.rotation);
        const Point corners[4] = {toPx.apply({box.xMin, box.yMin}), toPx.apply({box.xMax, box.yMin}),
                                  toPx.apply({box.xMax, box.yMax}), toPx.apply({box.xMin, box.yMax})};
        const auto u = [&](double x) { return static_cast<float>(x / tw); };
        const auto v = [&](double y) { return static_cast<float>(y / th); };
        const SDL_FPoint uv[4] = {{u(f.x), v(f.y)},
                                  {u(f.x + f.width), v(f.y)},
                                  {u(f.x + f.width), v(f.y + f.height)},
                                  {u(f.x), v(f.y + f.height)}};
        const SDL_Color c[4] = {k, k, k, k};
        rc.quad(tex, p.type->def.blend, corners, uv, c);
    }
}

} // namespace engine::particles
