#pragma once
// Small drawing vocabulary over cairo shared by every painter: colours,
// paths, gradient fills, soft glows, outlined shapes and text in our one font.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // "#rrggbb" or "#rrggbbaa"; black when malformed.
    static Color hex(std::string_view s);
    Color mix(Color o, double t) const;
    Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Color darker(double t) const { return mix({0, 0, 0, a}, t); }
    Color alpha(double na) const { return {r, g, b, na}; }
};

// A deterministic random source (the same numbers on every machine).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    static Rng of(std::string_view name, std::uint64_t salt = 0);
    std::uint64_t next();
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t s_;
};

void setColor(cairo_t* cr, Color c);

// Paths (the current path is replaced).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const std::vector<Pt>& pts);
void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double turn = 0);
std::vector<Pt> regular(double cx, double cy, double r, int n, double turn = 0);
std::vector<Pt> starPoints(double cx, double cy, double rOuter, double rInner, int points, double turn = 0);

// Fills (keep the path) and strokes (clear it).
void fill(cairo_t* cr, Color c);
void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom);
void fillHorizontal(cairo_t* cr, double x0, double x1, Color left, Color right);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer, double fx = 0, double fy = 0);
void stroke(cairo_t* cr, Color c, double width);
// Fill then outline in one go, the usual cartoon look.
void shape(cairo_t* cr, Color fillColor, Color line, double width);
void shapeVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom, Color line, double width);

// A soft round glow fading to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Color c);
// A white highlight arc on the upper left of a round body.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double strength = 0.6);
void line(cairo_t* cr, Pt a, Pt b, Color c, double width);

// Text in the game's bold font, centred on (cx, cy), scaled down to fit maxW when given.
void text(cairo_t* cr, std::string_view s, double cx, double cy, double size, Color c, double maxW = 0);
// The same as a path, for outlined lettering.
void textPath(cairo_t* cr, std::string_view s, double cx, double cy, double size, double maxW = 0);
// Loads the font file all text is set in; false when it cannot be read.
bool loadFont(const std::string& path);

// Saves and restores the cairo state around f.
template <class F>
void scoped(cairo_t* cr, F&& f) {
    cairo_save(cr);
    f();
    cairo_restore(cr);
}

} // namespace assetgen
