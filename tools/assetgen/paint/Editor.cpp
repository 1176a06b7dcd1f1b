// The level editor's keys, panels and markers. A key is a small rounded
// square with its label (what it does) in the middle: dark when off, bright
// when on, so a pair reads as one button lit or not.
#include <algorithm>

#include "../Painter.h"

namespace assetgen {
namespace {

double lw(const Frame& f) { return std::max(1.0, f.u() * 0.06); }

// Labels are written with "_" for a blank (manifest values have none).
std::string labelOf(const Frame& f) {
    std::string s = f.str("label");
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

void paintKey(cairo_t* cr, const Frame& f) {
    const bool on = f.flag("on");
    const Color base = f.color("color", on ? "#f0a030" : "#3a4458");
    const double l = lw(f);
    roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, f.u() * 0.2);
    fillVertical(cr, 0, f.h, base.lighter(0.25), base.darker(0.3));
    stroke(cr, on ? Color::hex("#fff0c0") : Color::hex("#9aa6c0"), l);
    const std::string label = labelOf(f);
    const double size = f.h * f.num("textsize", label.size() <= 2 ? 0.5 : label.size() <= 4 ? 0.32 : 0.24);
    text(cr, label, f.w / 2, f.h / 2, size, on ? Color::hex("#2a1a00") : Color{1, 1, 1, 1}, f.w * 0.86);
}

// A translucent dark slab with a light rim: the bars and pop-out backdrops.
void paintSlab(cairo_t* cr, const Frame& f) {
    const double l = std::max(1.0, f.u() * 0.03);  // a thin rim, the slabs are stretched
    roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, f.u() * 0.12);
    fillVertical(cr, 0, f.h, f.color("color", "#202838"), f.color("color", "#202838").darker(0.3));
    stroke(cr, Color::hex("#8090b0"), l);
}

// The list's front panel: a slab rim around a clear window, so the rows
// scroll behind the rim and show through the window.
void paintBezel(cairo_t* cr, const Frame& f) {
    paintSlab(cr, f);
    const double rim = f.u() * 0.07;
    roundedRect(cr, rim, rim, f.w - 2 * rim, f.h - 2 * rim, f.u() * 0.05);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    stroke(cr, Color::hex("#8090b0"), std::max(1.0, f.u() * 0.015));
}

// A bar's tab: a slab with an arrow pointing the way it opens.
void paintTab(cairo_t* cr, const Frame& f) {
    paintSlab(cr, f);
    const std::string dir = f.str("dir", "right");
    const double cx = f.w / 2, cy = f.h / 2, s = f.u() * 0.28;
    std::vector<Pt> tri;
    if (dir == "right") tri = {{cx - s * 0.6, cy - s}, {cx + s * 0.8, cy}, {cx - s * 0.6, cy + s}};
    else if (dir == "left") tri = {{cx + s * 0.6, cy - s}, {cx - s * 0.8, cy}, {cx + s * 0.6, cy + s}};
    else tri = {{cx - s, cy - s * 0.6}, {cx, cy + s * 0.8}, {cx + s, cy - s * 0.6}};
    polygon(cr, tri);
    fill(cr, Color::hex("#f0f0ff"));
    cairo_new_path(cr);
}

// A padlock in red: a layer locked against picking.
void paintLock(cairo_t* cr, const Frame& f) {
    const double l = lw(f);
    const double bw = f.w * 0.7, bh = f.h * 0.45, bx = (f.w - bw) / 2, by = f.h * 0.45;
    cairo_arc(cr, f.w / 2, by, bw * 0.3, 3.14159265358979, 0);
    stroke(cr, Color::hex("#ff6060"), l * 1.6);
    roundedRect(cr, bx, by, bw, bh, f.u() * 0.08);
    shape(cr, Color::hex("#e02828"), Color::hex("#600000"), l);
}

// The layer marker: a bright arrow pointing right at a row.
void paintMarker(cairo_t* cr, const Frame& f) {
    polygon(cr, {{f.w * 0.1, f.h * 0.15}, {f.w * 0.9, f.h * 0.5}, {f.w * 0.1, f.h * 0.85}});
    shape(cr, f.color("color", "#60ff90"), Color::hex("#103018"), lw(f));
}

// A round badge (link buttons A and B, lock toggles).
void paintBadge(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#4a80d0");
    ellipse(cr, f.w / 2, f.h / 2, f.u() * 0.44, f.u() * 0.44);
    fillRadial(cr, f.w / 2, f.h / 2, f.u() * 0.44, c.lighter(0.35), c.darker(0.3));
    stroke(cr, c.lighter(0.5), lw(f));
}

} // namespace

void addEditorPainters(PainterTable& t) {
    t["edit_key"] = {paintKey, nullptr};
    t["edit_slab"] = {paintSlab, nullptr};
    t["edit_bezel"] = {paintBezel, nullptr};
    t["edit_tab"] = {paintTab, nullptr};
    t["edit_lock"] = {paintLock, nullptr};
    t["edit_marker"] = {paintMarker, nullptr};
    t["edit_badge"] = {paintBadge, nullptr};
}

} // namespace assetgen
