// The episode-1 playing pieces: planks, posts, bamboo, glass, spikes, stones,
// gears and spinners, bouncers and cannon mounts. The solid ones are built
// from an outline recipe first and drawn from it.
#include <cmath>

#include "../Painter.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The default strings in paintPlank and paintPost repeat this hex value, and paintStone repeats
// kStone's, so a new shade here leaves those defaults behind unless they change too.
const Color kWood = Color::hex("#c48a48");
const Color kDarkWood = Color::hex("#7a4a26");
const Color kRope = Color::hex("#d8c08a");
const Color kBamboo = Color::hex("#b9c44c");
const Color kStone = Color::hex("#8d8b86");
const Color kMetal = Color::hex("#a9aeb8");

// A tenth of u(), but at least 1 so that outlines on tiny frames still show.
double lineWidth(const Frame& f) { return std::max(1.0, f.u() * 0.1); }
// Adds a cap of 2% of the longer side, so chunky pieces don't get heavy edges. With u() at 40, a
// 300 by 40 frame gives min(4, 6) = 4, while a 60 by 40 one gives min(4, 1.2) = 1.2.
double thinLine(const Frame& f) { return std::max(1.0, std::min(f.u() * 0.1, std::max(f.w, f.h) * 0.02)); }

// A wooden board with grain running along its longer side.
void board(cairo_t* cr, double x, double y, double w, double h, Color c, double lw, std::uint64_t seed) {
    roundedRect(cr, x, y, w, h, std::min(w, h) * 0.2);
    // The shading runs across the short side, at right angles to the grain. A square board counts
    // as horizontal here and in the grain loop below, so the two tests have to stay alike.
    if (w >= h) fillVertical(cr, y, y + h, c.lighter(0.2), c.darker(0.15));
    else fillHorizontal(cr, x, x + w, c.lighter(0.2), c.darker(0.15));
    // The clip keeps the grain inside the rounded corners. It is taken from the path the fill
    // leaves behind, and must be undone before the border is stroked, or the outer half of that
    // border would be cut away.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The grain depends on the caller's seed, which is why boards within one piece are given
    // different numbers.
    Rng rng(seed);
    // One grain line for every 2.5 line widths of the short side, and at least one. A board 40
    // across with lw 4 gets 40 / 10 = 4 lines.
    const int lines = std::max(1, static_cast<int>(std::min(w, h) / (lw * 2.5)));
    for (int i = 0; i < lines; ++i) {
        // Each line stays in the middle part of its own slot, so neighbours can't cross or merge.
        // With 4 lines the first falls between 0.075 and 0.175 of the width, the second between
        // 0.325 and 0.425.
        const double t = (i + rng.range(0.3, 0.7)) / lines;
        if (w >= h) line(cr, {x + rng.range(0, w * 0.2), y + h * t}, {x + w - rng.range(0, w * 0.2), y + h * t},
                         c.darker(0.3).alpha(0.5), std::max(0.6, lw * 0.35));
        else line(cr, {x + w * t, y + rng.range(0, h * 0.2)}, {x + w * t, y + h - rng.range(0, h * 0.2)},
                  c.darker(0.3).alpha(0.5), std::max(0.6, lw * 0.35));
    }
    cairo_restore(cr);
    // The grain lines have replaced the board's path, so it is laid again for the border.
    roundedRect(cr, x, y, w, h, std::min(w, h) * 0.2);
    stroke(cr, c.darker(0.6), lw);
}

void rope(cairo_t* cr, double cx, double y, double w, double h, double lw) {
    roundedRect(cr, cx - w / 2, y, w, h, w * 0.3);
    shape(cr, kRope, kRope.darker(0.5), std::max(0.8, lw * 0.6));
    // Two strands at one and two thirds of the width, each leaning right by a fifth. The second
    // ends at 0.667 + 0.2 = 0.867 of the width, still on the rope.
    for (int i = 1; i < 3; ++i)
        line(cr, {cx - w / 2 + w * i / 3, y}, {cx - w / 2 + w * i / 3 + w * 0.2, y + h}, kRope.darker(0.35),
             std::max(0.6, lw * 0.4));
}

// ---- Planks ----

struct Rect4 {
    // x and y are the top left corner, with y growing downwards.
    double x, y, w, h;
};

// A plank laid over legs (style "supports"), or a plain beam.
std::vector<Rect4> plankParts(const Frame& f) {
    // Both the outline and the painter take their rectangles from here, so a change moves them
    // together. The first element must stay the walking board, because paintPlank hangs seams,
    // ropes and end caps on parts[0].
    const std::string style = f.str("style", "plain");
    const double w = f.w, h = f.h;
    if (style != "supports") return {{0.5, 0.5, w - 1, h - 1}};
    const double top = h * f.num("top", 0.32);
    const double legW = w * 0.14, inset = w * f.num("inset", 0.12);
    // The legs start 1 above `top` while the board reaches 0.5 below it, so they overlap and no
    // gap shows. With h = 100 and the default 0.32, the board ends at 32.5 and the legs run from
    // 31 to 99.5.
    return {{0.5, 0.5, w - 1, top},
            {inset, top - 1, legW, h - top + 0.5},
            {w - inset - legW, top - 1, legW, h - top + 0.5}};
}

