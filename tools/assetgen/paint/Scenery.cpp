// Episode-1 scenery: trees, bushes, ferns, grass and ground strips, rocks,
// hills, huts, the windmill, the moon and the night sky's sparkles.
// Frames the level tints (a catalogue colour) are drawn in light tones.
#include <cmath>

#include "../Painter.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Color kBark = Color::hex("#6b4428");
const Color kInk = Color::hex("#1d2418");

// Line width grows with the frame but never falls below one pixel: 5 for an f.u() of 200, and 1
// instead of 0.5 for 20.
double lw(const Frame& f) { return std::max(1.0, f.u() * 0.025); }

// A tinted frame ignores its own "color"; the fallback counts only when neither is given.
Color tone(const Frame& f, std::string_view fallback) {
    if (f.flag("tinted")) return Color::hex("#f2f2ea");  // the level's tint gives the colour
    return f.color("color", fallback);
}

// A leafy blob made of overlapping circles along an ellipse.
void foliage(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, Rng& rng, bool outline, double w) {
    const int n = 9;
    std::vector<Pt> centres;
    for (int i = 0; i < n; ++i) {
        // The circles sit about 40 degrees apart, each shifted by up to 0.2 radians. A blob takes
        // nine draws from the caller's generator with or without an outline, so switching the
        // outline does not change the shape.
        const double a = 2 * kPi * i / n + rng.range(-0.2, 0.2);
        centres.push_back({cx + rx * 0.6 * std::cos(a), cy + ry * 0.6 * std::sin(a)});
    }
    const double r = std::min(rx, ry) * 0.55;
    // All strokes come before any fill. The fills then cover the lines inside the blob and the
    // inner half of the outer ones, so a single contour of width w remains from strokes of w * 2.
    if (outline) {
        for (const Pt& p : centres) {
            ellipse(cr, p.x, p.y, r, r);
            stroke(cr, kInk, w * 2);
        }
        ellipse(cr, cx, cy, rx * 0.7, ry * 0.7);
        stroke(cr, kInk, w * 2);
    }
    for (const Pt& p : centres) {
        ellipse(cr, p.x, p.y, r, r);
        fillRadial(cr, p.x, p.y, r, c.lighter(0.2), c.darker(0.2), -r * 0.3, -r * 0.4);
        cairo_new_path(cr);
    }
    // Fills the hole the ring of circles leaves in the middle.
    ellipse(cr, cx, cy, rx * 0.7, ry * 0.7);
    fillRadial(cr, cx, cy, rx * 0.7, c.lighter(0.15), c.darker(0.1));
    cairo_new_path(cr);
}

// The trunk widens from 0.7 w at the top to 1.2 w at the bottom.
void trunk(cairo_t* cr, double cx, double top, double bottom, double w, Color c, double lineW) {
    polygon(cr, {{cx - w * 0.35, top}, {cx + w * 0.35, top}, {cx + w * 0.6, bottom}, {cx - w * 0.6, bottom}});
    shapeVertical(cr, top, bottom, c.lighter(0.1), c.darker(0.2), c.darker(0.5), lineW);
}

