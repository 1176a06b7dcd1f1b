// Smoke, fire, sparks, glows, spirits and their particles.
#include <cmath>

#include "../Painter.h"
#include "Creatures.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// How far through its range a frame is, 0 for the first and 1 for the last.
double progress(const Frame& f) { return f.count > 1 ? static_cast<double>(f.index) / (f.count - 1) : 0; }

void puffCluster(cairo_t* cr, double cx, double cy, double r, Color c, Rng& rng, int blobs) {
    for (int i = 0; i < blobs; ++i) {
        const double a = rng.range(0, 2 * kPi), d = rng.range(0, r * 0.55);
        const double br = r * rng.range(0.35, 0.55);
        const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        ellipse(cr, x, y, br, br);
        fillRadial(cr, x, y, br, c.lighter(0.25), c.darker(0.1), -br * 0.3, -br * 0.3);
        cairo_new_path(cr);
    }
}

// A smoke puff that grows and thins out over its range.
void paintPuff(cairo_t* cr, const Frame& f) {
    // All frames with the same seed place the same blobs, so the range reads as one puff growing.
    // Halfway through, the radius is 0.34 u and the opacity 0.625; at the end they are 0.48 u and
    // 0.25. The puff also starts slightly low and rises to the centre.
    const double t = progress(f);
    const double r = f.u() * (0.2 + 0.28 * t);
    const Color base = f.color("color", "#b8b8be");
    Rng rng = Rng::of(f.str("seed", "puff"));
    // The blobs are gathered in a group so that the fade applies to the finished puff. Fading each
    // blob by itself would show where they overlap.
    cairo_push_group(cr);
    puffCluster(cr, f.w / 2, f.h / 2 + f.h * 0.05 * (1 - t), r, base, rng, 9);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1.0 - 0.75 * t);
}

// A fireball: a white flash, a spiky orange ball, then dark smoke and embers over it.
void fireball(cairo_t* cr, double cx, double cy, double r, double u, double t, Rng& rng) {
    star(cr, cx, cy, r * 1.15, r * 0.7, 11, t * 2);
    fillRadial(cr, cx, cy, r * 1.15, Color::hex("#ffe27a"), Color::hex("#e8461e"));
    cairo_new_path(cr);
    glow(cr, cx, cy, r * (1.0 - 0.4 * t), Color::hex("#fff6d0"));
    // Embers appear once t passes 0.3 and fly outwards ahead of the ball's edge. They draw from
    // the generator that the smoke goes on using, so a change to their number also rearranges the
    // smoke.
    for (int i = 0; i < 7 && t > 0.3; ++i) {
        const double a = rng.range(0, 2 * kPi), d = r * (0.9 + t);
        glow(cr, cx + d * std::cos(a), cy + d * std::sin(a), u * 0.05, Color::hex("#ffb040"));
    }
}

void paintExplosion(cairo_t* cr, const Frame& f) {
    const double t = progress(f), u = f.u(), cx = f.w / 2, cy = f.h / 2;
    // The fire is at full strength up to 0.55 and then fades in a straight line, half gone at 0.75
    // and out at 0.95.
    const double fire = t < 0.55 ? 1.0 : std::max(0.0, 1 - (t - 0.55) / 0.4);
    // The square root makes the blast fast at first: a quarter of the way through, the radius is
    // already 0.30 u, half of its growth from 0.12 u to 0.48 u.
    const double r = u * (0.12 + 0.36 * std::sqrt(t));
    // Each frame restarts from the same fixed seed, which keeps the random parts related from one
    // frame to the next.
    Rng rng = Rng::of("explosion");
    if (fire > 0) {
        cairo_push_group(cr);
        fireball(cr, cx, cy, r, u, t, rng);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fire);
    }
    if (t > 0.35) {
        // Smoke thickens from 0.35 to full at 0.75, holds until 0.8 and then thins to 0.4 at the
        // last frame. With the 0.9 below, that leaves an opacity of 0.36 at the end. It is painted
        // after the fire and so covers it.
        const double smoke = std::min(1.0, (t - 0.35) * 2.5) * (t > 0.8 ? 1 - (t - 0.8) * 3 : 1);
        cairo_push_group(cr);
        puffCluster(cr, cx, cy - u * 0.05 * t, r * 1.05, Color::hex("#5a5058"), rng, 10);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, smoke * 0.9);
    }
}

