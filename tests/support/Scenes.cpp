/*
 * Draws a numbered strip of coloured frames and lays out a crowded scene from it. The layout comes
 * from fixed arithmetic with no randomness, so each build gives the same scene for the same frame
 * count.
 */
#include "support/Scenes.h"

#include <SDL.h>

#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "engine/display/detail/Texture.h"

namespace testsupport {

SDL_Surface* makeStripSurface(int frames, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, frames * w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int n = 1; n <= frames; ++n) {
        const SDL_Rect outer{(n - 1) * w, 0, w, h};
        SDL_FillRect(s, &outer, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        // One pixel in from each side, which leaves the white border. For 8 x 8 frames, frame 2
        // has its border from x = 8 and its fill from x = 9, 6 pixels wide.
        const SDL_Rect inner{(n - 1) * w + 1, 1, w - 2, h - 2};
        // The red value fits a byte up to frame 25 (250); frame 26 would wrap from 260 to 4.
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, static_cast<Uint8>(10 * n), 40, 200, 255));
    }
    return s;
}

std::shared_ptr<engine::ImageSheet> makeStripSheet(int frames, int w, int h) {
    SDL_Surface* s = makeStripSurface(frames, w, h);
    engine::SheetOptions opts;
    for (int n = 1; n <= frames; ++n) opts.frames.push_back({(n - 1) * w, 0, w, h});
    auto tex = engine::graphics::textureFromSurface(s);
    SDL_FreeSurface(s);
    return engine::graphics::newImageSheet(tex, std::move(opts));
}

std::vector<BusyImage> busyImages(int frameCount) {
    std::vector<BusyImage> out;
    // frameCount must not be 0, as it is a divisor. With 4 frames, k = 13 gives frame 2 at (1,
    // 49), rotation 91, alpha 0.8.
    for (int k = 0; k < 300; ++k)
        out.push_back({1 + k % frameCount, double((k * 37) % 480), double((k * 53) % 320), k * 7.0,
                       0.5 + (k % 5) * 0.1});
    return out;
}

std::vector<BusyText> busyTexts() {
    std::vector<BusyText> out;
    for (int k = 0; k < 50; ++k)
        out.push_back({"Score " + engine::numToText(k * 125), double((k * 91) % 420), double((k * 29) % 300), 14, 255,
                       220, 120});
    return out;
}

void buildBusyScene(const std::shared_ptr<engine::ImageSheet>& sheet) {
    using namespace engine;
    for (const BusyImage& b : busyImages(sheet->frameCount())) {
        auto img = display::newImage(sheet, b.frame);
        img->x = b.x;
        img->y = b.y;
        img->rotation = b.rotation;
        img->alpha = b.alpha;
    }
    for (const BusyText& b : busyTexts()) {
        auto t = display::newText(b.text, b.x, b.y, "systemFont", b.size);
        t->setFillColor(b.r, b.g, b.b);
    }
}

} // namespace testsupport