Outline outlinePlank(const Frame& f) {
    Outline o;
    for (const Rect4& r : plankParts(f)) o.add(boxPts(r.x, r.y, r.w, r.h));
    return o;
}

void paintPlank(cairo_t* cr, const Frame& f) {
    const auto parts = plankParts(f);
    const double lw = thinLine(f);
    const Color c = f.color("color", "#c48a48");
    // Counting down draws the legs first and the top board over their ends. The
    // test-then-decrement form is needed because the index is unsigned and `i >= 0` would always
    // hold.
    for (std::size_t i = parts.size(); i-- > 0;)
        board(cr, parts[i].x, parts[i].y, parts[i].w, parts[i].h, i == 0 ? c : c.darker(0.15), lw, 11 + i);
    const Rect4& top = parts[0];
    // The count is of segments, not seams: 4 gives seams at a quarter, a half and three quarters,
    // while 0 or 1 gives none and never reaches the division.
    const int segs = f.integer("segs", 0);
    for (int s = 1; s < segs; ++s) {
        const double x = top.x + top.w * s / segs;
        line(cr, {x, top.y + lw}, {x, top.y + top.h - lw}, c.darker(0.6), lw);
    }
    const int ropes = f.integer("ropes", 0);
    for (int r = 0; r < ropes; ++r) {
        // Dividing by ropes + 1 keeps the ropes off the ends: two ropes sit at one third and two
        // thirds.
        const double x = top.x + top.w * (r + 1) / (ropes + 1);
        // Starting 0.5 above the board and being 1 taller than it makes the rope stick out past
        // both edges, as if wrapped round.
        rope(cr, x, top.y - 0.5, std::max(3.0, top.h * 0.6), top.h + 1, lw);
    }
    // The caps come last so that they cover any seam or rope near the ends.
    if (f.flag("ends")) {
        board(cr, 0.5, 0.5, top.h * 0.8, top.h, kDarkWood, lw, 3);
        board(cr, top.w - top.h * 0.8, 0.5, top.h * 0.8, top.h, kDarkWood, lw, 4);
    }
}

void paintPost(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#c48a48");
    const double lw = thinLine(f);
    board(cr, 0.5, 0.5, f.w - 1, f.h - 1, c, lw, 21);
    // Same segment and rope rules as paintPlank, but counted down the height, so the seams and
    // bands lie across the post.
    const int segs = f.integer("segs", 0);
    for (int s = 1; s < segs; ++s) {
        const double y = f.h * s / segs;
        line(cr, {lw, y}, {f.w - lw, y}, c.darker(0.6), lw);
    }
    const int ropes = f.integer("ropes", 0);
    for (int r = 0; r < ropes; ++r) {
        const double y = f.h * (r + 1) / (ropes + 1);
        // The band is centred on y: it starts 0.35 widths above and is 0.7 widths tall. It spans
        // the full frame width, a little more than the board, so it reads as wrapped round.
        roundedRect(cr, 0, y - f.w * 0.35, f.w, f.w * 0.7, f.w * 0.2);
        shape(cr, kRope, kRope.darker(0.5), std::max(0.8, lw * 0.6));
    }
}

Outline outlineBox(const Frame& f) {
    Outline o;
    // Same half-unit inset as the boards in paintPost and paintCrate. For bamboo platforms the box
    // is used whatever their "ends" option says.
    o.add(boxPts(0.5, 0.5, f.w - 1, f.h - 1));
    return o;
}

// ---- Bamboo ----

void bambooPole(cairo_t* cr, double x, double y, double w, double h, int nodes, double lw) {
    roundedRect(cr, x, y, w, h, h * 0.35);
    fillVertical(cr, y, y + h, kBamboo.lighter(0.35), kBamboo.darker(0.3));
    stroke(cr, kBamboo.darker(0.6), lw);
    for (int i = 1; i <= nodes; ++i) {
        // The joints split the pole into nodes + 1 equal lengths, so 3 nodes fall at the quarters.
        const double nx = x + w * i / (nodes + 1);
        line(cr, {nx, y + lw}, {nx, y + h - lw}, kBamboo.darker(0.55), lw * 1.2);
    }
}

void bambooCap(cairo_t* cr, double cx, double cy, double r, double lw) {
    ellipse(cr, cx, cy, r, r);
    shape(cr, kBamboo.lighter(0.3), kBamboo.darker(0.6), lw);
    ellipse(cr, cx, cy, r * 0.55, r * 0.55);
    shape(cr, Color::hex("#e8e2b0"), kBamboo.darker(0.4), std::max(0.6, lw * 0.6));
}