// A spark: a burst of short rays that turns from frame to frame.
void paintSpark(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, u = f.u();
    // The whole range turns the star by an eighth of a circle, after which eight rays look the
    // same again, so the animation loops without a jump. Dividing by the count, not by one less,
    // keeps the last frame from repeating the first. The inner star turns twice as far the other
    // way, a quarter circle, which suits its four rays.
    const double turn = 2 * kPi * f.index / std::max(1, f.count) / 8;
    glow(cr, cx, cy, u * 0.5, Color::hex("#ffcc40").alpha(0.7));
    star(cr, cx, cy, u * 0.46, u * 0.12, 8, turn);
    fill(cr, Color::hex("#fff2a0"));
    cairo_new_path(cr);
    star(cr, cx, cy, u * 0.3, u * 0.08, 4, -turn * 2);
    fill(cr, {1, 1, 1, 1});
    cairo_new_path(cr);
}

void paintWisp(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#60b0ff");
    const double cx = f.w / 2, cy = f.h / 2, u = f.u();
    // Three layers from soft to sharp: a wide glow in the colour, a paler core, and four thin rays
    // on top.
    glow(cr, cx, cy, u * 0.5, c.alpha(0.8));
    glow(cr, cx, cy, u * 0.25, c.lighter(0.6));
    star(cr, cx, cy, u * 0.3, u * 0.04, 4, kPi / 4);
    fill(cr, {1, 1, 1, 0.8});
    cairo_new_path(cr);
}

void paintBall(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#d04040");
    // The radius must match outlineBall's 0.46. For u = 100 it is 46 with a rim line of 3.68, so
    // the paint reaches 47.84 and stays within the 50 available.
    const double r = f.u() * 0.46, cx = f.w / 2, cy = f.h / 2;
    ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx, cy, r, c.lighter(0.45), c.darker(0.35), -r * 0.4, -r * 0.4);
    stroke(cr, c.darker(0.6), std::max(1.0, r * 0.08));
    gloss(cr, cx, cy, r, r, 0.7);
}

Outline outlineBall(const Frame& f) {
    Outline o;
    o.add(Circle{{f.w / 2, f.h / 2}, f.u() * 0.46});
    return o;
}

// The ragged stone orb: twelve rim points, every second one pushed out so
// that each wedge of three rim points and the centre is convex.
std::vector<Pt> ragRim(const Frame& f) {
    // Seeding with the frame's name gives paintOrb and outlineOrb the same rim although each
    // computes it anew. Any further random draw in here would have to be the same for both.
    Rng rng = Rng::of(f.name);
    std::vector<Pt> rim;
    for (int i = 0; i < 12; ++i) {
        // Starts at the top and goes clockwise on screen, 30 degrees a step.
        const double a = -kPi / 2 + 2 * kPi * i / 12;
        const double r = f.u() * (i % 2 ? rng.range(0.46, 0.48) : rng.range(0.38, 0.42));
        rim.push_back({f.w / 2 + r * std::cos(a), f.h / 2 + r * std::sin(a)});
    }
    return rim;
}

Outline outlineOrb(const Frame& f) {
    Outline o;
    if (f.str("style") != "rag") {
        // The same 0.45 as the radius in paintOrb; change both or neither.
        o.add(Circle{{f.w / 2, f.h / 2}, f.u() * 0.45});
        return o;
    }
    const auto rim = ragRim(f);
    // Starting at the even, inner points puts the pushed-out point in the middle of each wedge.
    // Starting at an odd one would put a dent there and could make the wedge concave. The last
    // wedge wraps round to point 0.
    for (int i = 0; i < 12; i += 2) o.add({{f.w / 2, f.h / 2}, rim[i], rim[i + 1], rim[(i + 2) % 12]});
    return o;
}

