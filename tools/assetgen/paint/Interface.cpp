// Buttons, icons, bars, panels and badges of the menus and the in-level
// interface. Icons are drawn white or in their own colour so the screens can
// tint them. Frames named after outside services get generic pictures.
#include <cmath>

#include "../Painter.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Color kPlum = Color::hex("#3c2458");
const Color kRim = Color::hex("#8a62c0");
const Color kWhite{1, 1, 1, 1};

// Line width is 6% of f.u() but at least 1, so small frames keep a visible outline: u = 100 gives
// 6, while u = 10 gives 0.6 and is raised to 1.
double lw(const Frame& f) { return std::max(1.0, f.u() * 0.06); }

// ---- Button bases and sheens ----

void roundBase(cairo_t* cr, double cx, double cy, double r, Color c, double l) {
    ellipse(cr, cx, cy + r * 0.06, r, r);
    fill(cr, {0, 0, 0, 0.35});
    // Drops the shadow disc from the path, so the gradient and the outline below apply to the face
    // alone.
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r * 0.94, r * 0.94);
    fillRadial(cr, cx, cy, r, c.lighter(0.3), c.darker(0.35), 0, -r * 0.4);
    stroke(cr, c.lighter(0.45), l);
}

// The style picks the outline: "round" goes to roundBase, "square" gets corners of 0.22 of f.u(),
// and any other value, "grey" included, becomes a pill with corners of 0.45 of the height.
void paintButton(cairo_t* cr, const Frame& f) {
    const std::string style = f.str("style", "round");
    const Color c = f.color("color", "#5a3a8a");
    const double l = lw(f);
    if (style == "round") {
        // The radius leaves room for the shadow: 1.06 * 0.47 = 0.498 of f.u(), just under half.
        roundBase(cr, f.w / 2, f.h / 2, f.u() * 0.47, c, l);
        return;
    }
    const double r = style == "square" ? f.u() * 0.22 : f.h * 0.45;
    // Insets the outline by a full line width on each side. A stroke centred on it reaches half a
    // width outwards, so it stays inside the frame.
    roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, r);
    Color top = c.lighter(0.3), bottom = c.darker(0.35);
    // Grey ignores the frame's colour and takes fixed tones here and for the rim below.
    if (style == "grey") top = Color::hex("#b8b8b8"), bottom = Color::hex("#5c5c5c");
    fillVertical(cr, 0, f.h, top, bottom);
    stroke(cr, (style == "grey" ? Color::hex("#d8d8d8") : c.lighter(0.45)), l);
}

// A translucent gloss laid over a base, the "highlight" frames.
void paintSheen(cairo_t* cr, const Frame& f) {
    const std::string style = f.str("style", "round");
    const double l = lw(f);
    if (style == "round") ellipse(cr, f.w / 2, f.h / 2, f.u() * 0.45, f.u() * 0.45);
    else roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, style == "square" ? f.u() * 0.22 : f.h * 0.45);
    stroke(cr, {1, 1, 1, 0.55}, l);
    // The gloss keeps to the upper part of the button. For a round 100 x 100 frame with u = 100 it
    // spans y = 14 to 50, which is where the gradient below ends at 5% white.
    if (style == "round") ellipse(cr, f.w / 2, f.h * 0.32, f.u() * 0.34, f.u() * 0.18);
    else roundedRect(cr, f.w * 0.08, f.h * 0.1, f.w * 0.84, f.h * 0.38, f.h * 0.18);
    fillVertical(cr, 0, f.h * 0.5, {1, 1, 1, 0.6}, {1, 1, 1, 0.05});
    cairo_new_path(cr);
}

// The red mark over a switched-off sound or music button and a hit friendly creature.
void paintOffMark(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.44;
    const Color red = Color::hex("#e83030");
    ellipse(cr, cx, cy, r, r);
    stroke(cr, red, r * 0.18);
    // Each end lies 0.7r from the centre on both axes, which is 0.7 * 1.414 = 0.99r along the
    // diagonal, so the bar meets the ring instead of stopping short or sticking out.
    line(cr, {cx - r * 0.7, cy + r * 0.7}, {cx + r * 0.7, cy - r * 0.7}, red, r * 0.18);
}

// ---- Icons ----

void arrowRight(cairo_t* cr, double cx, double cy, double s) {
    polygon(cr, {{cx - s * 0.4, cy - s * 0.16}, {cx + s * 0.02, cy - s * 0.16}, {cx + s * 0.02, cy - s * 0.4},
                 {cx + s * 0.45, cy}, {cx + s * 0.02, cy + s * 0.4}, {cx + s * 0.02, cy + s * 0.16},
                 {cx - s * 0.4, cy + s * 0.16}});
}

void iconArrow(cairo_t* cr, double cx, double cy, double s, Color c, double l, bool left) {
    scoped(cr, [&] {
        if (left) {
            // Together with the scale below this maps x to 2 * cx - x, a mirror about the icon's
            // own centre. With cx = 50 and s = 100 the tip moves from x = 95 to x = 5. The scale
            // alone would mirror about x = 0 and throw the arrow off the frame.
            cairo_translate(cr, 2 * cx, 0);
            cairo_scale(cr, -1, 1);
        }
        arrowRight(cr, cx, cy, s);
        shape(cr, c, c.darker(0.5), l);
    });
}

// Strokes the same tick twice, dark at 0.22s and then in colour at 0.14s, which leaves a dark edge
// of 0.04s on either side. Both sets of points must stay identical or the edge becomes uneven.
void iconCheck(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.36, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.32);
    stroke(cr, c.darker(0.4), s * 0.22);
    cairo_move_to(cr, cx - s * 0.36, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.28);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.32);
    stroke(cr, c, s * 0.14);
}