void paintBambooPlat(cairo_t* cr, const Frame& f) {
    const double lw = thinLine(f);
    const std::string ends = f.str("ends", "both");
    // The caps are half the frame height in radius, so the frame must be wider than it is high for
    // any pole to remain between their centres.
    const double capR = f.h * 0.5;
    // With caps, the pole runs from cap centre to cap centre and the discs drawn later hide its
    // ends. A 200 by 40 frame gets a pole from 20 to 180.
    const double x0 = ends == "none" ? 0.5 : capR, x1 = ends == "none" ? f.w - 0.5 : f.w - capR;
    // For "curved" ends the pole shrinks to 55% of the height and rests on the bottom edge,
    // leaving room above for the hoops.
    const double poleH = ends == "curved" ? f.h * 0.55 : f.h - 1;
    bambooPole(cr, x0, f.h - poleH - 0.5, x1 - x0, poleH, f.integer("nodes", 3), lw);
    if (ends == "curved") {
        for (double cx : {capR, f.w - capR}) {
            // Without a fresh path cairo_arc would first draw a line from the current point to the
            // start of the arc.
            cairo_new_path(cr);
            // Angles from pi to 2 pi pass over the top because y grows downwards, so this is the
            // upper half of the circle.
            cairo_arc(cr, cx, f.h * 0.5, capR * 0.8, kPi, 2 * kPi);
            stroke(cr, kBamboo.darker(0.4), f.h * 0.22);
        }
        return;
    }
    if (ends != "none") {
        bambooCap(cr, capR, f.h / 2, capR - 0.5, lw);
        bambooCap(cr, f.w - capR, f.h / 2, capR - 0.5, lw);
    }
}

void paintBambooEnd(cairo_t* cr, const Frame& f) { bambooCap(cr, f.w / 2, f.h / 2, f.u() * 0.46, lineWidth(f)); }

// ---- Glass ----

std::vector<Pt> glassPts(const Frame& f) {
    // Both outlineGlass and paintGlass use these points. An unknown shape name falls through to
    // the rectangle, and "tri90" has its right angle at the bottom left.
    const std::string s = f.str("shape", "rect");
    const double m = 1, w = f.w, h = f.h;
    if (s == "tri90") return {{m, m}, {w - m, h - m}, {m, h - m}};
    if (s == "tri") return {{w / 2, m}, {w - m, h - m}, {m, h - m}};
    return boxPts(m, m, w - 2 * m, h - 2 * m);
}

Outline outlineGlass(const Frame& f) {
    Outline o;
    o.add(glassPts(f));
    return o;
}

void paintGlass(cairo_t* cr, const Frame& f) {
    const auto pts = glassPts(f);
    polygon(cr, pts);
    fillVertical(cr, 0, f.h, Color::hex("#d8f6ff").alpha(0.75), Color::hex("#7fd0ee").alpha(0.55));
    stroke(cr, Color::hex("#e8fbff"), lineWidth(f) * 0.8);
    // The stroke used up the path, so it is laid again as a clip. Without it the glints, placed by
    // fractions of the frame, could run outside the triangular panes.
    polygon(cr, pts);
    cairo_save(cr);
    cairo_clip(cr);
    const double u = f.u();
    line(cr, {f.w * 0.15, f.h * 0.7}, {f.w * 0.15 + u * 0.5, f.h * 0.7 - u * 0.5}, {1, 1, 1, 0.8}, u * 0.08);
    line(cr, {f.w * 0.25, f.h * 0.85}, {f.w * 0.25 + u * 0.35, f.h * 0.85 - u * 0.35}, {1, 1, 1, 0.6}, u * 0.05);
    cairo_restore(cr);
}

// ---- Spikes, rope ends, crates and braces ----

void paintSpike(cairo_t* cr, const Frame& f) {
    const double w = f.w, h = f.h, lw = thinLine(f);
    cairo_new_path(cr);
    if (f.flag("curved")) {
        // Up the left side to the tip near the top right corner, then back down a second curve to
        // the base. outlineSpike uses the same three corners, so move them in both.
        cairo_move_to(cr, w * 0.1, h);
        cairo_curve_to(cr, w * 0.15, h * 0.45, w * 0.5, h * 0.15, w * 0.95, 0.5);
        cairo_curve_to(cr, w * 0.7, h * 0.3, w * 0.7, h * 0.7, w * 0.9, h);
    } else {
        cairo_move_to(cr, 0.5, h);
        cairo_line_to(cr, w / 2, 0.5);
        cairo_line_to(cr, w - 0.5, h);
    }
    cairo_close_path(cr);
    fillHorizontal(cr, 0, w, kMetal.lighter(0.5), kMetal.darker(0.35));
    stroke(cr, kMetal.darker(0.65), lw);
}

Outline outlineSpike(const Frame& f) {
    Outline o;
    // The curved spike is reduced to a triangle through its corners. The painted left side bulges
    // beyond this triangle and the painted right side bows inside it.
    if (f.flag("curved")) o.add({{f.w * 0.1, f.h}, {f.w * 0.95, 0.5}, {f.w * 0.9, f.h}});
    else o.add({{0.5, f.h}, {f.w / 2, 0.5}, {f.w - 0.5, f.h}});
    return o;
}