void paintOrb(cairo_t* cr, const Frame& f) {
    const Color stone = Color::hex("#8c8a84");
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.45, lw = std::max(1.0, f.u() * 0.04);
    if (f.str("style") == "rag") polygon(cr, ragRim(f));
    else ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx, cy, r, stone.lighter(0.35), stone.darker(0.4), -r * 0.35, -r * 0.35);
    stroke(cr, stone.darker(0.65), lw);
    // The spots use a separate generator, so the rim keeps its shape whatever is drawn here. They
    // stay within 0.7 r, or 0.315 u, which is inside even the innermost rim points at 0.38 u.
    Rng rng = Rng::of(f.name, 7);
    for (int i = 0; i < 5; ++i) {
        const double a = rng.range(0, 2 * kPi), d = rng.range(0, r * 0.6);
        ellipse(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * 0.1, r * 0.07);
        fill(cr, stone.darker(0.3).alpha(0.6));
        cairo_new_path(cr);
    }
}

// A wing at one angle of its flap; six frames go down and back up.
void drawWing(cairo_t* cr, double w, double h, double angle, Color c, double alpha) {
    const double lw = std::max(1.0, std::min(w, h) * 0.04);
    scoped(cr, [&] {
        // The wing hangs from a pivot near the left edge, and the longest feather reaches from
        // there to 0.93 of the width when level.
        cairo_translate(cr, w * 0.15, h * 0.55);
        cairo_rotate(cr, angle);
        // Runs from the shortest feather, 0.42 of the width, to the longest, 0.78, so the longest
        // is painted last and lies on top. Each shorter one is turned a further 0.18 radians and
        // shaded a little darker.
        for (int i = 3; i >= 0; --i) {
            const double len = w * (0.78 - 0.12 * i), wid = h * 0.13;
            cairo_save(cr);
            cairo_rotate(cr, 0.18 * i);
            ellipse(cr, len / 2, 0, len / 2, wid);
            // Restoring brings back the unrotated axes but keeps the path, which cairo does not
            // save with the state. The tilted oval is thus still there to be filled and stroked.
            cairo_restore(cr);
            shape(cr, c.darker(0.06 * i).alpha(alpha), c.darker(0.5).alpha(alpha), lw);
        }
    });
}

// One full swing per range. Six frames give -0.6, -0.3, 0.3, 0.6, 0.3 and -0.3 radians, where
// negative is wing up, and the next step would be the first frame again.
double flapAngle(const Frame& f) { return -0.6 * std::cos(2 * kPi * f.index / std::max(1, f.count)); }

void paintWing(cairo_t* cr, const Frame& f) { drawWing(cr, f.w, f.h, flapAngle(f), f.color("color", "#fff4c8"), 1); }
void paintGhostWing(cairo_t* cr, const Frame& f) { drawWing(cr, f.w, f.h, flapAngle(f), {1, 1, 1, 1}, 0.7); }

void paintFeather(cairo_t* cr, const Frame& f) {
    const double lw = std::max(1.0, f.u() * 0.05);
    scoped(cr, [&] {
        cairo_translate(cr, f.w / 2, f.h / 2);
        // Frame 2 stands upright and its neighbours lean 0.45 radians more with each step, so
        // frames 0 and 4 mirror each other.
        cairo_rotate(cr, (f.index - 2) * 0.45);
        ellipse(cr, 0, 0, f.u() * 0.2, f.u() * 0.46);
        fillVertical(cr, -f.u() * 0.46, f.u() * 0.46, {1, 1, 1, 0.95}, Color::hex("#d8e4ff").alpha(0.8));
        cairo_new_path(cr);
        line(cr, {0, -f.u() * 0.46}, {0, f.u() * 0.5}, Color::hex("#a0a8c0"), lw);
    });
}