void iconPlus(cairo_t* cr, double cx, double cy, double s, Color c, double l) {
    // Half the thickness of an arm. The twelve corners below combine it with the arm length of
    // 0.42s, so the plus is one outline with no seams where the arms cross.
    const double t = s * 0.14;
    polygon(cr, {{cx - t, cy - s * 0.42}, {cx + t, cy - s * 0.42}, {cx + t, cy - t}, {cx + s * 0.42, cy - t},
                 {cx + s * 0.42, cy + t}, {cx + t, cy + t}, {cx + t, cy + s * 0.42}, {cx - t, cy + s * 0.42},
                 {cx - t, cy + t}, {cx - s * 0.42, cy + t}, {cx - s * 0.42, cy - t}, {cx - t, cy - t}});
    shape(cr, c, c.darker(0.5), l * 0.5);
}

// The colour tints only the letter; the disc stays blue with a white rim whatever the frame asks
// for.
void iconLetter(cairo_t* cr, double cx, double cy, double s, Color c, const char* letter) {
    ellipse(cr, cx, cy, s * 0.45, s * 0.45);
    shape(cr, Color::hex("#3a7fd8"), kWhite, s * 0.06);
    text(cr, letter, cx, cy, s * 0.62, c);
}

// Builds the toothed rim and the hole as one path, so a single fill leaves the middle transparent.
void iconGear(cairo_t* cr, double cx, double cy, double s, Color c, double l) {
    const int teeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2 * kPi * i / (teeth * 4);
        // Each tooth takes four steps of 11.25 degrees, two on the outer radius and two on the
        // inner. Steps 0 and 1 (0 and 11.25 degrees) lie at 0.46s, steps 2 and 3 (22.5 and 33.75
        // degrees) at 0.34s, and then the next tooth begins.
        const double r = (i % 4 < 2) ? s * 0.46 : s * 0.34;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    // Starts a separate contour; without it cairo_arc_negative would add a straight line from the
    // rim to the hole.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the rim. Under cairo's default winding rule the two
    // cancel out, so the centre stays empty; a plain cairo_arc would fill it.
    cairo_arc_negative(cr, cx, cy, s * 0.14, 2 * kPi, 0);
    fillRadial(cr, cx, cy, s * 0.46, c.lighter(0.2), c.darker(0.2));
    stroke(cr, c.darker(0.55), l * 0.6);
}

// Draws a level pencil about the origin and lets the transform place it. The three parts meet end
// to end along x: rubber from -0.42s to -0.3s, body to 0.25s, tip to 0.45s. The colours are fixed,
// so a frame's tint has no effect.
void iconPencil(cairo_t* cr, double cx, double cy, double s, double l) {
    scoped(cr, [&] {
        cairo_translate(cr, cx, cy);
        // With y pointing down, a negative angle turns the +x end upwards, so the tip points to
        // the upper right.
        cairo_rotate(cr, -kPi / 4);
        roundedRect(cr, -s * 0.3, -s * 0.1, s * 0.55, s * 0.2, s * 0.03);
        shape(cr, Color::hex("#f2b632"), Color::hex("#6a4a10"), l * 0.5);
        polygon(cr, {{s * 0.25, -s * 0.1}, {s * 0.45, 0}, {s * 0.25, s * 0.1}});
        shape(cr, Color::hex("#f2d8b0"), Color::hex("#6a4a10"), l * 0.5);
        roundedRect(cr, -s * 0.42, -s * 0.1, s * 0.12, s * 0.2, s * 0.04);
        shape(cr, Color::hex("#f08080"), Color::hex("#6a4a10"), l * 0.5);
    });
}

void iconNote(cairo_t* cr, double cx, double cy, double s, Color c) {
    ellipse(cr, cx - s * 0.2, cy + s * 0.25, s * 0.14, s * 0.1);
    fill(cr, c);
    ellipse(cr, cx + s * 0.22, cy + s * 0.17, s * 0.14, s * 0.1);
    fill(cr, c);
    cairo_new_path(cr);
    // Both stems and the slanted beam are one outline. The stems end at the heights of the two
    // heads, 0.25s and 0.17s below the centre, so moving a head means moving its stem end as well.
    polygon(cr, {{cx - s * 0.08, cy + s * 0.25}, {cx - s * 0.08, cy - s * 0.32}, {cx + s * 0.34, cy - s * 0.42},
                 {cx + s * 0.34, cy + s * 0.17}, {cx + s * 0.28, cy + s * 0.17}, {cx + s * 0.28, cy - s * 0.25},
                 {cx - s * 0.02, cy - s * 0.17}, {cx - s * 0.02, cy + s * 0.25}});
    fill(cr, c);
    cairo_new_path(cr);
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double s, Color c, double l) {
    polygon(cr, {{cx - s * 0.4, cy - s * 0.12}, {cx - s * 0.2, cy - s * 0.12}, {cx + s * 0.05, cy - s * 0.36},
                 {cx + s * 0.05, cy + s * 0.36}, {cx - s * 0.2, cy + s * 0.12}, {cx - s * 0.4, cy + s * 0.12}});
    fill(cr, c);
    cairo_new_path(cr);
    for (int i = 1; i <= 2; ++i) {
        // cairo_arc draws a straight line from any current point to its start, so the path is
        // emptied before each wave. The waves are quarter circles of radius 0.16s and 0.32s,
        // opening to the right.
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * 0.05, cy, s * 0.16 * i, -kPi / 4, kPi / 4);
        stroke(cr, c, l);
    }
}