void paintRopeEnd(cairo_t* cr, const Frame& f) {
    const double lw = std::max(1.0, f.u() * 0.08);
    const int style = f.integer("style", 1);
    if (style == 4) {  // a wrap seen from the side
        roundedRect(cr, 0.5, 0.5, f.w - 1, f.h - 1, f.h * 0.4);
        shape(cr, kRope, kRope.darker(0.5), lw);
        for (int i = 1; i < 4; ++i) line(cr, {f.w * i / 4, 1}, {f.w * i / 4 + f.h * 0.3, f.h - 1}, kRope.darker(0.4), lw);
        return;
    }
    if (style == 5) {  // a coil seen end on
        for (int i = 0; i < 3; ++i) {
            // Radii are 0.46, 0.32 and 0.18 of u() with a stroke of 0.12, so neighbouring turns
            // are 0.02 apart: the outer ends at 0.40 and the next begins at 0.38.
            ellipse(cr, f.w / 2, f.h / 2, f.u() * (0.46 - 0.14 * i), f.u() * (0.46 - 0.14 * i));
            stroke(cr, i % 2 ? kRope : kRope.darker(0.3), f.u() * 0.12);
        }
        return;
    }
    // A knot with a frayed tail hanging down.
    ellipse(cr, f.w / 2, f.h * 0.25, f.w * 0.42, f.h * 0.2);
    shape(cr, kRope, kRope.darker(0.5), lw);
    for (int i = 0; i < 3; ++i) {
        const double x = f.w * (0.35 + 0.15 * i);
        // The outer strands splay by the remainder of the style: 1 spreads them by 0.08 of the
        // width, 2 by twice that, and 3 lets them hang straight. The middle strand has i - 1 = 0
        // and is always straight.
        line(cr, {x, f.h * 0.4}, {x + (i - 1) * f.w * 0.08 * (style % 3), f.h - lw}, kRope.darker(0.2), f.w * 0.16);
    }
}

void paintCrate(cairo_t* cr, const Frame& f) {
    const double lw = thinLine(f), m = f.u() * 0.1;
    board(cr, 0.5, 0.5, f.w - 1, f.h - 1, kWood, lw, 31);
    line(cr, {m, m}, {f.w - m, f.h - m}, kDarkWood, f.u() * 0.1);
    line(cr, {m, f.h - m}, {f.w - m, m}, kDarkWood, f.u() * 0.1);
    // The frame is stroked after the diagonals so that it covers their blunt ends in the corners.
    roundedRect(cr, m * 0.5, m * 0.5, f.w - m, f.h - m, m * 0.5);
    stroke(cr, kDarkWood, f.u() * 0.07);
}

void paintBrace(cairo_t* cr, const Frame& f) {
    // Bar thickness. The end points are inset by half of it, and outlineBrace repeats the same
    // figures, so thickness and ends must be changed in both places.
    const double t = f.u() * 0.2;
    for (int i = 0; i < 2; ++i) {
        const Pt a = i ? Pt{t / 2, f.h - t / 2} : Pt{t / 2, t / 2};
        const Pt b = i ? Pt{f.w - t / 2, t / 2} : Pt{f.w - t / 2, f.h - t / 2};
        polygon(cr, barPts(a, b, t));
        // The second bar is lighter and drawn later, so it appears to lie on top of the first.
        shape(cr, i ? kWood : kWood.darker(0.15), kWood.darker(0.6), thinLine(f));
    }
    ellipse(cr, f.w / 2, f.h / 2, t * 0.35, t * 0.35);
    shape(cr, kMetal, kMetal.darker(0.6), thinLine(f) * 0.6);
}

Outline outlineBrace(const Frame& f) {
    const double t = f.u() * 0.2;
    Outline o;
    o.add(barPts({t / 2, t / 2}, {f.w - t / 2, f.h - t / 2}, t));
    o.add(barPts({t / 2, f.h - t / 2}, {f.w - t / 2, t / 2}, t));
    return o;
}

// ---- Stones and the arch ----

std::vector<Pt> stonePts(const Frame& f) {
    const double w = f.w, h = f.h;
    // Any shape other than "flat" gives the ellipse. The flat stone is a fixed outline in
    // fractions of the frame, so it stretches with it.
    if (f.str("shape", "round") == "flat")
        return {{w * 0.18, h * 0.12}, {w * 0.78, h * 0.04}, {w * 0.98, h * 0.4}, {w * 0.9, h * 0.9},
                {w * 0.5, h * 0.98}, {w * 0.08, h * 0.86}, {w * 0.02, h * 0.42}};
    return ellipsePts(w / 2, h / 2, w * 0.48, h * 0.48);
}

Outline outlineStone(const Frame& f) {
    Outline o;
    o.add(stonePts(f));
    return o;
}

