/*
 * Surfaces and text go to disk in two steps: the content is written to a ".part" file next to the
 * target, then renamed to the final name. The rename is reached only once the content was written
 * without error. JPEG takes a detour through an opaque copy, which SDL then encodes.
 */
#include "ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

namespace assetgen {
namespace {

std::string tempBeside(const std::string& path) { return path + ".part"; }

bool commit(const std::string& temp, const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

} // namespace

cairo_surface_t* newSurface(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h); }

bool writePng(cairo_surface_t* surface, const std::string& path) {
    const std::string temp = tempBeside(path);
    if (cairo_surface_write_to_png(surface, temp.c_str()) != CAIRO_STATUS_SUCCESS) return false;
    return commit(temp, path);
}

bool writeJpg(cairo_surface_t* surface, const std::string& path, int quality) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // JPEG has no alpha channel. Painting over opaque black leaves every pixel at full alpha,
    // where Cairo's premultiplied colours equal plain ones.
    cairo_surface_t* flat = newSurface(w, h);
    cairo_t* cr = cairo_create(flat);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(flat);
    // Cairo's ARGB32 is a native-endian 32-bit word, which is SDL's ARGB8888.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(flat), w, h, 32,
                                                        cairo_image_surface_get_stride(flat), SDL_PIXELFORMAT_ARGB8888);
    const std::string temp = tempBeside(path);
    const bool ok = s && IMG_SaveJPG(s, temp.c_str(), quality) == 0;
    // SDL's surface borrows flat's pixels without copying them, so it must go before flat is
    // destroyed.
    SDL_FreeSurface(s);
    cairo_surface_destroy(flat);
    return ok && commit(temp, path);
}

bool writeText(const std::string& path, std::string_view text) {
    const std::string temp = tempBeside(path);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) return false;
    }
    return commit(temp, path);
}

} // namespace assetgen