void iconGrid(cairo_t* cr, double cx, double cy, double s, Color c) {
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            // Cells are 0.22s wide and repeat every 0.28s, which leaves gaps of 0.06s. The third
            // column starts at -0.4s + 0.56s = 0.16s and ends at 0.38s.
            roundedRect(cr, cx - s * 0.4 + k * s * 0.28, cy - s * 0.4 + r * s * 0.28, s * 0.22, s * 0.22, s * 0.04);
            fill(cr, c);
            cairo_new_path(cr);
        }
}

void iconReplay(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_new_path(cr);
    // Runs clockwise on screen from -54 to 252 degrees, a sweep of 306, and leaves a gap of 54
    // degrees at the top for the arrowhead.
    cairo_arc(cr, cx, cy, s * 0.3, -kPi * 0.3, kPi * 1.4);
    stroke(cr, c, s * 0.12);
    // Repeats the start angle and radius of the arc above, so the arrowhead sits on its upper
    // right end, about 0.18s right of the centre and 0.24s above it. Change both places together.
    const double a = -kPi * 0.3, r = s * 0.3;
    const Pt tip{cx + r * std::cos(a), cy + r * std::sin(a)};
    polygon(cr, {{tip.x - s * 0.16, tip.y - s * 0.14}, {tip.x + s * 0.16, tip.y - s * 0.04}, {tip.x - s * 0.02, tip.y + s * 0.2}});
    fill(cr, c);
    cairo_new_path(cr);
}

// The face, ticks and hands have fixed colours. The twelve ticks run from 0.34s to 0.4s, inside
// the rim at 0.44s, and the hands are drawn after them from the centre.
void iconClock(cairo_t* cr, double cx, double cy, double s, double l) {
    ellipse(cr, cx, cy, s * 0.44, s * 0.44);
    shape(cr, Color::hex("#f4f0e4"), Color::hex("#3a3040"), l);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        line(cr, {cx + s * 0.34 * std::cos(a), cy + s * 0.34 * std::sin(a)},
             {cx + s * 0.4 * std::cos(a), cy + s * 0.4 * std::sin(a)}, Color::hex("#3a3040"), l * 0.5);
    }
    line(cr, {cx, cy}, {cx, cy - s * 0.3}, Color::hex("#3a3040"), l);
    line(cr, {cx, cy}, {cx + s * 0.2, cy + s * 0.06}, Color::hex("#3a3040"), l);
}

// Takes width and height separately, so the sign stretches with the frame. The control points on
// either side of the centre mirror each other through it, so the line crosses itself without a
// kink. The curve peaks at 0.75 * 0.5h = 0.375h from the middle, and half the stroke adds 0.08h,
// which stays within the frame.
void iconInfinity(cairo_t* cr, double cx, double cy, double w, double h, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + w * 0.15, cy - h * 0.5, cx + w * 0.45, cy - h * 0.5, cx + w * 0.45, cy);
    cairo_curve_to(cr, cx + w * 0.45, cy + h * 0.5, cx + w * 0.15, cy + h * 0.5, cx, cy);
    cairo_curve_to(cr, cx - w * 0.15, cy - h * 0.5, cx - w * 0.45, cy - h * 0.5, cx - w * 0.45, cy);
    cairo_curve_to(cr, cx - w * 0.45, cy + h * 0.5, cx - w * 0.15, cy + h * 0.5, cx, cy);
    stroke(cr, c, h * 0.16);
}

void iconBomb(cairo_t* cr, double cx, double cy, double s, double l) {
    const Color body = Color::hex("#30303a");
    // The fuse and spark come before the body, so the body hides the fuse's lower end. That end
    // lies about 0.32s from the body's centre, inside its radius of 0.36s.
    line(cr, {cx + s * 0.15, cy - s * 0.2}, {cx + s * 0.3, cy - s * 0.38}, Color::hex("#c8a060"), l);
    glow(cr, cx + s * 0.32, cy - s * 0.4, s * 0.12, Color::hex("#ffd040"));
    ellipse(cr, cx - s * 0.04, cy + s * 0.06, s * 0.36, s * 0.36);
    fillRadial(cr, cx - s * 0.04, cy + s * 0.06, s * 0.36, body.lighter(0.35), body.darker(0.3), -s * 0.1, -s * 0.1);
    stroke(cr, Color::hex("#101014"), l * 0.6);
    gloss(cr, cx - s * 0.04, cy + s * 0.06, s * 0.36, s * 0.36, 0.5);
}

// Only lays down the outline, for the caller to fill. It starts at the bottom point, 0.4s below
// the centre, goes up the left lobe to the notch 0.2s above the centre and returns down the right
// one.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.4);
    cairo_curve_to(cr, cx - s * 0.6, cy - s * 0.05, cx - s * 0.3, cy - s * 0.55, cx, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.55, cx + s * 0.6, cy - s * 0.05, cx, cy + s * 0.4);
    cairo_close_path(cr);
}

void iconHome(cairo_t* cr, double cx, double cy, double s, Color c, double l) {
    polygon(cr, {{cx, cy - s * 0.42}, {cx + s * 0.44, cy}, {cx + s * 0.3, cy}, {cx + s * 0.3, cy + s * 0.38},
                 {cx - s * 0.3, cy + s * 0.38}, {cx - s * 0.3, cy}, {cx - s * 0.44, cy}});
    shape(cr, c, c.darker(0.5), l * 0.6);
    // The door ends at 0.1s + 0.28s = 0.38s below the centre, level with the foot of the walls.
    roundedRect(cr, cx - s * 0.08, cy + s * 0.1, s * 0.16, s * 0.28, s * 0.03);
    fill(cr, c.darker(0.45));
    cairo_new_path(cr);
}