void paintStone(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#8d8b86");
    polygon(cr, stonePts(f));
    fillRadial(cr, f.w / 2, f.h / 2, f.u() * 0.6, c.lighter(0.3), c.darker(0.35), -f.w * 0.15, -f.h * 0.2);
    stroke(cr, c.darker(0.65), lineWidth(f) * 0.5);
    // The path is laid again to clip the cracks. One may start at 0.8 of the width and run 0.2
    // further, which reaches the frame's edge, beyond the stone.
    polygon(cr, stonePts(f));
    cairo_save(cr);
    cairo_clip(cr);
    // Seeded from the frame's name, so the cracks belong to that name and stones under other names
    // get their own.
    Rng rng = Rng::of(f.name);
    for (int i = 0; i < 4; ++i) {
        const Pt a{rng.range(0.2, 0.8) * f.w, rng.range(0.2, 0.8) * f.h};
        line(cr, a, {a.x + rng.range(-0.2, 0.2) * f.w, a.y + rng.range(0.05, 0.2) * f.h}, c.darker(0.45),
             std::max(0.8, f.u() * 0.025));
    }
    cairo_restore(cr);
    gloss(cr, f.w / 2, f.h / 2, f.w * 0.45, f.h * 0.45, 0.25);
}

// The arch as a row of blocks along a half ring, so its shape is convex parts.
Outline outlineArch(const Frame& f) {
    const int blocks = 7;
    // The centre sits on the bottom edge and the radius is the smaller of half the width and the
    // full height, so the half ring always fits. A 200 by 80 frame gives ro = 79.5 and ri about
    // 49.3.
    const double cx = f.w / 2, cy = f.h - 0.5, ro = std::min(f.w / 2, f.h) - 0.5, ri = ro * 0.62;
    Outline o;
    for (int i = 0; i < blocks; ++i) {
        // From pi to 2 pi the blocks go from the left foot over the top to the right foot. Each
        // block ends at the angle where the next begins, so they meet without gaps.
        const double a0 = kPi + kPi * i / blocks, a1 = kPi + kPi * (i + 1) / blocks;
        // Along the outer edge, then back along the inner one. Listing both edges in the same
        // direction would make the block cross itself.
        o.add({{cx + ro * std::cos(a0), cy + ro * std::sin(a0)},
               {cx + ro * std::cos(a1), cy + ro * std::sin(a1)},
               {cx + ri * std::cos(a1), cy + ri * std::sin(a1)},
               {cx + ri * std::cos(a0), cy + ri * std::sin(a0)}});
    }
    return o;
}

void paintArch(cairo_t* cr, const Frame& f) {
    const Outline o = outlineArch(f);
    for (std::size_t i = 0; i < o.polys.size(); ++i) {
        polygon(cr, o.polys[i].pts);
        shape(cr, i % 2 ? kWood : kWood.darker(0.1), kWood.darker(0.6), thinLine(f));
    }
}

// ---- Gears, wheels and spinners ----

void hub(cairo_t* cr, double cx, double cy, double r, double lw) {
    ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx, cy, r, kMetal.lighter(0.4), kMetal.darker(0.3), -r * 0.3, -r * 0.3);
    stroke(cr, kMetal.darker(0.6), lw);
    ellipse(cr, cx, cy, r * 0.4, r * 0.4);
    fill(cr, Color::hex("#3a3034"));
    // Drops the hole's circle so that it can't become part of what the caller draws next.
    cairo_new_path(cr);
}

void paintHub(cairo_t* cr, const Frame& f) {
    ellipse(cr, f.w / 2, f.h / 2, f.u() * 0.47, f.u() * 0.47);
    shape(cr, kWood, kWood.darker(0.6), lineWidth(f) * 0.5);
    hub(cr, f.w / 2, f.h / 2, f.u() * 0.25, lineWidth(f) * 0.4);
}

Outline outlineGear6(const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.48;
    const auto tips = regular(cx, cy, r, 6);
    const auto inner = regular(cx, cy, r * 0.62, 6, kPi / 6);  // between the tips, as the star is drawn
    Outline o;
    // A star is not convex, so it is split into a middle hexagon and six triangles.
    o.add(inner);
    // Tip i lies between inner corners i - 1 and i; adding 5 modulo 6 is "one back" without going
    // below zero, so tip 0 uses corners 5 and 0.
    for (std::size_t i = 0; i < 6; ++i) o.add({inner[(i + 5) % 6], tips[i], inner[i]});
    return o;
}

void paintGear6(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.48;
    // Radius and the 0.62 ratio must match outlineGear6, which works out its corners separately.
    star(cr, cx, cy, r, r * 0.62, 6);
    fillRadial(cr, cx, cy, r, kWood.lighter(0.3), kWood.darker(0.2));
    stroke(cr, kWood.darker(0.6), lineWidth(f) * 0.5);
    hub(cr, cx, cy, r * 0.28, lineWidth(f) * 0.35);
}

