/*
 * Renders a finished texture with its frames marked, so that the packing and the traced outlines
 * can be judged by eye. writeContactSheet lays the texture over a checkerboard, then goes through
 * the frames in order, drawing the green outline, the frame rectangle and last the name tag.
 * Positions come in texture pixels and are multiplied by the display scale k.
 */
#include "Review.h"

#include <algorithm>

#include "Draw.h"
#include "ImageIO.h"

namespace assetgen {
namespace {

void checkerboard(cairo_t* cr, int w, int h, int cell) {
    cairo_set_source_rgb(cr, 0.42, 0.42, 0.45);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.58);
    for (int y = 0; y < h; y += cell)
        for (int x = (y / cell) % 2 * cell; x < w; x += 2 * cell) cairo_rectangle(cr, x, y, cell, cell);
    cairo_fill(cr);
}

Color hue(std::size_t i) {
    static const Color palette[] = {Color::hex("#ff4d4d"), Color::hex("#ffd24d"), Color::hex("#4dff88"),
                                    Color::hex("#4dd2ff"), Color::hex("#c44dff"), Color::hex("#ff8c1a")};
    return palette[i % 6];
}

void label(cairo_t* cr, const ReviewFrame& f, double k, Color c) {
    // A frame 45 wide shown at k = 2 gives size 90 / 9 = 10; a ten-letter name then gets a backing
    // 10 * 0.62 * 10 + 4 = 66 wide.
    const double size = std::clamp(f.w * k / 9.0, 8.0, 12.0);
    const double tw = std::max(f.w * k, 40.0);
    cairo_rectangle(cr, f.x * k, f.y * k, std::min(tw, size * 0.62 * static_cast<double>(f.name.size()) + 4), size + 3);
    setColor(cr, Color{0, 0, 0, 0.65});
    cairo_fill(cr);
    text(cr, f.name, f.x * k + std::min(tw, size * 0.62 * static_cast<double>(f.name.size()) + 4) / 2,
         f.y * k + (size + 3) / 2, size, c, tw - 2);
}

} // namespace

bool writeContactSheet(const std::string& path, cairo_surface_t* texture, const std::vector<ReviewFrame>& frames) {
    const int tw = cairo_image_surface_get_width(texture), th = cairo_image_surface_get_height(texture);
    const double k = std::max(tw, th) <= 512 ? 2 : 1;  // small textures are shown twice as large
    const int w = static_cast<int>(tw * k), h = static_cast<int>(th * k);
    cairo_surface_t* out = newSurface(w, h);
    cairo_t* cr = cairo_create(out);
    checkerboard(cr, w, h, 16);
    scoped(cr, [&] {
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, texture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
    });
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const ReviewFrame& f = frames[i];
        if (!f.outline.empty()) {
            scoped(cr, [&] {
                cairo_scale(cr, k, k);
                cairo_translate(cr, f.x, f.y);
                outlinePath(cr, f.outline);
                // The scale also applies to the pen, so 1 / k keeps the line one sheet pixel wide.
                cairo_set_line_width(cr, 1 / k);
                cairo_set_source_rgb(cr, 0, 1, 0);
                cairo_stroke(cr);
            });
        }
        // The half-pixel inset puts the one-pixel line on whole pixels inside the frame: x = 10, w
        // = 20 at k = 1 runs from 10.5 to 29.5.
        cairo_rectangle(cr, f.x * k + 0.5, f.y * k + 0.5, f.w * k - 1, f.h * k - 1);
        cairo_set_line_width(cr, 1);
        setColor(cr, hue(i));
        cairo_stroke(cr);
        label(cr, f, k, hue(i));
    }
    cairo_destroy(cr);
    const bool ok = writePng(out, path);
    cairo_surface_destroy(out);
    return ok;
}

} // namespace assetgen