void iconCup(cairo_t* cr, double cx, double cy, double w, double h, double l) {
    const Color gold = Color::hex("#f2c230");
    // The handles are full rings, drawn first so that the bowl covers their inner parts. Each
    // spans 0.14w to 0.46w from the middle, while the bowl's rim reaches 0.34w.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * w * 0.3, cy - h * 0.2, w * 0.16, 0, 2 * kPi);
        stroke(cr, gold.darker(0.2), w * 0.08);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.34, cy - h * 0.42);
    cairo_line_to(cr, cx + w * 0.34, cy - h * 0.42);
    cairo_curve_to(cr, cx + w * 0.34, cy, cx + w * 0.1, cy + h * 0.1, cx + w * 0.06, cy + h * 0.18);
    cairo_line_to(cr, cx + w * 0.06, cy + h * 0.3);
    cairo_line_to(cr, cx + w * 0.26, cy + h * 0.44);
    cairo_line_to(cr, cx - w * 0.26, cy + h * 0.44);
    cairo_line_to(cr, cx - w * 0.06, cy + h * 0.3);
    cairo_line_to(cr, cx - w * 0.06, cy + h * 0.18);
    cairo_curve_to(cr, cx - w * 0.1, cy + h * 0.1, cx - w * 0.34, cy, cx - w * 0.34, cy - h * 0.42);
    cairo_close_path(cr);
    shapeVertical(cr, cy - h * 0.42, cy + h * 0.44, gold.lighter(0.35), gold.darker(0.25), gold.darker(0.6), l * 0.6);
}

void iconBars(cairo_t* cr, double cx, double cy, double w, double h, double l) {
    const double heights[] = {0.4, 0.65, 0.9};
    const Color c = Color::hex("#5ab0f0");
    for (int i = 0; i < 3; ++i) {
        // Bar heights come to 0.36h, 0.585h and 0.81h. Subtracting the height from a shared base
        // line at 0.45h below the centre makes the bars grow upwards from the same level.
        const double bh = h * heights[i] * 0.9;
        roundedRect(cr, cx - w * 0.42 + i * w * 0.3, cy + h * 0.45 - bh, w * 0.24, bh, w * 0.04);
        // The gradient spans the whole icon and not the single bar, so the taller bars reach
        // further into its light end.
        shapeVertical(cr, cy - h / 2, cy + h / 2, c.lighter(0.3), c.darker(0.2), c.darker(0.6), l * 0.5);
    }
}

// Draws the shackle first and the body over it. It serves the lock icons and also the closed level
// tiles, so a change here shows in both.
void padlock(cairo_t* cr, double cx, double cy, double s, bool open, double l) {
    const Color metal = Color::hex("#f0c040");
    cairo_new_path(cr);
    // From pi to 2 * pi is the upper half circle, since y points down. The open shackle is shifted
    // right and its ends stop 0.04s above the body; the closed one ends exactly on the body's top
    // edge.
    if (open) cairo_arc(cr, cx + s * 0.18, cy - s * 0.12, s * 0.2, kPi, 2 * kPi);
    else cairo_arc(cr, cx, cy - s * 0.08, s * 0.22, kPi, 2 * kPi);
    stroke(cr, Color::hex("#b8bcc6"), s * 0.1);
    roundedRect(cr, cx - s * 0.34, cy - s * 0.08, s * 0.68, s * 0.5, s * 0.08);
    shapeVertical(cr, cy - s * 0.08, cy + s * 0.42, metal.lighter(0.3), metal.darker(0.25), metal.darker(0.6), l * 0.6);
    ellipse(cr, cx, cy + s * 0.12, s * 0.06, s * 0.07);
    fill(cr, Color::hex("#3a2a10"));
    cairo_new_path(cr);
}

// The big play button: a green pill with a white triangle.
void iconPlay(cairo_t* cr, double w, double h, Color c, double l) {
    roundedRect(cr, l, l, w - 2 * l, h - 2 * l, h * 0.42);
    shapeVertical(cr, 0, h, c.lighter(0.3), c.darker(0.35), c.darker(0.6), l);
    roundedRect(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.36, h * 0.18);
    fill(cr, {1, 1, 1, 0.3});
    cairo_new_path(cr);
    // A small arrow at the right end: the menu writes its label across the middle.
    const double s = h * 0.4, cx = w * 0.82, cy = h / 2;
    polygon(cr, {{cx - s * 0.28, cy - s * 0.38}, {cx + s * 0.42, cy}, {cx - s * 0.28, cy + s * 0.38}});
    shape(cr, kWhite, c.darker(0.6), l * 0.6);
}

// Generic service pictures: a share sign, a game pad, linked nodes, a thumb.
void iconShare(cairo_t* cr, double cx, double cy, double s, double l) {
    roundedRect(cr, cx - s * 0.46, cy - s * 0.46, s * 0.92, s * 0.92, s * 0.18);
    shapeVertical(cr, cy - s / 2, cy + s / 2, Color::hex("#9a7ae0"), Color::hex("#5a3aa0"), Color::hex("#2a1a60"), l);
    const Pt a{cx - s * 0.2, cy}, b{cx + s * 0.2, cy - s * 0.22}, c{cx + s * 0.2, cy + s * 0.22};
    // The links go down before the discs, so the discs cover the line ends.
    line(cr, a, b, kWhite, s * 0.06);
    line(cr, a, c, kWhite, s * 0.06);
    for (Pt p : {a, b, c}) {
        ellipse(cr, p.x, p.y, s * 0.1, s * 0.1);
        fill(cr, kWhite);
        cairo_new_path(cr);
    }
}

