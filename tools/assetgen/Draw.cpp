/*
 * Draws onto a cairo context through one shared current path: a path function replaces it, fills
 * paint it and keep it, and a stroke paints and consumes it. A caller therefore builds a path,
 * fills it, then strokes it; the combined helpers do the last two in that order. Text goes through
 * one placement routine that picks the font, measures, shrinks and centres, using a process-wide
 * face that loadFont sets beforehand. Colours are plain RGBA values from 0 to 1, and random
 * numbers come from a hash of a name, so equal inputs give equal sequences.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The cairo face refers to the FreeType face, which belongs to the library, so all three are kept
// together for as long as text is drawn.
struct Font {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
};

Font& font() {
    static Font f;
    return f;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Sets the font with fixed rendering options so text is the same on every machine.
void useFont(cairo_t* cr, double size) {
    // Without a loaded font the context keeps the face it already has.
    if (font().cairoFace) cairo_set_font_face(cr, font().cairoFace);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let text width scale in proportion to size, which the fitting in placeText
    // relies on.
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
    cairo_set_font_size(cr, size);
}

// Moves to where s starts so that it is centred on (cx, cy) at the fitted size.
void placeText(cairo_t* cr, const std::string& s, double cx, double cy, double size, double maxW) {
    useFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // A maxW of 0 means no limit. Text 200 wide at size 40 with maxW 100 is set again at size 20,
    // then measured again because centring needs the new extents.
    if (maxW > 0 && e.width > maxW) {
        useFont(cr, size * maxW / e.width);
        cairo_text_extents(cr, s.c_str(), &e);
    }
    // Centres the ink box, not the advance. With width 20, height 10 and bearings (1, -10), centre
    // (50, 50) gives origin (39, 55), so the ink spans 40 to 60 across and 45 to 55 down.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
}

} // namespace

// The '#' is optional and six digits leave alpha at 1. Three-digit shorthand or a bad digit gives
// the default opaque black. "#ff8000" becomes 1, 128/255, 0.
Color Color::hex(std::string_view s) {
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return {};
    double v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        const int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

// t is not clamped: 0 gives this colour, 1 gives o, and values outside that range extrapolate.
// Alpha is blended too, so lighter and darker pass their own alpha to keep it unchanged.
Color Color::mix(Color o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rng Rng::of(std::string_view name, std::uint64_t salt) {
    std::uint64_t h = 1469598103934665603ull ^ salt;  // FNV-1a
    // The cast makes bytes above 127 hash the same whether char is signed or not.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return Rng(h);
}

// The state only moves by a fixed step and the mixing works on a copy. Changing any constant or
// shift changes every number drawn afterwards.
std::uint64_t Rng::next() {  // splitmix64
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: a 100 by 20 box with r 30 uses 10 and becomes a
    // pill. Negative radii give square corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    cairo_new_path(cr);
    // Each arc is joined to the one before by a straight line that cairo adds, so the corners must
    // stay in this clockwise order.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    // Leaves an empty path, so a following fill paints nothing; scaling by zero would put the
    // context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path survives the restore, while the scale does not, so a later stroke has even width
    // all round.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
        else cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

std::vector<Pt> regular(double cx, double cy, double r, int n, double turn) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        // Starting at -kPi / 2 puts the first vertex at the top with y down; n = 4 and no turn
        // gives top, right, bottom, left.
        const double a = -kPi / 2 + turn + 2 * kPi * i / n;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

std::vector<Pt> starPoints(double cx, double cy, double rOuter, double rInner, int points, double turn) {
    std::vector<Pt> pts;
    // Outer and inner vertices alternate at half steps: 5 points make 10 vertices, 36 degrees
    // apart, beginning with an outer one.
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + turn + kPi * i / points;
        const double r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

void star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double turn) {
    polygon(cr, starPoints(cx, cy, rOuter, rInner, points, turn));
}

void fill(cairo_t* cr, Color c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only drops ours.
    cairo_pattern_destroy(p);
}

void fillHorizontal(cairo_t* cr, double x0, double x1, Color left, Color right) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, left.a);
    cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, right.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer, double fx, double fy) {
    // (fx, fy) shifts the bright spot away from the centre while the outer circle stays put.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + fx, cy + fy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void stroke(cairo_t* cr, Color c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void shape(cairo_t* cr, Color fillColor, Color lineColor, double width) {
    // Filling first lets the line cover the shape's edge: a width of 4 lies 2 inside and 2
    // outside.
    fill(cr, fillColor);
    stroke(cr, lineColor, width);
}

void shapeVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom, Color lineColor, double width) {
    fillVertical(cr, y0, y1, top, bottom);
    stroke(cr, lineColor, width);
}

void glow(cairo_t* cr, double cx, double cy, double r, Color c) {
    if (r <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // The early stop makes the glow drop quickly and then trail off: alpha 0.8 is down to 0.44 at
    // 35% of r.
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, c.a * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double strength) {
    ellipse(cr, cx - rx * 0.3, cy - ry * 0.45, rx * 0.45, ry * 0.25);
    // The gradient spans exactly the ellipse's height, since 0.45 plus or minus 0.25 gives 0.7 and
    // 0.2. Change both together.
    fillVertical(cr, cy - ry * 0.7, cy - ry * 0.2, Color{1, 1, 1, strength}, Color{1, 1, 1, 0});
    // The fill kept the path, so it is cleared to stay out of the caller's next drawing.
    cairo_new_path(cr);
}

void line(cairo_t* cr, Pt a, Pt b, Color c, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    stroke(cr, c, width);
}

void text(cairo_t* cr, std::string_view s, double cx, double cy, double size, Color c, double maxW) {
    // Cairo needs a terminated string, which a string_view does not promise.
    const std::string str(s);
    cairo_new_path(cr);
    placeText(cr, str, cx, cy, size, maxW);
    setColor(cr, c);
    cairo_show_text(cr, str.c_str());
}

void textPath(cairo_t* cr, std::string_view s, double cx, double cy, double size, double maxW) {
    const std::string str(s);
    cairo_new_path(cr);
    placeText(cr, str, cx, cy, size, maxW);
    cairo_text_path(cr, str.c_str());
}

// Call this before drawing text. After a successful load, later calls return true without reading
// path, so the first font stays in use.
bool loadFont(const std::string& path) {
    Font& f = font();
    if (f.cairoFace) return true;
    if (FT_Init_FreeType(&f.lib) != 0) return false;
    if (FT_New_Face(f.lib, path.c_str(), 0, &f.face) != 0) return false;
    f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.face, 0);
    return cairo_font_face_status(f.cairoFace) == CAIRO_STATUS_SUCCESS;
}

} // namespace assetgen