void paintTree(cairo_t* cr, const Frame& f) {
    const std::string style = f.str("style", "round");
    const Color leaf = tone(f, "#3f8f3a");
    // One generator serves every blob of the tree, so another branch or blob changes the ones
    // drawn after it.
    Rng rng = Rng::of(f.name);
    const double w = f.w, h = f.h;
    // This style uses its own fixed colours and takes no notice of the leaf colour or the tint.
    if (style == "dark") {  // a tall dark trunk with its crown cut off by the top edge
        const Color dark = Color::hex("#1e2a24");
        trunk(cr, w / 2, h * 0.15, h, w * 0.22, dark, lw(f));
        for (int i = 0; i < 5; ++i) {
            // Branches leave the trunk at 0.25, 0.38, 0.51, 0.64 and 0.77 of the height, the first
            // to the left and then by turns. Each rises by 0.06 of the height and ends inside its
            // own tuft of leaves.
            const double y = h * (0.25 + 0.13 * i), side = i % 2 ? 1 : -1;
            polygon(cr, {{w / 2, y}, {w / 2 + side * w * 0.4, y - h * 0.06}, {w / 2 + side * w * 0.4, y - h * 0.04},
                         {w / 2, y + h * 0.025}});
            fill(cr, dark);
            cairo_new_path(cr);
            foliage(cr, w / 2 + side * w * 0.36, y - h * 0.06, w * 0.14, h * 0.035, Color::hex("#24382c"), rng, false, lw(f));
        }
        // The crown comes last, so it covers the trunk's upper end at 0.15 of the height.
        foliage(cr, w / 2, h * 0.1, w * 0.5, h * 0.14, Color::hex("#24382c"), rng, false, lw(f));
        return;
    }
    if (style == "flat") {  // a wide flat crown, as seen on a distant tree line
        for (int i = 0; i < 4; ++i)
            foliage(cr, w * (0.18 + 0.21 * i), h * 0.5, w * 0.16, h * 0.42, leaf.darker(0.05 * i), rng, false, lw(f));
        return;
    }
    const double crownY = style == "tall" ? h * 0.32 : h * 0.38;
    // The trunk starts at the crown's centre and is painted first, so the leaves hide its top. It
    // ends one pixel above the frame's edge to leave room for the line.
    trunk(cr, w / 2, crownY, h - 1, w * (style == "tall" ? 0.2 : 0.16), kBark, lw(f));
    foliage(cr, w / 2, crownY, w * 0.48, style == "tall" ? h * 0.3 : h * 0.36, leaf, rng, f.flag("line"), lw(f));
}

// A strip of leaves hanging from the top edge.
void paintCanopy(cairo_t* cr, const Frame& f) {
    const Color leaf = tone(f, "#2f7a34");
    Rng rng = Rng::of(f.name);
    // A solid band behind the blobs, so that no gaps open between them along the top edge.
    cairo_rectangle(cr, 0, 0, f.w, f.h * 0.35);
    fill(cr, leaf.darker(0.2));
    cairo_new_path(cr);
    // One blob for each half height of width, and never fewer than three. A strip of 400 by 100
    // gets 8, spaced 50 apart with rx between 36 and 54, so neighbours overlap.
    const int n = std::max(3, static_cast<int>(f.w / (f.h * 0.5)));
    for (int i = 0; i < n; ++i) {
        const double cx = f.w * (i + 0.5) / n, r = f.h * rng.range(0.3, 0.45);
        foliage(cr, cx, f.h * 0.4, r * 1.2, r, leaf, rng, false, lw(f));
    }
}

void paintBush(cairo_t* cr, const Frame& f) {
    Rng rng = Rng::of(f.name);
    const Color c = tone(f, "#3a8a3a");
    const bool outline = f.flag("line");
    // The middle blob sits a tenth of the height above the outer two, since (i == 1) counts as 1.
    // Each later blob is a little darker and lies over the one before.
    for (int i = 0; i < 3; ++i)
        foliage(cr, f.w * (0.28 + 0.22 * i), f.h * (0.62 - 0.1 * (i == 1)), f.w * 0.24, f.h * 0.36, c.darker(0.06 * i),
                rng, outline, lw(f));
}

// A fern frond: a curving stem with leaflets on both sides, shorter toward the tip.
void leafFrond(cairo_t* cr, Pt base, double len, double angle, Color c, double w, bool outline) {
    scoped(cr, [&] {
        // The frond is drawn as if it grew straight up from the origin; the rotation then leans
        // it, to the right for a positive angle.
        cairo_translate(cr, base.x, base.y);
        cairo_rotate(cr, angle);
        const int leaflets = 9;
        for (int i = 0; i < leaflets; ++i) {
            // Here t goes from 0.1 to 0.9 up the stem. For a frond 100 long the leaflets shrink
            // from 20 at the base to 4 near the tip.
            const double t = (i + 1.0) / (leaflets + 1), size = len * 0.2 * (1.1 - t);
            for (double side : {-1.0, 1.0}) {
                // The ellipse is built in the leaflet's own turned space. Cairo's restore brings
                // back the transform but keeps the path, so the line below is drawn in the frond's
                // space and the next leaflet starts from there.
                cairo_save(cr);
                // The sideways shift grows with t squared to keep the leaflets near the stem,
                // which ends 0.06 of its length to the side. A change to the stem's bend needs one
                // here.
                cairo_translate(cr, len * 0.06 * t * t, -len * t);
                cairo_rotate(cr, side * 1.0);
                ellipse(cr, 0, -size * 0.9, size * 0.3, size);
                cairo_restore(cr);
                if (outline) shape(cr, c.darker(0.08 * (i % 2)), kInk, w);
                else fill(cr, c.darker(0.08 * (i % 2)));
                cairo_new_path(cr);
            }
        }
        // The stem is stroked last, over the inner ends of the leaflets.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 0, -len * 0.5, len * 0.02, -len * 0.8, len * 0.06, -len);
        stroke(cr, c.darker(0.4), w * 1.5);
    });
}