void iconPad(cairo_t* cr, double cx, double cy, double s, double l) {
    ellipse(cr, cx, cy, s * 0.46, s * 0.46);
    shapeVertical(cr, cy - s / 2, cy + s / 2, Color::hex("#6adf8a"), Color::hex("#2a9a4a"), Color::hex("#145a28"), l);
    roundedRect(cr, cx - s * 0.32, cy - s * 0.14, s * 0.64, s * 0.3, s * 0.14);
    fill(cr, kWhite);
    cairo_new_path(cr);
    const Color dark = Color::hex("#2a6a3a");
    // Two crossing bars form the direction pad, both centred 0.17s left of the middle. They are
    // filled as one path; having the same direction, they add up under the default winding rule
    // and the crossing stays solid.
    cairo_rectangle(cr, cx - s * 0.24, cy - s * 0.02, s * 0.14, s * 0.05);
    cairo_rectangle(cr, cx - s * 0.195, cy - s * 0.07, s * 0.05, s * 0.15);
    fill(cr, dark);
    cairo_new_path(cr);
    for (int i = 0; i < 2; ++i) {
        ellipse(cr, cx + s * (0.12 + 0.1 * i), cy + s * (0.04 - 0.07 * i), s * 0.04, s * 0.04);
        fill(cr, dark);
        cairo_new_path(cr);
    }
}

void iconNodes(cairo_t* cr, double cx, double cy, double s, double l) {
    ellipse(cr, cx, cy, s * 0.46, s * 0.46);
    shapeVertical(cr, cy - s / 2, cy + s / 2, Color::hex("#f0a040"), Color::hex("#c05a10"), Color::hex("#6a2a00"), l);
    const auto pts = regular(cx, cy, s * 0.26, 5);
    // Joins each node to the next but one. With five nodes that gives 0-2, 1-3, 2-4, 3-0 and 4-1,
    // a five-pointed star; the modulo wraps the last two.
    for (std::size_t i = 0; i < pts.size(); ++i) line(cr, pts[i], pts[(i + 2) % pts.size()], kWhite, s * 0.04);
    for (const Pt& p : pts) {
        ellipse(cr, p.x, p.y, s * 0.07, s * 0.07);
        fill(cr, kWhite);
        cairo_new_path(cr);
    }
}

void iconThumb(cairo_t* cr, double cx, double cy, double s, double l) {
    const Color c = Color::hex("#f0b030");
    roundedRect(cr, cx - s * 0.42, cy - s * 0.02, s * 0.18, s * 0.42, s * 0.04);
    shape(cr, c.darker(0.2), c.darker(0.6), l * 0.6);
    // The hand is a single closed outline, separate from the cuff: up the thumb, along the top
    // edge, round the finger bulges on the right and back along the bottom. Each curve starts
    // where the previous one ended, so moving an end point affects both neighbours.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.2, cy);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.22);
    cairo_line_to(cr, cx, cy - s * 0.42);
    cairo_curve_to(cr, cx + s * 0.12, cy - s * 0.44, cx + s * 0.14, cy - s * 0.2, cx + s * 0.06, cy - s * 0.06);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.06);
    cairo_curve_to(cr, cx + s * 0.46, cy - s * 0.04, cx + s * 0.44, cy + s * 0.1, cx + s * 0.36, cy + s * 0.12);
    cairo_curve_to(cr, cx + s * 0.42, cy + s * 0.2, cx + s * 0.36, cy + s * 0.32, cx + s * 0.28, cy + s * 0.32);
    cairo_curve_to(cr, cx + s * 0.32, cy + s * 0.42, cx + s * 0.24, cy + s * 0.42, cx + s * 0.2, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.42);
    cairo_close_path(cr);
    shape(cr, c, c.darker(0.6), l * 0.6);
}

void iconAvatar(cairo_t* cr, double cx, double cy, double s, double l) {
    const Color c = Color::hex("#bfe8ff");
    // The shoulders are drawn first and the head overlaps them: they start 0.08s below the centre,
    // and the head reaches down to 0.18s.
    ellipse(cr, cx, cy + s * 0.28, s * 0.34, s * 0.2);
    shape(cr, c.darker(0.2), c.darker(0.6), l * 0.6);
    ellipse(cr, cx, cy - s * 0.08, s * 0.24, s * 0.26);
    shape(cr, c, c.darker(0.6), l * 0.6);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, cx + side * s * 0.09, cy - s * 0.1, s * 0.04, s * 0.06);
        fill(cr, Color::hex("#20202a"));
        cairo_new_path(cr);
    }
}