void paintGhost(cairo_t* cr, const Frame& f) {
    // The phase is fixed at 1, so a ghost with the "eyes" expression looks right.
    CreatureLook look{f.str("kind", "box"), f.color("color", "#a0c0ff"), f.str("expr", "idle"), 1};
    scoped(cr, [&] {
        cairo_translate(cr, f.w * 0.1, 0);
        // The creature gets 0.8 of the frame both ways because its tail hangs a quarter of its
        // height below it: 0.8 times 1.25 fills the frame exactly. The shift by 0.1 centres it
        // sideways.
        drawCreature(cr, look, f.w * 0.8, f.h * 0.8, true);
    });
}

// The generic spirit: a round head trailing a wavy tail.
void paintSpirit(cairo_t* cr, const Frame& f) {
    const double w = f.w, h = f.h;
    const Color c = f.color("color", "#bfe8ff");
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.12, h * 0.45);
    cairo_curve_to(cr, w * 0.12, h * 0.02, w * 0.88, h * 0.02, w * 0.88, h * 0.45);
    cairo_curve_to(cr, w * 0.88, h * 0.8, w * 0.75, h * 0.95, w * 0.62, h * 0.8);
    cairo_curve_to(cr, w * 0.5, h * 1.0, w * 0.4, h * 0.78, w * 0.3, h * 0.95);
    cairo_curve_to(cr, w * 0.16, h * 0.85, w * 0.12, h * 0.7, w * 0.12, h * 0.45);
    cairo_close_path(cr);
    // The body fades downwards, so the wavy hem is fainter than the head while the white rim stays
    // even.
    shapeVertical(cr, 0, h, c.alpha(0.95), c.alpha(0.4), {1, 1, 1, 0.9}, std::max(1.0, f.u() * 0.04));
    const std::string expr = f.str("expr", "idle");
    // "eater" is no expression drawFace knows; it stands for the frightened face with its open
    // mouth, set a little higher.
    if (expr == "eater") {
        drawFace(cr, w / 2, h * 0.38, w * 0.6, "fear", c);
    } else {
        drawFace(cr, w / 2, h * 0.4, w * 0.6, expr, c);
    }
}

void paintBubble(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = f.u() * 0.46;
    ellipse(cr, cx, cy, r, r);
    // Almost clear in the middle and half opaque at the rim, so what lies behind shows through.
    fillRadial(cr, cx, cy, r, Color::hex("#c8f0ff").alpha(0.08), Color::hex("#a0e0ff").alpha(0.5));
    stroke(cr, Color{1, 1, 1, 0.8}, std::max(1.0, r * 0.05));
    gloss(cr, cx, cy, r, r, 0.8);
}

// Lens flares: a bright core with rays (the number of rays is a parameter).
void paintFlare(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, u = f.u();
    const Color c = f.color("color", "#fff0c0");
    glow(cr, cx, cy, u * 0.5, c.alpha(0.5));
    // The turn parameter counts steps of 22.5 degrees. With the default four rays, step 4 looks
    // like step 0 again.
    star(cr, cx, cy, u * 0.5, u * 0.05, f.integer("rays", 4), kPi / 8 * f.integer("turn", 0));
    // The outer colour is the flare's own at zero opacity, so the rays melt away towards their
    // tips.
    fillRadial(cr, cx, cy, u * 0.5, {1, 1, 1, 1}, c.alpha(0));
    cairo_new_path(cr);
    glow(cr, cx, cy, u * 0.18, {1, 1, 1, 1});
}

