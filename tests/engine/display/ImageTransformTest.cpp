// Images on the software renderer: every part of the picture lands where the
// image's rotation and (mirroring) scale put it, tinted or not.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/display/Display.h"
#include "engine/display/detail/Texture.h"
#include "engine/harness/TestApp.h"

using namespace engine;

namespace {

// Four 8 x 8 quadrants, told apart by their colours.
constexpr SDL_Color kQuadrants[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
constexpr double kQuadrantX[4] = {-1, 1, 1, -1}, kQuadrantY[4] = {-1, -1, 1, 1};  // TL, TR, BR, BL

std::shared_ptr<ImageSheet> quadrantSheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int q = 0; q < 4; ++q) {
        const SDL_Rect r{kQuadrantX[q] < 0 ? 0 : 8, kQuadrantY[q] < 0 ? 0 : 8, 8, 8};
        const SDL_Color c = kQuadrants[q];
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
    auto tex = graphics::textureFromSurface(s);
    SDL_FreeSurface(s);
    SheetOptions opts;
    opts.frames.push_back({0, 0, 16, 16});
    return graphics::newImageSheet(tex, std::move(opts));
}

bool near(Rgba p, SDL_Color c, int tol = 40) {
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
}

struct Placement {
    const char* name;
    double rotation, xScale, yScale;
    bool tinted;  // by (255, 255, 254): the colours stay, the tint is drawn
};

} // namespace

TEST(ImageTransform, EveryQuadrantLandsWhereTheTransformPutsIt) {
    const Placement cases[] = {
        {"plain", 0, 1, 1, false},           {"quarter turn", 90, 1, 1, false},
        {"odd angle", 37, 1, 1, false},      {"half turn", 180, 1, 1, false},
        {"mirrored", 0, -1, 1, false},       {"flipped", 0, 1, -1, false},
        {"mirrored and turned", 120, -1, 1, false}, {"both mirrored", 30, -1, -1, false},
        {"stretched", 20, 2, 0.5, false},    {"tinted and mirrored", 120, -1, 1, true},
    };
    TestApp app({.windowWidth = 480, .windowHeight = 320});
    const auto sheet = quadrantSheet();
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = display::newImageRect(sheet, 1, 64, 64);
        img->x = 240;
        img->y = 160;
        img->rotation = c.rotation;
        img->xScale = c.xScale;
        img->yScale = c.yScale;
        if (c.tinted) img->setFillColor(255, 255, 254);
        const double a = c.rotation * M_PI / 180;
        for (int q = 0; q < 4; ++q) {
            // The quadrant's centre: scaled, then turned clockwise on screen.
            const double lx = 16 * kQuadrantX[q] * c.xScale, ly = 16 * kQuadrantY[q] * c.yScale;
            const int px = static_cast<int>(std::lround(240 + lx * std::cos(a) - ly * std::sin(a)));
            const int py = static_cast<int>(std::lround(160 + lx * std::sin(a) + ly * std::cos(a)));
            const Rgba p = unpack(app.pixel(px, py));
            EXPECT_TRUE(near(p, kQuadrants[q])) << "quadrant " << q << " at " << px << "," << py << ": " << p.r << " "
                                                << p.g << " " << p.b;
        }
        img->removeSelf();
    }
}