// A toothed wheel: a disc with square teeth.
Outline outlineToothed(const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.4;
    Outline o;
    // An octagon stands in for the disc. It has to stay the first polygon, because paintToothed
    // skips index 0 and treats the rest as teeth.
    o.add(regular(cx, cy, r, 8));
    const int teeth = f.integer("teeth", 12);
    for (int i = 0; i < teeth; ++i) {
        // da is a quarter of the tooth pitch, so a tooth's foot takes up half of it. With 12 teeth
        // the pitch is 30 degrees, da is 7.5, and foot and gap are 15 each. Having no teeth skips
        // the loop and so the division.
        const double a = 2 * kPi * i / teeth, da = kPi / teeth * 0.5;
        const double ro = f.u() * 0.49;
        // The feet start at 0.95 of the disc's radius, inside the rim, so tooth and disc overlap;
        // the tips narrow to 0.7 of the foot's angle.
        o.add({{cx + r * 0.95 * std::cos(a - da), cy + r * 0.95 * std::sin(a - da)},
               {cx + ro * std::cos(a - da * 0.7), cy + ro * std::sin(a - da * 0.7)},
               {cx + ro * std::cos(a + da * 0.7), cy + ro * std::sin(a + da * 0.7)},
               {cx + r * 0.95 * std::cos(a + da), cy + r * 0.95 * std::sin(a + da)}});
    }
    return o;
}

void paintToothed(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.4, lw = lineWidth(f) * 0.4;
    const Outline o = outlineToothed(f);
    for (std::size_t i = 1; i < o.polys.size(); ++i) {
        polygon(cr, o.polys[i].pts);
        shape(cr, kWood.darker(0.1), kWood.darker(0.6), lw);
    }
    // The disc is drawn after the teeth to hide their feet.
    ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx, cy, r, kWood.lighter(0.3), kWood.darker(0.2));
    stroke(cr, kWood.darker(0.6), lw);
    ellipse(cr, cx, cy, r * 0.7, r * 0.7);
    stroke(cr, kWood.darker(0.35), lw);
    hub(cr, cx, cy, r * 0.3, lw);
}

// outlineSpokes adds one hub, then kSpokes bars, then kRimBlocks blocks, 17 polygons in all.
// paintSpokes picks the bars by index from 1 to kSpokes, so that order must hold.
constexpr int kSpokes = 4, kRimBlocks = 12;

// The hub, four spokes and the rim as a ring of blocks.
Outline outlineSpokes(const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.48, t = f.u() * 0.12;
    Outline o;
    o.add(regular(cx, cy, r * 0.3, 8));
    for (int i = 0; i < kSpokes; ++i) {
        // The spokes start at 45 degrees and so lie on the diagonals.
        const double a = kPi / 4 + kPi / 2 * i;
        o.add(barPts({cx, cy}, {cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a)}, t));
    }
    // These radii match the painted rim: a stroke 0.22 r wide centred on 0.86 r covers 0.75 r to
    // 0.97 r.
    const double ro = r * 0.97, ri = r * 0.75;
    for (int i = 0; i < kRimBlocks; ++i) {
        const double a0 = 2 * kPi * i / kRimBlocks, a1 = 2 * kPi * (i + 1) / kRimBlocks;
        o.add({{cx + ro * std::cos(a0), cy + ro * std::sin(a0)}, {cx + ro * std::cos(a1), cy + ro * std::sin(a1)},
               {cx + ri * std::cos(a1), cy + ri * std::sin(a1)}, {cx + ri * std::cos(a0), cy + ri * std::sin(a0)}});
    }
    return o;
}

void paintSpokes(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.48, lw = lineWidth(f) * 0.4;
    const Outline o = outlineSpokes(f);
    for (std::size_t i = 1; i <= kSpokes; ++i) {
        polygon(cr, o.polys[i].pts);
        shape(cr, kWood, kWood.darker(0.6), lw);
    }
    ellipse(cr, cx, cy, r * 0.86, r * 0.86);
    // A wide dark ring under a narrower light one leaves a dark edge of (0.22 - 0.15) / 2 = 0.035
    // r on each side. Both cover the spokes' outer ends, which stop at 0.9 r.
    stroke(cr, kWood.darker(0.6), r * 0.22);
    ellipse(cr, cx, cy, r * 0.86, r * 0.86);
    stroke(cr, kWood, r * 0.15);
    hub(cr, cx, cy, r * 0.3, lw);
}

Outline outlineSpinner(const Frame& f) {
    // paintSpinner repeats this thickness for its two boards, so the figures must change together.
    const double t = f.u() * 0.24, m = 0.5;
    Outline o;
    o.add(boxPts(m, f.h / 2 - t / 2, f.w - 2 * m, t));
    o.add(boxPts(f.w / 2 - t / 2, m, t, f.h - 2 * m));
    return o;
}