void paintFern(cairo_t* cr, const Frame& f) {
    const Color c = tone(f, "#4aa046");
    const bool outline = f.flag("line");
    // Variant 1 gives 5 fronds and variant 2 gives 7. The count has to stay above 1, as the next
    // step divides by one less.
    const int fronds = 3 + 2 * f.integer("variant", 1);
    for (int i = 0; i < fronds; ++i) {
        // The angles spread evenly from -1.1 to 1.1 radians, 0.55 apart for five fronds. The
        // upright one is 0.85 of the height long and the outermost are 0.85 - 0.33 = 0.52.
        const double a = -1.1 + 2.2 * i / (fronds - 1);
        leafFrond(cr, {f.w / 2, f.h - 1}, f.h * (0.85 - 0.3 * std::abs(a)), a, c.darker(0.05 * (i % 3)), lw(f), outline);
    }
}

// Builds one closed zigzag shape from the bottom left corner across to the bottom right. The top
// is the highest a tip can be, as a fraction of the height.
void bladeStrip(cairo_t* cr, const Frame& f, Color c, double top, bool outline) {
    Rng rng = Rng::of(f.name);
    // A strip of 400 by 100 gets 400 / 12 = 33 steps; a short one still gets 8.
    const int blades = std::max(8, static_cast<int>(f.w / (f.h * 0.12)));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, f.h);
    for (int i = 0; i <= blades; ++i) {
        // Each step adds a tip, 0 to 0.25 of the height below top, and then a notch at 0.35 to
        // 0.45, so a notch is always lower than a tip. The first tip lies left of the frame and
        // the last notch right of it, which keeps the side edges filled.
        const double x = f.w * i / blades;
        cairo_line_to(cr, x - f.w / blades * 0.3, f.h * (top + rng.range(0, 0.25)));
        cairo_line_to(cr, x + f.w / blades * 0.2, f.h * (top + 0.35 + rng.range(0, 0.1)));
    }
    cairo_line_to(cr, f.w, f.h);
    cairo_close_path(cr);
    fillVertical(cr, f.h * top, f.h, c.lighter(0.15), c.darker(0.25));
    // The path is closed, so the line also runs down the sides and along the bottom, where the
    // frame cuts off its outer half.
    if (outline) stroke(cr, kInk, lw(f) * 2);
    cairo_new_path(cr);
}

void paintGrass(cairo_t* cr, const Frame& f) {
    const Color c = tone(f, "#4c9a34");
    const std::string style = f.str("style", "strip");
    if (style == "tuft") {
        for (int i = 0; i < 11; ++i) {
            // Blade 5 stands upright at 0.95 of the height. The outermost lean 0.9 radians and are
            // 0.95 - 0.27 = 0.68 long.
            const double a = -0.9 + 1.8 * i / 10, x = f.w / 2 + (i - 5) * f.w * 0.04, len = f.h * (0.95 - 0.3 * std::abs(a));
            // The lean is stretched 2.5 times sideways and measured in heights, so the outermost
            // tips lie about 1.33 f.h from their roots; the tuft is meant for a wide frame.
            const Pt tip{x + std::sin(a) * len * 2.5, f.h - std::cos(a) * len};
            polygon(cr, {{x - f.w * 0.02, f.h}, tip, {x + f.w * 0.02, f.h}});
            fillVertical(cr, tip.y, f.h, c.lighter(0.25), c.darker(0.3));
            cairo_new_path(cr);
        }
        return;
    }
    bladeStrip(cr, f, c, style == "tall" ? 0.02 : 0.1, f.flag("line"));
}

