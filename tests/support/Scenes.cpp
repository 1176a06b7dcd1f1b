#include "support/Scenes.h"

#include <SDL.h>

#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "engine/display/detail/Texture.h"

namespace testsupport {

std::shared_ptr<engine::ImageSheet> makeStripSheet(int frames, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, frames * w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    engine::SheetOptions opts;
    for (int n = 1; n <= frames; ++n) {
        const SDL_Rect outer{(n - 1) * w, 0, w, h};
        SDL_FillRect(s, &outer, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        const SDL_Rect inner{(n - 1) * w + 1, 1, w - 2, h - 2};
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, static_cast<Uint8>(10 * n), 40, 200, 255));
        opts.frames.push_back({(n - 1) * w, 0, w, h});
    }
    auto tex = engine::graphics::textureFromSurface(s);
    SDL_FreeSurface(s);
    return engine::graphics::newImageSheet(tex, std::move(opts));
}

void buildBusyScene(const std::shared_ptr<engine::ImageSheet>& sheet) {
    using namespace engine;
    for (int k = 0; k < 300; ++k) {
        auto img = display::newImage(sheet, 1 + k % sheet->frameCount());
        img->x = (k * 37) % 480;
        img->y = (k * 53) % 320;
        img->rotation = k * 7;
        img->alpha = 0.5 + (k % 5) * 0.1;
    }
    for (int k = 0; k < 50; ++k) {
        auto t = display::newText("Score " + numToText(k * 125), (k * 91) % 420, (k * 29) % 300, "systemFont", 14);
        t->setFillColor(255, 220, 120);
    }
}

} // namespace testsupport