void paintHalo(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, u = f.u();
    const Color c = f.color("color", "#b0e0ff");
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, cx, cy, u * (0.38 + 0.03 * i), u * (0.38 + 0.03 * i));
        // Three nested rings get thinner outwards, with widths of 0.10, 0.07 and 0.04 u. The
        // comparison adds 0.25 for the middle one alone, giving opacities of 0.35, 0.6 and 0.35.
        stroke(cr, c.alpha(0.35 + 0.25 * (i == 1)), u * (0.1 - 0.03 * i));
    }
}

void paintGlowline(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#a0e8ff");
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (f.flag("taper")) {
        // DEST_IN paints no colour; it multiplies what is already there by the new shape's
        // opacity, so the line fades from nothing at the left to full at the right. The rectangle
        // spans the whole frame for that reason. The operator is put back afterwards, or later
        // drawing on this context would also act as a mask.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_rectangle(cr, 0, 0, f.w, f.h);
        fillHorizontal(cr, 0, f.w, {1, 1, 1, 0}, {1, 1, 1, 1});
        cairo_new_path(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
}

void paintShard(cairo_t* cr, const Frame& f) {
    Rng rng = Rng::of(f.name);
    std::vector<Pt> pts;
    // Triangles and four-cornered shards alternate from frame to frame. The jitter of 0.3 radians
    // is well below half the spacing, 1.57 for four corners, so the points stay in order round the
    // centre and the edges do not cross.
    const int n = 3 + f.index % 2;
    for (int i = 0; i < n; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / n + rng.range(-0.3, 0.3);
        const double r = f.u() * rng.range(0.3, 0.48);
        pts.push_back({f.w / 2 + r * std::cos(a), f.h / 2 + r * std::sin(a)});
    }
    polygon(cr, pts);
    shape(cr, Color::hex("#bff0ff").alpha(0.6), Color{1, 1, 1, 0.9}, std::max(1.0, f.u() * 0.05));
}

// One broken chain link, tilted differently in each frame.
void paintChainPiece(cairo_t* cr, const Frame& f) {
    const Color steel = Color::hex("#9aa0aa");
    scoped(cr, [&] {
        cairo_translate(cr, f.w / 2, f.h / 2);
        cairo_rotate(cr, f.index * 0.5);
        // The corner radius is half the link's width, which rounds the short ends completely. The
        // second, narrower stroke over the same shape leaves a dark edge of 0.05 u on each side of
        // the steel.
        roundedRect(cr, -f.w * 0.22, -f.h * 0.4, f.w * 0.44, f.h * 0.8, f.w * 0.22);
        stroke(cr, steel.darker(0.5), f.u() * 0.22);
        roundedRect(cr, -f.w * 0.22, -f.h * 0.4, f.w * 0.44, f.h * 0.8, f.w * 0.22);
        stroke(cr, steel, f.u() * 0.12);
    });
}

void paintStarShape(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h * 0.53, r = f.u() * 0.48;
    const std::string style = f.str("style", "gold");
    star(cr, cx, cy, r, r * 0.45, 5);
    // Any style other than "dark" and "outline" gets the gold star, which adds a half-size pale
    // star as a sheen.
    if (style == "dark") {
        shape(cr, Color::hex("#1c1624").alpha(0.85), Color::hex("#4a3e5c"), std::max(1.0, r * 0.06));
    } else if (style == "outline") {
        stroke(cr, {1, 1, 1, 0.9}, std::max(1.0, r * 0.08));
    } else {
        shapeVertical(cr, cy - r, cy + r, Color::hex("#fff080"), Color::hex("#f0a010"), Color::hex("#a05a00"),
                      std::max(1.0, r * 0.07));
        star(cr, cx, cy, r * 0.5, r * 0.22, 5);
        fill(cr, {1, 1, 1, 0.35});
        cairo_new_path(cr);
    }
}

void paintStarFlare(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, u = f.u();
    glow(cr, cx, cy, u * 0.5, Color::hex("#ffe070").alpha(0.8));
    star(cr, cx, cy, u * 0.5, u * 0.06, 8);
    fillRadial(cr, cx, cy, u * 0.5, {1, 1, 0.9, 1}, Color::hex("#ffd040").alpha(0));
    cairo_new_path(cr);
}

// A twinkle that opens and closes over its frames.
void paintTwinkle(cairo_t* cr, const Frame& f) {
    // The added ones keep the twinkle from vanishing at either end. Five frames give 0.5, 0.87, 1,
    // 0.87 and 0.5. The rays' inner radius does not follow t, so a small twinkle looks stubbier
    // than a full one.
    const double t = std::sin(kPi * (f.index + 1) / (f.count + 1));
    const double cx = f.w / 2, cy = f.h / 2, u = f.u();
    glow(cr, cx, cy, u * 0.5 * t, Color::hex("#fff4b0").alpha(0.7));
    star(cr, cx, cy, u * 0.48 * t, u * 0.06, 4, f.index * 0.2);
    fill(cr, {1, 1, 1, 1});
    cairo_new_path(cr);
}

void paintAttractorRing(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, u = f.u();
    const Color c = f.color("color", "#9ad8ff");
    ellipse(cr, cx, cy, u * 0.42, u * 0.42);
    stroke(cr, c.alpha(0.5), u * 0.1);
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        // Without a fresh path cairo_arc would join each dash to the previous one. Dashes start
        // every 0.785 radians and cover 0.45, leaving gaps of about 0.335.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, u * 0.42, a, a + 0.45);
        stroke(cr, {1, 1, 1, 0.9}, u * 0.035);
    }
}

void paintAttractorTwist(cairo_t* cr, const Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, u = f.u();
    const Color c = f.color("color", "#9ad8ff");
    for (int arm = 0; arm < 3; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            // Radius and angle both grow evenly with t, which gives a spiral with equal spacing.
            // Each arm winds through 3.5 radians, a little over half a circle, and the arms start
            // a third of a circle apart.
            const double t = i / 40.0, a = arm * 2 * kPi / 3 + t * 3.5, r = u * 0.48 * t;
            if (i == 0) cairo_move_to(cr, cx, cy);
            else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        stroke(cr, c.alpha(0.8), u * 0.05);
    }
    // Drawn last to cover the point where the three arms meet.
    glow(cr, cx, cy, u * 0.2, {1, 1, 1, 0.8});
}

} // namespace