// Chooses the picture by the frame's "kind"; an unknown or absent kind that matches no branch
// draws nothing and reports nothing. Helpers that are not handed c keep their own colours.
// Infinity, cup, bars and play receive the frame's width and height and can stretch, while the
// others scale evenly with f.u().
void paintIcon(cairo_t* cr, const Frame& f) {
    const std::string kind = f.str("kind");
    const Color c = f.color("color", "#ffffff");
    const double cx = f.w / 2, cy = f.h / 2, s = f.u(), l = lw(f);
    if (kind == "arrow") iconArrow(cr, cx, cy, s, c, l, f.flag("left"));
    else if (kind == "check") iconCheck(cr, cx, cy, s, c);
    else if (kind == "plus") iconPlus(cr, cx, cy, s, c, l);
    else if (kind == "info") iconLetter(cr, cx, cy, s, c, "i");
    else if (kind == "help") iconLetter(cr, cx, cy, s, c, "?");
    else if (kind == "gear") iconGear(cr, cx, cy, s, c, l);
    else if (kind == "pencil") iconPencil(cr, cx, cy, s, l);
    else if (kind == "note") iconNote(cr, cx, cy, s, c);
    else if (kind == "speaker") iconSpeaker(cr, cx, cy, s, c, l);
    else if (kind == "grid") iconGrid(cr, cx, cy, s, c);
    else if (kind == "replay") iconReplay(cr, cx, cy, s, c);
    else if (kind == "clock") iconClock(cr, cx, cy, s, l);
    else if (kind == "infinity") iconInfinity(cr, cx, cy, f.w, f.h, c);
    else if (kind == "bomb") iconBomb(cr, cx, cy, s, l);
    else if (kind == "home") iconHome(cr, cx, cy, s, c, l);
    else if (kind == "cup") iconCup(cr, cx, cy, f.w, f.h, l);
    else if (kind == "bars") iconBars(cr, cx, cy, f.w, f.h, l);
    else if (kind == "lock") padlock(cr, cx, cy, s, false, l);
    else if (kind == "open_lock") padlock(cr, cx, cy, s, true, l);
    else if (kind == "play") iconPlay(cr, f.w, f.h, c, l);
    else if (kind == "share") iconShare(cr, cx, cy, s, l);
    else if (kind == "pad") iconPad(cr, cx, cy, s, l);
    else if (kind == "nodes") iconNodes(cr, cx, cy, s, l);
    else if (kind == "thumb") iconThumb(cr, cx, cy, s, l);
    else if (kind == "avatar") iconAvatar(cr, cx, cy, s, l);
    else if (kind == "heart") {
        heartPath(cr, cx, cy + s * 0.04, s);
        shapeVertical(cr, 0, f.h, c.lighter(0.3), c.darker(0.25), c.darker(0.6), l);
        gloss(cr, cx - s * 0.1, cy, s * 0.3, s * 0.3, 0.5);
    }
}

// ---- Gems, glows, dots ----

void paintGem(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#e03050");
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.46, l = std::max(1.0, r * 0.06);
    const auto outer = regular(cx, cy, r, 6, kPi / 6);
    // The smaller hexagon uses the same count and starting angle as the outer one, so corner i of
    // one faces corner i of the other and the facet lines below do not cross. Raising it by 0.1r
    // makes the lower facets look deeper.
    const auto inner = regular(cx, cy - r * 0.1, r * 0.5, 6, kPi / 6);
    polygon(cr, outer);
    fillRadial(cr, cx, cy, r, c.lighter(0.5), c.darker(0.4), -r * 0.2, -r * 0.3);
    stroke(cr, c.darker(0.6), l);
    for (std::size_t i = 0; i < 6; ++i) line(cr, outer[i], inner[i], c.lighter(0.3).alpha(0.7), l * 0.6);
    polygon(cr, inner);
    shape(cr, c.lighter(0.35), c.lighter(0.6), l * 0.6);
    star(cr, cx - r * 0.25, cy - r * 0.3, r * 0.25, r * 0.04, 4);
    fill(cr, {1, 1, 1, 0.9});
    cairo_new_path(cr);
}

void paintFlash(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#60b8ff");
    scoped(cr, [&] {
        cairo_translate(cr, f.w / 2, f.h / 2);
        // Maps a circle of radius 1 onto the frame, so the glow becomes an ellipse in frames that
        // are not square: 200 x 100 gives scales of 100 and 50. The glows below must therefore use
        // unit sizes, not pixels.
        cairo_scale(cr, f.w / 2, f.h / 2);
        glow(cr, 0, 0, 1, c);
        glow(cr, 0, 0, 0.35, {1, 1, 1, 0.9});
    });
}

// "on" and "off" get fixed colours with an outline of at least 1; any other style is a plain white
// dot without one.
void paintDot(cairo_t* cr, const Frame& f) {
    const std::string style = f.str("style", "white");
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.42;
    ellipse(cr, cx, cy, r, r);
    if (style == "on") shape(cr, Color::hex("#f0d040"), Color::hex("#7a5a10"), std::max(1.0, r * 0.15));
    else if (style == "off") shape(cr, Color::hex("#5a4a6a"), Color::hex("#2a2036"), std::max(1.0, r * 0.15));
    else fill(cr, kWhite);
    cairo_new_path(cr);
}

// A white arrow pointing up (the drawn path's head).
void paintPointer(cairo_t* cr, const Frame& f) {
    // The third point pulls the base up to 0.68 of the height between the two tails at 0.9, which
    // gives the notch of an arrowhead.
    polygon(cr, {{f.w / 2, f.h * 0.06}, {f.w * 0.94, f.h * 0.9}, {f.w / 2, f.h * 0.68}, {f.w * 0.06, f.h * 0.9}});
    fill(cr, kWhite);
    cairo_new_path(cr);
}

// ---- Panels, borders, bars ----

void paintPanel(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#2a1a40");
    const double l = std::max(1.0, f.u() * 0.04);
    // Corners grow with the panel but stop at 24: u = 80 gives 20, while u = 200 would give 50 and
    // is held at 24.
    roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, std::min(f.u() * 0.25, 24.0));
    if (f.str("style") == "grey") fillVertical(cr, 0, f.h, Color::hex("#9a9a9a"), Color::hex("#4a4a4a"));
    else fillVertical(cr, 0, f.h, c.lighter(0.2), c.darker(0.3));
    stroke(cr, f.str("style") == "grey" ? Color::hex("#c8c8c8") : c.lighter(0.5), l);
}