void paintSpinner(cairo_t* cr, const Frame& f) {
    const double t = f.u() * 0.24, lw = lineWidth(f) * 0.4;
    // The disc depends on this flag from the frame, not on the table entry: "stone_spinner" frames
    // need it set to match their circular outline of the same 0.47 radius.
    const bool stoneWheel = f.flag("stone");
    const Color c = stoneWheel ? kStone : kWood;
    if (stoneWheel) {
        ellipse(cr, f.w / 2, f.h / 2, f.u() * 0.47, f.u() * 0.47);
        fillRadial(cr, f.w / 2, f.h / 2, f.u() * 0.47, c.lighter(0.3), c.darker(0.3), -f.w * 0.1, -f.h * 0.1);
        stroke(cr, c.darker(0.6), lw);
    }
    board(cr, 0.5, f.h / 2 - t / 2, f.w - 1, t, stoneWheel ? kWood : c, lw, 41);
    // On a plain spinner the upright is slightly darker to set it apart from the bar it crosses;
    // on a stone disc both boards use the same wood.
    board(cr, f.w / 2 - t / 2, 0.5, t, f.h - 1, stoneWheel ? kWood : c.darker(0.1), lw, 42);
    hub(cr, f.w / 2, f.h / 2, t * 0.55, lw);
}

Outline outlineStoneSpinner(const Frame& f) {
    Outline o;
    o.add(Circle{{f.w / 2, f.h / 2}, f.u() * 0.47});
    return o;
}

// Long spinners: a bar turning about its middle; "cat" bends one end down,
// "up" lifts both ends.
std::vector<Rect4> longSpinnerBars(const Frame& f) {
    // The first bar must be the main one, since paintLongSpinner gives it the lighter wood and
    // puts the hub at its mid height. Unknown styles give a single straight bar.
    const std::string style = f.str("style", "straight");
    const double w = f.w, h = f.h, t = h * 0.4;
    // The main bar ends at 0.8 w + 0.5 and the hanging piece starts at 0.8 w - 1, so the two
    // overlap and the joint stays closed.
    if (style == "cat") return {{0.5, h * 0.1, w * 0.8, t}, {w * 0.8 - 1, h * 0.1, w * 0.2, h * 0.88}};
    if (style == "up")
        return {{w * 0.12, h - t - 0.5, w * 0.76, t}, {0.5, 0.5, w * 0.12, h - 1}, {w * 0.88 - 0.5, 0.5, w * 0.12, h - 1}};
    return {{0.5, h / 2 - t / 2, w - 1, t}};
}

Outline outlineLongSpinner(const Frame& f) {
    Outline o;
    for (const Rect4& r : longSpinnerBars(f)) o.add(boxPts(r.x, r.y, r.w, r.h));
    return o;
}

void paintLongSpinner(cairo_t* cr, const Frame& f) {
    const auto bars = longSpinnerBars(f);
    // Backwards, so that the main bar is drawn over the end pieces.
    for (std::size_t i = bars.size(); i-- > 0;)
        board(cr, bars[i].x, bars[i].y, bars[i].w, bars[i].h, i ? kDarkWood : kWood, thinLine(f), 51 + i);
    const Rect4& main = bars[0];
    // The hub stays at the middle of the frame, even for "cat", whose main bar covers only the
    // left 80%.
    hub(cr, f.w / 2, main.y + main.h / 2, main.h * 0.4, thinLine(f));
}

// ---- Bouncer and cannon mounts ----

// The bamboo bouncer: a pad on a spring over a base; squash is how far the pad is
// pushed down (below 0 it springs up past its rest).
void paintBouncer(cairo_t* cr, const Frame& f) {
    const double squash = f.num("squash", 0), w = f.w, h = f.h, lw = thinLine(f);
    // At rest the pad's top is at 0.08 h and at full squash at 0.40 h; a squash of -0.25 brings it
    // to the frame's top edge.
    const double padY = h * (0.08 + 0.32 * squash);
    const double baseY = h * 0.72;
    for (int i = 0; i < 4; ++i) {
        // The four coils share the space between pad and base, so they close up as the pad sinks:
        // their spacing goes from 0.125 h at rest to 0.045 h at squash 1.
        const double y = padY + h * 0.14 + (baseY - padY - h * 0.14) * (i + 0.5) / 4;
        ellipse(cr, w / 2, y, w * 0.22, (baseY - padY) * 0.08);
        stroke(cr, kMetal.darker(0.3), lw * 1.2);
    }
    // Pad and base are drawn after the coils and cover the ends of the spring.
    bambooPole(cr, w * 0.04, padY, w * 0.92, h * 0.16, 4, lw);
    polygon(cr, {{w * 0.14, baseY}, {w * 0.86, baseY}, {w * 0.98, h - 0.5}, {w * 0.02, h - 0.5}});
    shapeVertical(cr, baseY, h, kDarkWood.lighter(0.2), kDarkWood.darker(0.2), kDarkWood.darker(0.5), lw);
}

Outline outlineBouncer(const Frame& f) {
    Outline o;
    // Always the rest pose: the top stays at 0.08 h whatever the frame's squash is.
    o.add({{f.w * 0.04, f.h * 0.08}, {f.w * 0.96, f.h * 0.08}, {f.w * 0.98, f.h - 0.5}, {f.w * 0.02, f.h - 0.5}});
    return o;
}

