#pragma once
// Art and scenes shared by the particle tests and the particle benchmark: a
// sheet drawn in code (soft dots, a star, a ring) and the level's effects as
// the game sets them up.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/display/ImageSheet.h"
#include "engine/display/detail/Texture.h"
#include "engine/particles/ParticleKit.h"

namespace particlescenes {

// Frames of the generated sheet.
inline constexpr int kDot = 1;       // 32 x 32 soft round dot
inline constexpr int kSmallDot = 2;  // 16 x 16 soft round dot
inline constexpr int kStar = 3;      // 32 x 32 five-pointed star with a glow
inline constexpr int kRing = 4;      // 96 x 96 ring
inline constexpr int kRingSize = 96;

namespace detail {

inline void plot(SDL_Surface* s, int x, int y, double a) {
    auto* px = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4) + x;
    *px = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(std::clamp(a, 0.0, 1.0) * 255 + 0.5));
}

// Fills a size x size cell from a shape's alpha at (u, v) in -1..1, four by
// four samples a pixel so that hard edges come out smooth.
template <class F>
void paint(SDL_Surface* s, int left, int top, int size, F alphaAt) {
    constexpr int n = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    sum += alphaAt((x + (i + 0.5) / n) / size * 2 - 1, (y + (j + 0.5) / n) / size * 2 - 1);
            plot(s, left + x, top + y, sum / (n * n));
        }
}

inline double softDot(double u, double v) {
    const double r = std::hypot(u, v);
    return r >= 1 ? 0 : std::pow(1 - r, 1.6);
}

// A five-pointed star (radius 1 at its tips, 0.42 in its notches) over a faint glow.
inline double star(double u, double v) {
    const double r = std::hypot(u, v);
    const double pi = 3.14159265358979323846;
    const double a = std::atan2(u, -v);
    const double sector = std::fmod(a + 2 * pi + pi / 5, 2 * pi / 5) - pi / 5;  // -36..36 degrees from a tip
    const double edge = 0.42 + (0.95 - 0.42) * (1 - std::fabs(sector) / (pi / 5));
    const double body = r < edge ? 1.0 : 0.0;
    const double glow = r >= 1 ? 0 : 0.35 * std::pow(1 - r, 2);
    return std::max(body, glow);
}

inline double ring(double u, double v) {
    const double r = std::hypot(u, v);
    const double d = std::fabs(r - 0.86) / 0.1;
    return d >= 1 ? 0 : std::pow(1 - d * d, 1.5);
}

} // namespace detail

// The sheet in one row: dot, small dot, star, ring (white: particles tint it).
inline std::shared_ptr<engine::ImageSheet> makeParticleSheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32 + 16 + 32 + kRingSize, kRingSize, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    detail::paint(s, 0, 0, 32, detail::softDot);
    detail::paint(s, 32, 0, 16, detail::softDot);
    detail::paint(s, 48, 0, 32, detail::star);
    detail::paint(s, 80, 0, kRingSize, detail::ring);
    engine::SheetOptions opts;
    opts.frames = {{0, 0, 32, 32}, {32, 0, 16, 16}, {48, 0, 32, 32}, {80, 0, kRingSize, kRingSize}};
    auto tex = engine::graphics::textureFromSurface(s);
    SDL_FreeSurface(s);
    return engine::graphics::newImageSheet(tex, std::move(opts));
}

// The catcher's shimmer: two additive star types on a ring around (x, y), a
// repeating emitter "E1" turned by the caller, and the field "A1" that holds
// the stars in. ringScale is the ring image's scale, catcherHeight its size.
inline void buildPortal(engine::particles::ParticleKit& kit, double x, double y, double ringScale,
                        double catcherHeight) {
    using namespace engine::particles;
    struct Variant {
        const char* name;
        double scaleDivisor;
        engine::Color colorChange;
    };
    const Variant variants[] = {{"PORTAL", 1.8, {-255, -150, 0, 0}}, {"PORTAL2", 2, {0, 0, 0, 0}}};
    for (const Variant& v : variants) {
        ParticleTypeDef d;
        d.frames = {kStar, kDot};
        d.velocityStart = 20;
        d.velocityVariation = 40;
        d.useEmitterRotation = true;
        d.alphaStart = 0;
        d.fadeInSpeed = 1;
        d.scaleStart = ringScale / v.scaleDivisor;
        d.scaleVariation = 0.4;
        d.emissionShape = kShapeRing;
        d.emissionRadius = catcherHeight / 3.4;
        d.killOutsideScreen = true;
        d.lifeTime = 1400;
        d.colorChange = v.colorChange;
        d.blend = engine::BlendMode::Add;
        kit.createParticleType(v.name, d);
    }
    kit.createEmitter("E1", x, y, 0, false, true);
    kit.attach("E1", "PORTAL", 3, 3000, 0);
    kit.attach("E1", "PORTAL2", 3, 3000, 0);
    kit.createField("A1", "attract", x, y, 0.75, catcherHeight / 1.85, false);
}

// A spent-wisp burst: gold stars flung out on a small ring and a glow that grows
// and shrinks, from the one-shot emitter "BURST".
inline void buildBurst(engine::particles::ParticleKit& kit, double x, double y) {
    using namespace engine::particles;
    ParticleTypeDef star;
    star.frames = {kStar};
    star.velocityStart = 60;
    star.velocityVariation = 30;
    star.directionVariation = 360;
    star.rotationChange = 45;
    star.fadeOutSpeed = 0.5;
    star.fadeOutDelay = 300;
    star.scaleStart = 0.35;
    star.scaleVariation = 0.3;
    star.weight = 0.02;
    star.emissionShape = kShapeRing;
    star.emissionRadius = 4;
    star.lifeTime = 1500;
    star.colorStart = {234, 194, 60, 255};
    star.blend = engine::BlendMode::Add;
    kit.createParticleType("BURST_STAR", star);
    ParticleTypeDef glow;
    glow.frames = {kDot};
    glow.scaleStart = 1.2;
    glow.scaleInSpeed = 2;
    glow.scaleMax = 2.2;
    glow.scaleOutSpeed = 0.7;
    glow.scaleOutDelay = 600;
    glow.alphaStart = 0.8;
    glow.fadeOutSpeed = 0.4;
    glow.fadeOutDelay = 200;
    glow.lifeTime = 2000;
    glow.colorStart = {255, 230, 150, 255};
    glow.blend = engine::BlendMode::Add;
    kit.createParticleType("BURST_GLOW", glow);
    kit.createEmitter("BURST", x, y, 0, false, false);
    kit.attach("BURST", "BURST_STAR", 24, 1500, 0);
    kit.attach("BURST", "BURST_GLOW", 1, 2000, 0);
}

} // namespace particlescenes