// Each name maps to a painter and an outline function. Only the ball and the orb supply an
// outline; the others are pure pictures and pass null. A new effect that needs a shape must trace
// it from the same numbers its painter uses.
void addEffectPainters(PainterTable& t) {
    t["puff"] = {paintPuff, nullptr};
    t["explosion"] = {paintExplosion, nullptr};
    t["spark"] = {paintSpark, nullptr};
    t["wisp"] = {paintWisp, nullptr};
    t["ball"] = {paintBall, outlineBall};
    t["orb"] = {paintOrb, outlineOrb};
    t["wing"] = {paintWing, nullptr};
    t["ghost_wing"] = {paintGhostWing, nullptr};
    t["feather"] = {paintFeather, nullptr};
    t["ghost"] = {paintGhost, nullptr};
    t["spirit"] = {paintSpirit, nullptr};
    t["bubble"] = {paintBubble, nullptr};
    t["flare"] = {paintFlare, nullptr};
    t["halo"] = {paintHalo, nullptr};
    t["glowline"] = {paintGlowline, nullptr};
    t["shard"] = {paintShard, nullptr};
    t["chain_piece"] = {paintChainPiece, nullptr};
    t["star_shape"] = {paintStarShape, nullptr};
    t["star_flare"] = {paintStarFlare, nullptr};
    t["twinkle"] = {paintTwinkle, nullptr};
    t["attractor_ring"] = {paintAttractorRing, nullptr};
    t["attractor_twist"] = {paintAttractorTwist, nullptr};
}

} // namespace assetgen