void paintGround(cairo_t* cr, const Frame& f) {
    const Color c = tone(f, "#8a6a44");
    // The soil begins at 12 % of the height. Gaps between the blades show soil below that line and
    // stay clear above it.
    cairo_rectangle(cr, 0, f.h * 0.12, f.w, f.h * 0.88);
    fillVertical(cr, f.h * 0.12, f.h, c, c.darker(0.35));
    cairo_new_path(cr);
    Rng rng = Rng::of(f.name);
    for (int i = 0; i < static_cast<int>(f.w / (f.h * 0.25)); ++i) {
        const double x = rng.range(0, f.w), y = rng.range(f.h * 0.3, f.h * 0.9), r = f.h * rng.range(0.04, 0.1);
        ellipse(cr, x, y, r * 1.4, r);
        fill(cr, c.darker(0.25).alpha(0.7));
        cairo_new_path(cr);
    }
    bladeStrip(cr, f, c.lighter(0.1), 0.0, false);
}

// The points go round the rock in order, because polygon joins each to the next. A shape other
// than "b" or "c" gets the last set.
std::vector<Pt> rockPts(const Frame& f) {
    const std::string s = f.str("shape", "a");
    const double w = f.w, h = f.h;
    if (s == "b") return {{w * 0.1, h * 0.35}, {w * 0.45, h * 0.04}, {w * 0.9, h * 0.2}, {w * 0.98, h * 0.96}, {w * 0.02, h * 0.96}};
    if (s == "c") return {{w * 0.3, h * 0.04}, {w * 0.8, h * 0.16}, {w * 0.96, h * 0.96}, {w * 0.04, h * 0.96}, {w * 0.08, h * 0.3}};
    return {{w * 0.2, h * 0.1}, {w * 0.7, h * 0.02}, {w * 0.98, h * 0.4}, {w * 0.9, h * 0.96}, {w * 0.08, h * 0.96}, {w * 0.02, h * 0.5}};
}

void paintRock(cairo_t* cr, const Frame& f) {
    const Color c = f.str("tone") == "light" ? Color::hex("#b2aea4") : Color::hex("#57544f");
    const auto pts = rockPts(f);
    polygon(cr, pts);
    fillRadial(cr, f.w * 0.4, f.h * 0.35, f.u() * 0.8, c.lighter(0.25), c.darker(0.35));
    stroke(cr, c.darker(0.6), lw(f) * 1.5);
    // The two cracks share the point at 0.5 and 0.6; move it in both calls.
    line(cr, {f.w * 0.3, f.h * 0.3}, {f.w * 0.5, f.h * 0.6}, c.darker(0.4), lw(f));
    line(cr, {f.w * 0.5, f.h * 0.6}, {f.w * 0.75, f.h * 0.5}, c.darker(0.4), lw(f));
}

void paintSmallRocks(cairo_t* cr, const Frame& f) {
    Rng rng = Rng::of(f.name);
    const Color c = Color::hex("#6e6a62");
    for (int i = 0; i < 4; ++i) {
        const double cx = f.w * (0.18 + 0.22 * i), rx = f.w * rng.range(0.1, 0.14), ry = f.h * rng.range(0.3, 0.45);
        // The centre is set from the rock's own height, so each one rests a pixel above the
        // bottom: in a frame 40 high with ry 16 the centre is at 23 and the foot at 39.
        ellipse(cr, cx, f.h - ry - 1, rx, ry);
        fillRadial(cr, cx, f.h - ry, rx * 1.2, c.lighter(0.3), c.darker(0.3), -rx * 0.3, -ry * 0.4);
        stroke(cr, c.darker(0.6), lw(f) * 1.5);
    }
}

