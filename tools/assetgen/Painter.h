#pragma once
// Painters draw one frame or loose image from its size and parameters alone,
// so the base and high-resolution variants show the same picture. The cairo
// context's origin is the frame's top-left corner and drawing is clipped to it.
#include <cairo.h>

#include <map>
#include <string>
#include <string_view>

#include "Geometry.h"
#include "Manifest.h"

namespace assetgen {

struct Frame {
    std::string name;
    const Params* params = nullptr;
    int index = 0, count = 1;  // position within its range
    double w = 0, h = 0;       // pixels

    double u() const { return w < h ? w : h; }  // the shorter side, the unit of line widths
    std::string str(std::string_view key, std::string_view fallback = "") const { return params->str(key, fallback); }
    double num(std::string_view key, double fallback = 0) const { return params->num(key, fallback); }
    int integer(std::string_view key, int fallback = 0) const { return params->integer(key, fallback); }
    Color color(std::string_view key, std::string_view fallback) const {
        return Color::hex(params->str(key, fallback));
    }
    bool flag(std::string_view key) const { return params->flag(key); }
};

using PaintFn = void (*)(cairo_t*, const Frame&);
using OutlineFn = Outline (*)(const Frame&);

struct Painter {
    PaintFn paint = nullptr;
    OutlineFn outline = nullptr;  // the solid parts, for art that gets a physics body
};

using PainterTable = std::map<std::string, Painter, std::less<>>;

// Draws another painter's picture into the box (x, y, w, h): pictures made of
// other pictures (tutorial panels, cut scenes) reuse the same painters.
void paintInto(cairo_t* cr, std::string_view painter, const Params& params, double x, double y, double w, double h,
               int index = 0, int count = 1);

// Every painter by name.
const PainterTable& painters();
const Painter* findPainter(std::string_view name);

// Each painter family registers itself here.
void addCreaturePainters(PainterTable& t);
void addSceneryPainters(PainterTable& t);
void addGameplayPainters(PainterTable& t);
void addLinkPainters(PainterTable& t);
void addEffectPainters(PainterTable& t);
void addInterfacePainters(PainterTable& t);
void addPicturePainters(PainterTable& t);
void addEditorPainters(PainterTable& t);

} // namespace assetgen