void paintCannonBase(cairo_t* cr, const Frame& f) {
    const std::string style = f.str("style", "wheels");
    const double w = f.w, h = f.h, lw = thinLine(f);
    if (style == "stone") {
        polygon(cr, {{w * 0.2, h * 0.3}, {w * 0.8, h * 0.3}, {w * 0.96, h - 0.5}, {w * 0.04, h - 0.5}});
        fillVertical(cr, h * 0.3, h, kStone.lighter(0.2), kStone.darker(0.3));
        stroke(cr, kStone.darker(0.6), lw);
        for (int i = 1; i < 3; ++i) line(cr, {w * 0.1, h * (0.3 + 0.23 * i)}, {w * 0.9, h * (0.3 + 0.23 * i)}, kStone.darker(0.5), lw * 0.6);
        return;
    }
    const double top = style == "low" ? h * 0.2 : h * 0.35;
    board(cr, w * 0.08, top, w * 0.84, h * 0.3, kWood, lw, 61);
    for (double cx : {w * 0.26, w * 0.74}) {
        // The wheel radius is limited by both the width and the space below the deck's top. At 200
        // by 100, "low" gives min(40, 40) - 0.5 = 39.5 and the default min(40, 32.5) - 0.5 = 32.
        const double r = std::min(w * 0.2, (h - top) * 0.5) - 0.5;
        ellipse(cr, cx, h - r - 0.5, r, r);
        shape(cr, kDarkWood, kDarkWood.darker(0.5), lw);
        // Each line is a full diameter, so four of them 45 degrees apart make eight spokes.
        for (int s = 0; s < 4; ++s) {
            const double a = kPi / 4 * s;
            line(cr, {cx - r * std::cos(a), h - r - 0.5 - r * std::sin(a)}, {cx + r * std::cos(a), h - r - 0.5 + r * std::sin(a)},
                 kWood.darker(0.3), lw * 0.7);
        }
        hub(cr, cx, h - r - 0.5, r * 0.3, lw * 0.5);
    }
}

// A cannon barrel on its band, pointing right or left.
void paintCannon(cairo_t* cr, const Frame& f) {
    const bool left = f.str("dir", "right") == "left";
    const double w = f.w, h = f.h, lw = thinLine(f);
    const Color iron = Color::hex("#4a4c58");
    scoped(cr, [&] {
        if (left) {
            // Together these map x to w - x, so with w = 100 the breech at 8 lands at 92. Scaling
            // before translating would give -(x + w) and put everything left of the frame.
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        polygon(cr, {{w * 0.08, h * 0.2}, {w * 0.86, h * 0.32}, {w * 0.86, h * 0.68}, {w * 0.08, h * 0.8}});
        fillVertical(cr, h * 0.2, h * 0.8, iron.lighter(0.45), iron.darker(0.35));
        stroke(cr, iron.darker(0.6), lw);
        roundedRect(cr, w * 0.84, h * 0.26, w * 0.14, h * 0.48, w * 0.03);
        shapeVertical(cr, h * 0.26, h * 0.74, iron.lighter(0.3), iron.darker(0.3), iron.darker(0.6), lw);
        ellipse(cr, w * 0.08, h / 2, w * 0.07, h * 0.3);
        shape(cr, iron.darker(0.2), iron.darker(0.6), lw);
        // The band is drawn last because it has to pass over the barrel.
        roundedRect(cr, w * 0.34, h * 0.16, w * 0.1, h * 0.68, w * 0.03);
        shapeVertical(cr, h * 0.16, h * 0.84, Color::hex("#e0b040"), Color::hex("#8a5a10"), Color::hex("#5a3a00"), lw);
    });
}

} // namespace

// Pairs each piece name with its painter and its outline recipe. Entries with nullptr have no
// outline. Where both exist they read the same frame options, so a new style or shape usually
// needs handling in both.
void addGameplayPainters(PainterTable& t) {
    t["cannon"] = {paintCannon, nullptr};
    t["plank"] = {paintPlank, outlinePlank};
    t["post"] = {paintPost, outlineBox};
    t["bamboo_plat"] = {paintBambooPlat, outlineBox};
    t["bamboo_end"] = {paintBambooEnd, nullptr};
    t["glass"] = {paintGlass, outlineGlass};
    t["spike"] = {paintSpike, outlineSpike};
    t["rope_end"] = {paintRopeEnd, nullptr};
    t["crate"] = {paintCrate, outlineBox};
    t["brace"] = {paintBrace, outlineBrace};
    t["stone"] = {paintStone, outlineStone};
    t["arch"] = {paintArch, outlineArch};
    t["hub"] = {paintHub, nullptr};
    t["gear6"] = {paintGear6, outlineGear6};
    t["toothed_wheel"] = {paintToothed, outlineToothed};
    t["spoke_wheel"] = {paintSpokes, outlineSpokes};
    t["spinner"] = {paintSpinner, outlineSpinner};
    t["stone_spinner"] = {paintSpinner, outlineStoneSpinner};
    t["long_spinner"] = {paintLongSpinner, outlineLongSpinner};
    t["bouncer"] = {paintBouncer, outlineBouncer};
    t["cannon_base"] = {paintCannonBase, nullptr};
}

} // namespace assetgen