void paintBrick(cairo_t* cr, const Frame& f) {
    const Color c = Color::hex("#8a5a48");
    const int rows = 7, cols = 2;
    const double bh = f.h / rows, bw = f.w / cols;
    // Odd rows are shifted by half a brick, and k starts at -1 to fill the gap this leaves on the
    // left. In a frame 100 wide the bricks of an odd row start at -25, 25 and 75, and the edges
    // cut the outer two in half.
    for (int r = 0; r < rows; ++r)
        for (int k = -1; k <= cols; ++k) {
            const double x = k * bw + (r % 2) * bw / 2;
            roundedRect(cr, x + 1, r * bh + 1, bw - 2, bh - 2, bh * 0.15);
            shape(cr, c.darker(0.1 * ((r + k) % 3)), c.darker(0.6), lw(f));
        }
}

void paintHills(cairo_t* cr, const Frame& f) {
    const std::string style = f.str("style", "rolling");
    Rng rng = Rng::of(f.name);
    const Color c = f.color("color", "#2d5a3a");
    // The far range comes first, and the nearer one starts 0.3 of the height lower and darker.
    // Both draw from one generator, so the number of steps in the first also changes the second.
    for (int layer = 0; layer < 2; ++layer) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, f.h);
        const int steps = style == "jagged" ? 14 : 6;
        const double base = f.h * (0.3 + 0.3 * layer);
        for (int i = 0; i <= steps; ++i) {
            const double x = f.w * i / steps;
            // The base is the highest a peak can be, as y grows downward: far hills peak between
            // 0.3 and 0.6 of the height, or 0.3 and 0.45 when "smooth". For "jagged", even points
            // drop another 0.15 to make the notches. The other styles put both control points
            // halfway back at the new height, so the curve arrives level.
            const double y = base + f.h * (style == "smooth" ? 0.15 : 0.3) * rng.unit();
            if (style == "jagged") cairo_line_to(cr, x, i % 2 ? y : y + f.h * 0.15);
            else cairo_curve_to(cr, x - f.w / steps * 0.5, y, x - f.w / steps * 0.5, y, x, y);
        }
        cairo_line_to(cr, f.w, f.h);
        cairo_close_path(cr);
        const Color lc = c.darker(0.2 * layer);
        fillVertical(cr, base, f.h, lc.lighter(0.15), lc.darker(0.3));
        cairo_new_path(cr);
    }
}

void paintHut(cairo_t* cr, const Frame& f) {
    const std::string style = f.str("style", "large");
    const double w = f.w, h = f.h, l = lw(f) * 1.5;
    const Color wall = Color::hex("#b48454"), roof = Color::hex("#7a5634");
    const double wallTop = h * 0.5;
    roundedRect(cr, w * 0.2, wallTop, w * 0.6, h * 0.48, w * 0.04);
    shape(cr, wall, wall.darker(0.6), l);
    roundedRect(cr, w * 0.42, h * 0.68, w * 0.16, h * 0.3, w * 0.06);
    shape(cr, Color::hex("#3a2618"), wall.darker(0.6), l);
    ellipse(cr, w * 0.3, h * 0.62, w * 0.05, w * 0.05);
    shape(cr, Color::hex("#ffd86a"), wall.darker(0.6), l * 0.6);
    // Needed before the round roof: cairo_arc would otherwise draw a line to its start from
    // wherever the window's path ended.
    cairo_new_path(cr);
    // These branches only build the roof's path; the one shapeVertical after them paints it. Each
    // roof reaches a pixel or two below wallTop to cover the joint, and an unknown style gets the
    // plain gable.
    if (style == "round" || style == "horns") {
        cairo_arc(cr, w / 2, wallTop + 1, w * 0.38, kPi, 2 * kPi);
        cairo_close_path(cr);
    } else if (style == "slant") {
        polygon(cr, {{w * 0.1, wallTop + 2}, {w * 0.75, h * 0.12}, {w * 0.92, wallTop + 2}});
    } else {
        polygon(cr, {{w * 0.04, wallTop + 2}, {w / 2, h * 0.04}, {w * 0.96, wallTop + 2}});
    }
    shapeVertical(cr, 0, wallTop, roof.lighter(0.2), roof.darker(0.2), roof.darker(0.6), l);
    if (style == "horns") {
        for (double side : {-1.0, 1.0}) {
            polygon(cr, {{w / 2 + side * w * 0.2, h * 0.2}, {w / 2 + side * w * 0.45, h * 0.02}, {w / 2 + side * w * 0.3, h * 0.26}});
            shape(cr, Color::hex("#efe4c8"), roof.darker(0.6), l);
        }
    }
}