// Straight pieces fill the middle half of their thickness and run the full length of the frame, so
// pieces laid end to end join without a gap. "side" draws the same as "vert", and any other piece
// name gives the four-cornered ornament.
void paintBorder(cairo_t* cr, const Frame& f) {
    const std::string piece = f.str("piece", "horz");
    const Color gold = Color::hex("#c8a0f0");
    const double t = piece == "vert" ? f.w : piece == "horz" ? f.h : f.u();
    if (piece == "horz") {
        cairo_rectangle(cr, 0, f.h * 0.25, f.w, f.h * 0.5);
        fillVertical(cr, f.h * 0.25, f.h * 0.75, gold.lighter(0.3), gold.darker(0.3));
    } else if (piece == "vert" || piece == "side") {
        cairo_rectangle(cr, f.w * 0.25, 0, f.w * 0.5, f.h);
        fillHorizontal(cr, f.w * 0.25, f.w * 0.75, gold.lighter(0.3), gold.darker(0.3));
    } else {
        polygon(cr, regular(f.w / 2, f.h / 2, t * 0.45, 4));
        fillRadial(cr, f.w / 2, f.h / 2, t * 0.45, gold.lighter(0.5), gold.darker(0.3));
        stroke(cr, gold.darker(0.5), std::max(1.0, t * 0.08));
    }
    cairo_new_path(cr);
}

void paintBar(cairo_t* cr, const Frame& f) {
    const std::string style = f.str("style", "frame");
    const double l = std::max(1.0, f.h * 0.12), r = f.h * 0.45;
    // An inset of half the line width puts the outer edge of the frame's stroke right on the image
    // border. With h = 50 the line is 6 wide and the outline sits 3 in.
    roundedRect(cr, l / 2, l / 2, f.w - l, f.h - l, r);
    if (style == "frame") {
        stroke(cr, Color::hex("#d8c8f0"), l);
        return;
    }
    if (style == "gloss") {
        // The gloss covers the upper half of the area inside the line width: for h = 50 it runs
        // from y = 6 to y = 25. This style has no base of its own and ignores the colour.
        roundedRect(cr, l, l, f.w - 2 * l, (f.h - 2 * l) * 0.5, r * 0.6);
        fill(cr, {1, 1, 1, 0.45});
        cairo_new_path(cr);
        return;
    }
    const Color c = f.color("color", "#60c040");
    fillVertical(cr, 0, f.h, c.lighter(0.35), c.darker(0.3));
    stroke(cr, c.darker(0.55), l * 0.6);
}

void paintSplitter(cairo_t* cr, const Frame& f) {
    cairo_rectangle(cr, f.w * 0.3, 0, f.w * 0.4, f.h);
    // Builds the gradient by hand because it needs three stops: clear at the top, 80% white in the
    // middle and clear again at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this releases only the local one;
    // without it each splitter would leak a pattern.
    cairo_pattern_destroy(p);
}

// Twelve spokes with the lit one advancing frame by frame.
void paintLoading(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.46;
    for (int i = 0; i < 12; ++i) {
        // Counts how many steps ago a spoke was lit. Adding 12 keeps the remainder from going
        // negative for spokes ahead of the lit one. At index 3, spoke 3 has age 0, spoke 2 age 1
        // and spoke 4 age 11.
        const int age = (f.index - i + 12) % 12;  // 0: the lit spoke
        const double a = -kPi / 2 + 2 * kPi * i / 12;
        // Dividing by 13 keeps the oldest spoke visible: age 11 gives 1 - 11/13, about 0.15.
        const double alpha = 1.0 - age / 13.0;
        line(cr, {cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a)},
             {cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a)}, Color{1, 1, 1, alpha}, r * 0.14);
    }
}

