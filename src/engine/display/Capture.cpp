/*
 * Draws on demand, reads the pixels back, and either writes them as a PNG or turns them into a
 * texture for a new image. In each function the drawing comes before the read.
 */
#include "engine/display/Capture.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/detail/Renderer.h"
#include "engine/display/detail/Texture.h"

namespace engine::display {
namespace {

// Takes over s and frees it whether or not the write works. A null surface returns false without a
// log line.
bool writePng(SDL_Surface* s, const std::string& path) {
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) log("Unable to save image: " + path);
    return ok;
}

} // namespace

bool saveScreen(const std::string& path) {
    Engine& e = Engine::current();
    e.render();
    return writePng(e.renderer().readPixels(), path);
}

bool save(const DisplayObject& obj, const std::string& path) {
    Engine& e = Engine::current();
    e.renderer().drawTree(obj, e.viewport(), obj.alpha * e.stage().alpha, true);
    const Bounds px = e.viewport().contentToPixels().map(obj.contentBounds());
    if (px.empty()) return false;
    // Rounds outwards to keep partly covered edge pixels, then clips to the output: 10.4..20.2
    // becomes 10..21, 11 pixels wide.
    const int x0 = std::max(0, static_cast<int>(std::floor(px.xMin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(px.yMin)));
    const int x1 = std::min(e.renderer().outputWidth(), static_cast<int>(std::ceil(px.xMax)));
    const int y1 = std::min(e.renderer().outputHeight(), static_cast<int>(std::ceil(px.yMax)));
    // Bounds wholly outside the output leave no pixels to write.
    if (x1 <= x0 || y1 <= y0) return false;
    return writePng(e.renderer().readPixels(SDL_Rect{x0, y0, x1 - x0, y1 - y0}), path);
}

ObjRef<Image> captureScreen() {
    Engine& e = Engine::current();
    e.render();
    SDL_Surface* s = e.renderer().readPixels();
    if (!s) return {};
    auto tex = graphics::textureFromSurface(s);
    // Freed before tex is checked, so the failure return does not leak the surface.
    SDL_FreeSurface(s);
    if (!tex) return {};
    const Viewport& vp = e.viewport();
    // Added to the stage after the pixels were read, so the picture does not contain itself.
    auto img = adopt(std::make_shared<Image>(std::move(tex), vp.viewableWidth(), vp.viewableHeight()), Parent{});
    img->x = vp.screenOriginX() + vp.viewableWidth() / 2;
    img->y = vp.screenOriginY() + vp.viewableHeight() / 2;
    return img;
}

} // namespace engine::display