void paintLightBeam(cairo_t* cr, const Frame& f) {
    polygon(cr, {{f.w * 0.38, 0}, {f.w * 0.62, 0}, {f.w, f.h}, {0, f.h}});
    // Both ends have the same colour and only the opacity falls to 0, so the beam fades without
    // changing its hue.
    fillVertical(cr, 0, f.h, Color{1, 0.98, 0.85, 0.55}, Color{1, 0.98, 0.85, 0});
    cairo_new_path(cr);
}

void paintMoon(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.4;
    glow(cr, cx, cy, f.u() * 0.5, Color::hex("#fff8d8").alpha(0.5));
    ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx, cy, r, Color::hex("#fffbe8"), Color::hex("#e0d8b0"), -r * 0.3, -r * 0.3);
    cairo_new_path(cr);
    // Each entry is an offset in x and y and a radius, all in parts of the moon's radius. A crater
    // stays on the disc while its distance from the centre plus its radius is below 1; the last
    // one comes to about 0.6.
    const double craters[][3] = {{-0.3, -0.2, 0.18}, {0.25, 0.15, 0.22}, {-0.1, 0.4, 0.12}, {0.35, -0.35, 0.1}};
    for (const auto& c : craters) {
        ellipse(cr, cx + c[0] * r, cy + c[1] * r, c[2] * r, c[2] * r);
        fill(cr, Color::hex("#cfc6a0").alpha(0.8));
        cairo_new_path(cr);
    }
}

void paintSkull(cairo_t* cr, const Frame& f) {
    const double w = f.w, h = f.h, l = lw(f) * 2;
    const Color bone = Color::hex("#ece6d6"), ink = Color::hex("#2a2420");
    ellipse(cr, w / 2, h * 0.42, w * 0.4, h * 0.36);
    shape(cr, bone, ink, l);
    // The jaw overlaps the lower skull and is painted second, so no skull line crosses it.
    roundedRect(cr, w * 0.3, h * 0.62, w * 0.4, h * 0.3, w * 0.06);
    shape(cr, bone, ink, l);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, w / 2 + side * w * 0.16, h * 0.44, w * 0.11, h * 0.12);
        fill(cr, ink);
        cairo_new_path(cr);
    }
    polygon(cr, {{w / 2, h * 0.56}, {w * 0.54, h * 0.64}, {w * 0.46, h * 0.64}});
    fill(cr, ink);
    cairo_new_path(cr);
    // Three lines at 0.4, 0.5 and 0.6 of the width divide the jaw, which spans 0.3 to 0.7, into
    // four teeth.
    for (int i = 1; i < 4; ++i) line(cr, {w * (0.3 + 0.1 * i), h * 0.76}, {w * (0.3 + 0.1 * i), h * 0.9}, ink, l * 0.6);
}

void paintSparkles(cairo_t* cr, const Frame& f) {
    Rng rng = Rng::of(f.name);
    // The density counts sparkles for each square of side f.u(). With f.u() 100, a frame of 400 by
    // 100 holds four such squares and gets 48 at the default of 12.
    const int n = static_cast<int>(f.w * f.h / (f.u() * f.u()) * f.num("density", 12));
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(0, f.w), y = rng.range(0, f.h), r = f.u() * rng.range(0.01, 0.04);
        glow(cr, x, y, r * 3, Color{1, 1, 0.9, rng.range(0.3, 0.8)});
        // About three in ten also get a four-pointed star as long as the glow's radius.
        if (rng.unit() < 0.3) {
            star(cr, x, y, r * 3, r * 0.4, 4);
            fill(cr, {1, 1, 1, 0.9});
            cairo_new_path(cr);
        }
    }
}

void paintShadow(cairo_t* cr, const Frame& f) {
    scoped(cr, [&] {
        cairo_translate(cr, f.w / 2, f.h / 2);
        // A glow of radius 1 is stretched to half the frame each way, which turns the circle into
        // an ellipse: 100 across and 20 down for a frame of 200 by 40. Neither side may be 0, as
        // cairo cannot work with such a scale.
        cairo_scale(cr, f.w / 2, f.h / 2);
        glow(cr, 0, 0, 1, Color{0, 0, 0, 0.6});
    });
}