// The plate of the time-freeze button and its frost.
void paintFrost(cairo_t* cr, const Frame& f) {
    // The seed comes from the frame's name, so the star pattern is tied to the name and not to the
    // order in which frames are painted. Adding or reordering the draws below changes the picture.
    Rng rng = Rng::of(f.name);
    roundedRect(cr, 1, 1, f.w - 2, f.h - 2, f.h * 0.4);
    fill(cr, Color::hex("#d8f4ff").alpha(0.35));
    cairo_save(cr);
    // Clips to the plate outline that must still be in the path after the fill above; with an
    // empty path the clip would hide every star. The save and restore around it keep the clip from
    // affecting later drawing.
    cairo_clip(cr);
    for (int i = 0; i < 10; ++i) {
        const double x = rng.range(0, f.w), y = rng.range(0, f.h), r = f.h * rng.range(0.15, 0.3);
        star(cr, x, y, r, r * 0.15, 6);
        fill(cr, {1, 1, 1, 0.6});
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// A closed level tile (dark, with a lock) or an open one (bright; the screen draws the number).
void paintLevelTile(cairo_t* cr, const Frame& f) {
    const bool open = f.flag("open");
    const double l = std::max(1.0, f.u() * 0.05);
    roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, f.u() * 0.2);
    if (open) shapeVertical(cr, 0, f.h, Color::hex("#8a5ad8"), Color::hex("#4a2a8a"), Color::hex("#d8c0ff"), l);
    else shapeVertical(cr, 0, f.h, Color::hex("#4a4058"), Color::hex("#241c30"), Color::hex("#6a6078"), l);
    roundedRect(cr, f.w * 0.12, f.h * 0.1, f.w * 0.76, f.h * 0.3, f.u() * 0.14);
    fill(cr, {1, 1, 1, open ? 0.3 : 0.1});
    cairo_new_path(cr);
    // The lock goes on last, so the sheen does not lie over it.
    if (!open) padlock(cr, f.w / 2, f.h * 0.52, f.u() * 0.5, false, l);
}

// An episode card: a framed night landscape with its number, or a "coming soon" card.
void paintEpisodeCard(cairo_t* cr, const Frame& f) {
    const std::string n = f.str("n", "1");
    const bool soon = n == "soon";
    const double l = std::max(1.0, f.u() * 0.03);
    // Cards "1" and "2" have their own sky, and any other number shares the third colour. The
    // number itself is printed as given, so a new episode works without a change here but looks
    // like the third.
    const Color sky = soon ? Color::hex("#3a3a44") : Color::hex(n == "1" ? "#2a3a7a" : n == "2" ? "#5a2a6a" : "#1a5a5a");
    roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, f.u() * 0.1);
    fillVertical(cr, 0, f.h, sky.lighter(0.2), sky.darker(0.4));
    cairo_save(cr);
    // Keeps the hills and the moon's glow inside the rounded card, since the hill shape below runs
    // out to the frame's square corners.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, f.h * 0.7);
    cairo_curve_to(cr, f.w * 0.3, f.h * 0.55, f.w * 0.6, f.h * 0.8, f.w, f.h * 0.6);
    cairo_line_to(cr, f.w, f.h);
    cairo_line_to(cr, 0, f.h);
    cairo_close_path(cr);
    fill(cr, sky.darker(0.55));
    cairo_new_path(cr);
    glow(cr, f.w * 0.7, f.h * 0.25, f.u() * 0.2, Color{1, 1, 0.85, soon ? 0.2 : 0.8});
    cairo_restore(cr);
    // The outline is laid down again because the hills replaced it, and cairo's save and restore
    // do not cover the path. It is stroked after the restore so the clip cannot cut off its outer
    // half. At a width of 2 * l and an inset of l, the stroke ends exactly at the image border.
    roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, f.u() * 0.1);
    stroke(cr, Color::hex("#e8d8ff"), l * 2);
    if (soon) text(cr, "?", f.w / 2, f.h * 0.45, f.h * 0.35, {1, 1, 1, 0.7});
    else text(cr, n, f.w / 2, f.h * 0.45, f.h * 0.38, kWhite);
}

// Uses the same unit-circle mapping as paintFlash, so the shadow stretches with the frame.
void paintDropShadow(cairo_t* cr, const Frame& f) {
    scoped(cr, [&] {
        cairo_translate(cr, f.w / 2, f.h / 2);
        cairo_scale(cr, f.w / 2, f.h / 2);
        glow(cr, 0, 0, 1, Color{0, 0, 0, 0.7});
    });
}

// The game's title: "Spirit Portal" over a glowing ring. The words stand in
// the upper left, so the main menu's play button (right of centre, low) never
// covers them.
void paintTitle(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2;
    glow(cr, cx, cy, f.u() * 0.55, Color::hex("#9a6aff").alpha(0.6));
    ellipse(cr, cx, cy, f.w * 0.36, f.h * 0.36);
    stroke(cr, Color::hex("#b48cff").alpha(0.8), f.u() * 0.05);
    const std::string words[] = {"SPIRIT", "PORTAL"};
    for (int i = 0; i < 2; ++i) {
        // Rows are centred on 0.24 and 0.48 of the height. With h = 300 that is y = 72 and y = 144
        // for letters of size 63.
        const double x = f.w * 0.37, y = f.h * (0.24 + 0.24 * i), size = f.h * 0.21;
        textPath(cr, words[i], x, y, size, f.w * 0.56);
        stroke(cr, Color::hex("#2a1450"), size * 0.16);
        // Lays the same letters down again for the fill, which covers the inner half of the dark
        // stroke and leaves the outer half as an edge. Filling first would let the stroke eat into
        // the letters.
        textPath(cr, words[i], x, y, size, f.w * 0.56);
        // The gradient follows each word's own row, so both words run through the full range from
        // cream to orange.
        fillVertical(cr, y - size / 2, y + size / 2, Color::hex("#fff6c0"), Color::hex("#f0a030"));
        cairo_new_path(cr);
    }
}

} // namespace

// The painters above are local to this source file, so this table is how other code gets at them.
// The keys must match the painter names used by the frame descriptions; a later assignment under
// the same key replaces the earlier one.
void addInterfacePainters(PainterTable& t) {
    t["button"] = {paintButton, nullptr};
    t["sheen"] = {paintSheen, nullptr};
    t["off_mark"] = {paintOffMark, nullptr};
    t["icon"] = {paintIcon, nullptr};
    t["gem"] = {paintGem, nullptr};
    t["flash"] = {paintFlash, nullptr};
    t["dot"] = {paintDot, nullptr};
    t["pointer"] = {paintPointer, nullptr};
    t["panel"] = {paintPanel, nullptr};
    t["border"] = {paintBorder, nullptr};
    t["bar"] = {paintBar, nullptr};
    t["splitter"] = {paintSplitter, nullptr};
    t["loading"] = {paintLoading, nullptr};
    t["frost"] = {paintFrost, nullptr};
    t["level_tile"] = {paintLevelTile, nullptr};
    t["episode_card"] = {paintEpisodeCard, nullptr};
    t["drop_shadow"] = {paintDropShadow, nullptr};
    t["title"] = {paintTitle, nullptr};
}

} // namespace assetgen
