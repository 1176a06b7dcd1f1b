/*
 * One manifest image becomes a finished file: its painter is looked up by name, draws on a fresh
 * transparent surface, and the result is saved by extension and again as a PNG for review. Name
 * and extension are checked before the surface exists, so those early returns have nothing to
 * release. The caller must pass a non-null error.
 */
#include "LooseImages.h"

#include <filesystem>

#include "ImageIO.h"
#include "Painter.h"

namespace assetgen {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

bool buildImage(const ImageItem& image, const std::string& resourceDir, const std::string& reviewDir, std::string* error) {
    const Painter* painter = findPainter(image.painter);
    if (!painter) {
        *error = "line " + std::to_string(image.line) + ": no painter \"" + image.painter + "\"";
        return false;
    }
    const bool jpg = endsWith(image.file, ".jpg");
    if (!jpg && !endsWith(image.file, ".png")) {
        *error = image.file + ": loose images are .png or .jpg";
        return false;
    }
    cairo_surface_t* surface = newSurface(image.size.w, image.size.h);
    cairo_t* cr = cairo_create(surface);
    Frame f;
    // Both accepted extensions are four characters long, so "portal.jpg" becomes "portal".
    f.name = image.file.substr(0, image.file.size() - 4);
    f.params = &image.params;
    f.w = image.size.w;
    f.h = image.size.h;
    painter->paint(cr, f);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const std::string path = resourceDir + "/" + image.file;
    std::error_code ec;
    std::filesystem::create_directories(reviewDir + "/images", ec);
    // The review copy is tried only after the real file succeeded, and both must succeed. A
    // quality that is missing or unreadable counts as 90.
    const bool ok = (jpg ? writeJpg(surface, path, image.params.integer("quality", 90)) : writePng(surface, path)) &&
                    writePng(surface, reviewDir + "/images/" + f.name + ".png");
    cairo_surface_destroy(surface);
    if (!ok) *error = image.file + ": could not write it";
    return ok;
}

} // namespace assetgen