void paintWindmillBase(cairo_t* cr, const Frame& f) {
    const double w = f.w, h = f.h, l = lw(f) * 1.5;
    const Color wall = Color::hex("#c8a878");
    polygon(cr, {{w * 0.34, h * 0.12}, {w * 0.66, h * 0.12}, {w * 0.82, h - 1}, {w * 0.18, h - 1}});
    shapeVertical(cr, 0, h, wall.lighter(0.15), wall.darker(0.25), wall.darker(0.6), l);
    for (int i = 1; i < 6; ++i) line(cr, {w * (0.34 - 0.032 * i), h * (0.12 + 0.15 * i)}, {w * (0.66 + 0.032 * i), h * (0.12 + 0.15 * i)}, wall.darker(0.35), l * 0.6);
    // The cap reaches slightly below the top of the wall and is painted after it, which hides the
    // joint.
    polygon(cr, {{w * 0.28, h * 0.14}, {w / 2, h * 0.02}, {w * 0.72, h * 0.14}});
    shape(cr, Color::hex("#8a4a2a"), wall.darker(0.6), l);
    // The door's height is one pixel less than the space left, so it ends level with the wall's
    // foot at h - 1.
    roundedRect(cr, w * 0.43, h * 0.78, w * 0.14, h * 0.22 - 1, w * 0.07);
    shape(cr, Color::hex("#4a2e1c"), wall.darker(0.6), l);
}

void paintWindmillBlades(cairo_t* cr, const Frame& f) {
    // The spar ends at r and the cloth's far corner at about 0.99 r, so whatever the angle, the
    // blades stay in a circle of 0.49 of f.u(), apart from the line's own width.
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.49, l = lw(f) * 1.5;
    const Color cloth = Color::hex("#efe6cc"), frame = Color::hex("#6b4428");
    for (int i = 0; i < 4; ++i) {
        scoped(cr, [&] {
            cairo_translate(cr, cx, cy);
            // Each arm is drawn pointing right and then turned to 45, 135, 225 or 315 degrees. The
            // cloth hangs on the same side of every spar, so the picture repeats after a quarter
            // turn.
            cairo_rotate(cr, kPi / 4 + kPi / 2 * i);
            roundedRect(cr, r * 0.08, -r * 0.04, r * 0.92, r * 0.08, r * 0.03);
            shape(cr, frame, frame.darker(0.5), l);
            polygon(cr, {{r * 0.2, r * 0.04}, {r * 0.95, r * 0.04}, {r * 0.95, r * 0.28}, {r * 0.25, r * 0.22}});
            shape(cr, cloth, frame, l);
        });
    }
    // The hub is painted last and covers the spars' inner ends, which start at 0.08 r.
    ellipse(cr, cx, cy, r * 0.1, r * 0.1);
    shape(cr, frame.lighter(0.2), frame.darker(0.5), l);
}

} // namespace

// None of these register an outline. The larger pictures ask for "tree", "hills", "hut" and "moon"
// by these names and pass them styles, so a renamed entry or style has to be changed there as
// well.
void addSceneryPainters(PainterTable& t) {
    t["tree"] = {paintTree, nullptr};
    t["canopy"] = {paintCanopy, nullptr};
    t["bush"] = {paintBush, nullptr};
    t["fern"] = {paintFern, nullptr};
    t["grass"] = {paintGrass, nullptr};
    t["ground"] = {paintGround, nullptr};
    t["rock"] = {paintRock, nullptr};
    t["small_rocks"] = {paintSmallRocks, nullptr};
    t["brick"] = {paintBrick, nullptr};
    t["hills"] = {paintHills, nullptr};
    t["hut"] = {paintHut, nullptr};
    t["light_beam"] = {paintLightBeam, nullptr};
    t["moon"] = {paintMoon, nullptr};
    t["skull"] = {paintSkull, nullptr};
    t["sparkles"] = {paintSparkles, nullptr};
    t["shadow"] = {paintShadow, nullptr};
    t["windmill_base"] = {paintWindmillBase, nullptr};
    t["windmill_blades"] = {paintWindmillBlades, nullptr};
}

} // namespace assetgen
