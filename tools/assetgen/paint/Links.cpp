// Chains and bamboo ropes of N pieces, and the rivet they hang from. The
// frames' heights follow the links' shapes: the first piece is 25 units high
// and every further piece adds 32.
#include <cmath>

#include "../Painter.h"

namespace assetgen {
namespace {

// The pitch is larger than a piece is high, so 7 units stay empty between one piece and the next;
// paintChain bridges them with its edge-on links.
constexpr double kFirst = 25, kPitch = 32;

struct Pieces {
    int n = 1;
    double unit = 1;  // frame pixels per link unit
    double top(int k) const { return k * kPitch * unit; }
    double height() const { return kFirst * unit; }
};

Pieces piecesOf(const Frame& f) {
    Pieces p;
    p.n = std::max(1, f.integer("n", 1));
    // With n held at 1 or more, the divisor is at least 25. A frame 242 high with n 4 gives 242 /
    // 121 = 2 pixels a unit: tops at 0, 64, 128 and 192, each piece 50 high, the last ending on
    // the bottom edge.
    p.unit = f.h / (kFirst + kPitch * (p.n - 1));
    return p;
}

void ring(cairo_t* cr, double cx, double y, double w, double h, Color steel, double lw) {
    roundedRect(cr, cx - w / 2, y, w, h, w / 2);
    stroke(cr, steel.darker(0.55), lw * 1.6);
    roundedRect(cr, cx - w / 2, y, w, h, w / 2);
    stroke(cr, steel, lw);
    roundedRect(cr, cx - w / 2, y, w, h, w / 2);
    cairo_save(cr);
    cairo_rectangle(cr, cx - w / 2 - lw, y, w / 2, h);
    cairo_clip(cr);
    stroke(cr, steel.lighter(0.5), lw * 0.4);
    cairo_restore(cr);
}

void paintChain(cairo_t* cr, const Frame& f) {
    const Pieces p = piecesOf(f);
    const Color steel = Color::hex("#a4aab4");
    const double cx = f.w / 2, lw = std::max(1.0, f.w * 0.14);
    for (int k = 0; k + 1 < p.n; ++k) {  // the edge-on links that join the rings, behind them
        // At one pixel a unit the first link runs from 13.75 to 37.5: it starts inside its own
        // ring (0 to 25) and ends inside the next, which begins at 32. A single piece gets no such
        // link.
        const double y = p.top(k) + p.height() * 0.55;
        roundedRect(cr, cx - f.w * 0.09, y, f.w * 0.18, p.height() * 0.95, f.w * 0.09);
        shape(cr, steel.darker(0.15), steel.darker(0.6), std::max(1.0, lw * 0.4));
    }
    // The wide dark stroke in ring reaches 0.8 lw past its path, so this inset puts the ring's
    // outer edge exactly on the top and bottom of its piece.
    for (int k = 0; k < p.n; ++k)
        ring(cr, cx, p.top(k) + lw * 0.8, f.w * 0.72 - lw, p.height() - lw * 1.6, steel, lw);
}

Outline outlineChain(const Frame& f) {
    const double bw = f.integer("n", 1) == 1 ? f.w * 0.38 : f.w * 0.96;
    Outline o;
    o.add(boxPts((f.w - bw) / 2, 0, bw, f.h));
    return o;
}

void paintBamboo(cairo_t* cr, const Frame& f) {
    const Pieces p = piecesOf(f);
    const Color cane = Color::hex("#b8c24a"), node = Color::hex("#7d8a2a");
    const double x = f.w * 0.18, w = f.w * 0.64, lw = std::max(1.0, f.w * 0.08);
    roundedRect(cr, x, 0.5, w, f.h - 1, w * 0.3);
    fillHorizontal(cr, x, x + w, cane.lighter(0.3), cane.darker(0.25));
    stroke(cr, node.darker(0.4), lw);
    for (int k = 0; k < p.n; ++k) {
        // The cane is one shape for the whole rope; the pieces only place the nodes, one at the
        // middle of each: 12.5, 44.5, 76.5 units and so on.
        const double y = k == 0 ? p.height() * 0.5 : p.top(k) + p.height() * 0.5;
        roundedRect(cr, x - lw * 0.4, y - lw * 0.7, w + lw * 0.8, lw * 1.4, lw * 0.6);
        shape(cr, node, node.darker(0.4), std::max(1.0, lw * 0.4));
    }
}

// An octagonal bolt head 34 x 35 on a 36 x 36 frame.
std::vector<Pt> rivetPts(const Frame& f) {
    const double w = f.w * 34 / 36, h = f.h * 35 / 36;
    // Cutting 0.29 of the side off each corner leaves the eight sides nearly equal.
    return cutBoxPts((f.w - w) / 2, (f.h - h) / 2, w, h, w * 0.29);
}

void paintRivet(cairo_t* cr, const Frame& f) {
    const Color metal = Color::hex("#8e939c");
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.46;
    polygon(cr, rivetPts(f));
    fillRadial(cr, cx, cy, r, metal.lighter(0.5), metal.darker(0.35), -r * 0.3, -r * 0.3);
    stroke(cr, metal.darker(0.6), std::max(1.0, r * 0.1));
    ellipse(cr, cx, cy, r * 0.35, r * 0.35);
    shape(cr, metal.darker(0.2), metal.darker(0.6), std::max(1.0, r * 0.08));
}

// Uses the same points as the picture, so a change of the bolt's shape reaches both.
Outline outlineRivet(const Frame& f) {
    Outline o;
    o.add(rivetPts(f));
    return o;
}

} // namespace

void addLinkPainters(PainterTable& t) {
    t["chain"] = {paintChain, outlineChain};
    t["bamboo_rope"] = {paintBamboo, outlineChain};
    t["rivet"] = {paintRivet, outlineRivet};
}

} // namespace assetgen
