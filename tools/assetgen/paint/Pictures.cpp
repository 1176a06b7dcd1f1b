// Larger illustrations: the studio splash and turning eye, the tutorial
// panels, the opening cut scene's pictures, the main-menu backdrop and
// portal, the skill pictures and the masks. Most are composed of the
// smaller painters' pictures.
#include <cmath>

#include "../Painter.h"
#include "Creatures.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Fills the whole w by h area first, so it has to be the first thing painted in a picture. The
// stars keep to the upper 70 %, and all their randomness comes from the one generator made from
// seed: each star takes five draws, so an added or removed draw changes every star after it.
void nightSky(cairo_t* cr, double w, double h, Color top, Color bottom, int stars, std::string_view seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, top, bottom);
    // The fill helpers leave the path in place; without this the sky's rectangle would still be
    // part of the first star's path.
    cairo_new_path(cr);
    Rng rng = Rng::of(seed);
    for (int i = 0; i < stars; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h * 0.7);
        // About nine stars in ten are small. On a sky whose shorter side is 1000 pixels they get a
        // radius of 1.2 to 2.5, the others 3 to 5.
        const double r = std::min(w, h) * (rng.unit() < 0.9 ? rng.range(0.0012, 0.0025) : rng.range(0.003, 0.005));
        glow(cr, x, y, r * 4, Color{0.8, 0.85, 1, 0.5});
        ellipse(cr, x, y, r, r);
        fill(cr, Color{1, 1, 0.95, rng.range(0.6, 1)});
        cairo_new_path(cr);
    }
}

// Here x and y are the top left corner of the creature's box, not its centre. The origin is moved
// there inside scoped, so that the shift ends with the creature.
void creatureAt(cairo_t* cr, const std::string& kind, const char* color, const std::string& expr, double x, double y,
                double w, double h, bool ghost = false) {
    scoped(cr, [&] {
        cairo_translate(cr, x, y);
        drawCreature(cr, {kind, Color::hex(color), expr, 1}, w, h, ghost);
    });
}

// Draws five spiral arms, then a rim and a bright centre over their ends. The outer glow reaches
// 1.4 r, so a caller has to leave room beyond r. As the arms are 72 degrees apart, a turn by that
// angle gives the same picture again.
void portalRing(cairo_t* cr, double cx, double cy, double r, double turn) {
    glow(cr, cx, cy, r * 1.4, Color::hex("#8a4aff").alpha(0.6));
    for (int arm = 0; arm < 5; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 30; ++i) {
            // Along an arm t goes from 0 to 1 while the radius grows from a quarter of r to r and
            // the angle advances 2.6 radians. With turn 0, arm 1 starts at 72 degrees and ends on
            // the rim at about 221.
            const double t = i / 30.0, a = turn + arm * 2 * kPi / 5 + t * 2.6, rr = r * (0.25 + 0.75 * t);
            if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        stroke(cr, Color::hex("#d8b8ff").alpha(0.8), r * 0.07);
    }
    // Rim and centre come last: the rim covers the arms' outer ends at r, and the glow of 0.4 r
    // covers their inner ends at 0.25 r.
    ellipse(cr, cx, cy, r, r);
    stroke(cr, Color::hex("#f0e0ff"), r * 0.06);
    glow(cr, cx, cy, r * 0.4, {1, 1, 1, 0.9});
}

// ---- The studio splash ----

void paintSplashBackdrop(cairo_t* cr, const Frame& f) {
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    fillRadial(cr, f.w / 2, f.h * 0.45, std::max(f.w, f.h) * 0.7, Color::hex("#3a2a5a"), Color::hex("#08060e"));
    cairo_new_path(cr);
}

// An eye whose iris carries uneven marks, so its turning shows.
void eyeWheel(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
    fillRadial(cr, cx, cy, r, Color::hex("#9af0ff"), Color::hex("#1a5a8a"));
    stroke(cr, Color::hex("#0a1a2a"), r * 0.06);
    for (int i = 0; i < 9; ++i) {
        // Nine marks stand 40 degrees apart, every third one longer. Their outer ends lie 0.25
        // radians further round than the inner ones, so the marks slant. On their own they would
        // look the same after a third of a turn.
        const double a = 2 * kPi * i / 9;
        const double len = i % 3 == 0 ? 0.92 : 0.7;
        line(cr, {cx + r * 0.35 * std::cos(a), cy + r * 0.35 * std::sin(a)},
             {cx + r * len * std::cos(a + 0.25), cy + r * len * std::sin(a + 0.25)}, Color::hex("#e8ffff").alpha(0.7), r * 0.06);
    }
    ellipse(cr, cx, cy, r * 0.3, r * 0.3);
    fill(cr, Color::hex("#06080c"));
    cairo_new_path(cr);
    // The glint sits off centre but wholly inside the pupil: its far edge is about 0.24 r out, and
    // the pupil ends at 0.3 r.
    ellipse(cr, cx + r * 0.1, cy - r * 0.12, r * 0.08, r * 0.08);
    fill(cr, {1, 1, 1, 0.9});
    cairo_new_path(cr);
}

// The rim's stroke adds 3 % to the radius, which makes 0.484 of f.u(), so the wheel stays just
// inside half of it.
void paintEyeWheel(cairo_t* cr, const Frame& f) { eyeWheel(cr, f.w / 2, f.h / 2, f.u() * 0.47); }

// The studio emblem: a hooded arch with an eye socket where the logo screen
// lays its turning eye (centred 42 % down, 53 % of the width across); "full"
// draws the eye in and adds the game's name below.
void paintEmblem(cairo_t* cr, const Frame& f) {
    const bool full = f.flag("full");
    // With "full" the emblem takes the upper 80 % and the name the rest, so every height in the
    // arch is measured from h and not from f.h. The eye then sits at 0.42 * 0.8 = 0.336 of the
    // frame.
    const double w = f.w, h = full ? f.h * 0.8 : f.h, cx = w / 2, eyeY = h * 0.42, eyeR = w * 0.265;
    glow(cr, cx, eyeY, w * 0.5, Color::hex("#7a4ad0").alpha(0.5));
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.06, h * 0.97);
    cairo_line_to(cr, w * 0.06, eyeY);
    // With y pointing down, the arc from pi to 2 pi runs over the top. Its radius of 0.44 w ends
    // it at 0.06 w and 0.94 w, exactly above the straight sides. The top lies at 0.42 h - 0.44 w,
    // so h must be at least about 1.05 w to keep the arch in the frame.
    cairo_arc(cr, cx, eyeY, w * 0.44, kPi, 2 * kPi);
    cairo_line_to(cr, w * 0.94, h * 0.97);
    cairo_close_path(cr);
    shapeVertical(cr, 0, h, Color::hex("#5a3a9a"), Color::hex("#1a1030"), Color::hex("#c8a8ff"), w * 0.025);
    for (int i = 0; i < 3; ++i)
        line(cr, {w * (0.3 + 0.2 * i), h * 0.75}, {w * (0.3 + 0.2 * i), h * 0.93}, Color::hex("#c8a8ff").alpha(0.5), w * 0.02);
    // The socket is 8 % larger than the eye, which leaves a dark ring round it.
    ellipse(cr, cx, eyeY, eyeR * 1.08, eyeR * 1.08);
    shape(cr, Color::hex("#0a0612"), Color::hex("#e0c8ff"), w * 0.02);
    if (full) {
        eyeWheel(cr, cx, eyeY, eyeR);
        // The outline is stroked first and the letters are filled over it, so only its outer half
        // shows. Position, size and width limit must be the same in both calls or the two come
        // apart.
        textPath(cr, "SPIRIT PORTAL", cx, f.h * 0.9, f.h * 0.09, w * 0.92);
        stroke(cr, Color::hex("#2a1450"), f.h * 0.02);
        text(cr, "SPIRIT PORTAL", cx, f.h * 0.9, f.h * 0.09, Color::hex("#f0e0ff"), w * 0.92);
    }
}

// ---- Tutorial panels ----

void tutorialFrame(cairo_t* cr, const Frame& f) {
    const double l = std::max(1.0, f.u() * 0.02);
    // The stroke is 2 l wide on a path set in by l, so its outer edge falls on the frame's edge.
    // With l 4 the border covers 0 to 8.
    roundedRect(cr, l, l, f.w - 2 * l, f.h - 2 * l, f.u() * 0.06);
    fillVertical(cr, 0, f.h, Color::hex("#2a3a6a"), Color::hex("#121a30"));
    stroke(cr, Color::hex("#b8c8ff"), l * 2);
}

void chainWithCreature(cairo_t* cr, const Frame& f, bool broken) {
    const double u = f.u();
    // The whole chain has four pieces (121 units) in 0.4 of the height, and each broken half has
    // two (57 units) in 0.18. That keeps the links nearly the same size in both panels; change
    // count and height together.
    const Params chain{{"n", "4"}};
    if (!broken) {
        paintInto(cr, "chain", chain, f.w * 0.46, f.h * 0.06, u * 0.08, f.h * 0.4);
        // Painted after the chain, whose lower end at 0.46 of the height is hidden behind the
        // creature's box, which begins at 0.44.
        creatureAt(cr, "box", "#3f7fe0", "fear", f.w * 0.36, f.h * 0.44, u * 0.3, u * 0.3);
        line(cr, {f.w * 0.25, f.h * 0.3}, {f.w * 0.75, f.h * 0.18}, {1, 1, 1, 0.9}, u * 0.03);
        paintInto(cr, "finger", {}, f.w * 0.7, f.h * 0.12, u * 0.14, u * 0.36);
        return;
    }
    paintInto(cr, "chain", Params{{"n", "2"}}, f.w * 0.46, f.h * 0.06, u * 0.08, f.h * 0.18);
    paintInto(cr, "chain", Params{{"n", "2"}}, f.w * 0.5, f.h * 0.5, u * 0.08, f.h * 0.18);
    creatureAt(cr, "box", "#3f7fe0", "dead", f.w * 0.38, f.h * 0.62, u * 0.3, u * 0.3);
    paintInto(cr, "spirit", {}, f.w * 0.62, f.h * 0.3, u * 0.2, u * 0.2);
}

// The step counts from 0 here, while the catalogue's counts from 1; paintTutorial subtracts the
// one. The portal turns by 0.3 radians from step to step.
void spiritCapture(cairo_t* cr, const Frame& f, int step) {
    const double u = f.u();
    const Pt start{f.w * 0.2, f.h * 0.6}, end{f.w * 0.78, f.h * 0.4};
    portalRing(cr, end.x, end.y, u * 0.16, 0.3 * step);
    cairo_new_path(cr);
    cairo_move_to(cr, start.x, start.y);
    cairo_curve_to(cr, f.w * 0.4, f.h * 0.2, f.w * 0.55, f.h * 0.8, end.x, end.y);
    // The temporary vector lasts until the end of this call, which is enough because cairo copies
    // the dash lengths.
    cairo_set_dash(cr, std::vector<double>{u * 0.03, u * 0.03}.data(), 2, 0);
    stroke(cr, {1, 1, 1, 0.8}, u * 0.015);
    // The dash is part of cairo's drawing state; left on, it would break up later strokes too.
    cairo_set_dash(cr, nullptr, 0, 0);
    const double t = step / 2.0;
    // The spirit moves on the straight line from start to end with a small lift, not on the dashed
    // curve itself, so a new curve does not move it. At step 1 t is 0.5, and the spirit's centre
    // is at 0.49 of the width and 0.5 - 0.05 = 0.45 of the height.
    const Pt at{start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t - std::sin(t * kPi) * f.h * 0.05};
    // Step 2 already reaches the portal. From step 3 on t would run past the end, so no spirit is
    // drawn: it has gone in.
    if (step < 3) paintInto(cr, "spirit", {}, at.x - u * 0.1, at.y - u * 0.1, u * 0.2, u * 0.2);
    if (step == 1) paintInto(cr, "finger", {}, at.x, at.y, u * 0.12, u * 0.3);
}

void paintTutorial(cairo_t* cr, const Frame& f) {
    tutorialFrame(cr, f);
    // A kind without a branch below, such as the default "blank", gives the empty panel.
    const std::string kind = f.str("kind", "blank");
    const double u = f.u();
    if (kind == "chain") chainWithCreature(cr, f, f.integer("step", 1) == 2);
    else if (kind == "capture") spiritCapture(cr, f, f.integer("step", 1) - 1);
    else if (kind == "cannon") {
        paintInto(cr, "cannon", Params{{"dir", "right"}}, f.w * 0.12, f.h * 0.5, u * 0.45, u * 0.3);
        paintInto(cr, "puff", Params{}, f.w * 0.45, f.h * 0.38, u * 0.3, u * 0.3, 2, 9);
        paintInto(cr, "spirit", {}, f.w * 0.68, f.h * 0.25, u * 0.22, u * 0.22);
    } else if (kind == "glass") {
        const bool bar = f.integer("step", 1) == 2;
        const Params glass{{"shape", "rect"}};
        if (bar) paintInto(cr, "glass", glass, f.w * 0.1, f.h * 0.25, f.w * 0.8, f.h * 0.5);
        else {
            paintInto(cr, "glass", glass, f.w * 0.2, f.h * 0.55, f.w * 0.6, f.h * 0.3);
            creatureAt(cr, "box", "#e0443c", "anger", f.w * 0.4, f.h * 0.2, u * 0.3, u * 0.3);
        }
    }
}

// A pointing finger, fingertip at the top.
void paintFinger(cairo_t* cr, const Frame& f) {
    const Color skin = Color::hex("#f2c8a0"), line = Color::hex("#6a4028");
    const double w = f.w, h = f.h, l = std::max(1.0, w * 0.06);
    // The finger reaches down to 0.62 of the height and the hand starts at 0.45, so painting the
    // hand second hides the finger's lower end. The nail goes on last.
    roundedRect(cr, w * 0.3, h * 0.02, w * 0.4, h * 0.6, w * 0.2);
    shape(cr, skin, line, l);
    roundedRect(cr, w * 0.08, h * 0.45, w * 0.84, h * 0.53, w * 0.25);
    shape(cr, skin, line, l);
    roundedRect(cr, w * 0.36, h * 0.05, w * 0.28, h * 0.1, w * 0.1);
    fill(cr, Color::hex("#fbe6d4"));
    cairo_new_path(cr);
}

// The tutorial arrow, moving along its length over eight frames.
void paintTutorialArrow(cairo_t* cr, const Frame& f) {
    // The half sine goes out and back. With eight frames the shift is 0 at index 0 and 7 and about
    // 0.117 of the width at 3 and 4, so the loop closes without a jump. The arrow takes 86 % of
    // the width, which leaves room for the 12 % of travel. The max keeps a single frame from
    // dividing by zero.
    const double off = std::sin(kPi * f.index / std::max(1, f.count - 1)) * f.w * 0.12;
    const double h = f.h, w = f.w * 0.86;
    polygon(cr, {{off, h * 0.32}, {off + w * 0.62, h * 0.32}, {off + w * 0.62, h * 0.05}, {off + w, h / 2},
                 {off + w * 0.62, h * 0.95}, {off + w * 0.62, h * 0.68}, {off, h * 0.68}});
    shape(cr, Color::hex("#ffd040"), Color::hex("#7a4a00"), std::max(1.0, h * 0.08));
}

// ---- The opening cut scene ----

void villageNight(cairo_t* cr, double w, double h) {
    // The seed is fixed, so the "village" and "capture" scenes ask for the same stars. Moon, hills
    // and huts follow from back to front.
    nightSky(cr, w, h, Color::hex("#0c1030"), Color::hex("#3a2a5a"), 80, "village");
    paintInto(cr, "moon", {}, w * 0.7, h * 0.06, h * 0.25, h * 0.25);
    paintInto(cr, "hills", Params{{"style", "rolling"}, {"color", "#1e3a34"}}, 0, h * 0.45, w, h * 0.55);
    for (int i = 0; i < 4; ++i)
        paintInto(cr, "hut", Params{{"style", i % 2 ? "round" : "large"}}, w * (0.12 + 0.2 * i), h * 0.55, h * 0.22, h * 0.22);
}

void framingTree(cairo_t* cr, double w, double h, bool left) {
    scoped(cr, [&] {
        if (left) {
            // Moving by w and then scaling by -1 turns x into w - x. The tree that fills 0.2 w to
            // w then fills 0 to 0.8 w, so one drawing serves both sides, each touching its own
            // edge.
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        paintInto(cr, "tree", Params{{"style", "dark"}}, w * 0.2, 0, w * 0.8, h);
    });
}

void paintScene(cairo_t* cr, const Frame& f) {
    // Village, storm, capture, gloat and forest begin with a full sky and cover the frame. The
    // other kinds paint no full background of their own, and an unknown kind draws nothing.
    const std::string kind = f.str("kind");
    const double w = f.w, h = f.h, u = f.u();
    if (kind == "village") villageNight(cr, w, h);
    else if (kind == "tree_left") framingTree(cr, w, h, true);
    else if (kind == "tree_right") framingTree(cr, w, h, false);
    else if (kind == "spirits") {
        Rng rng = Rng::of(f.name);
        for (int i = 0; i < 6; ++i)
            paintInto(cr, "spirit", {}, rng.range(0, w - u * 0.3), rng.range(0, h - u * 0.3), u * 0.3, u * 0.3);
    } else if (kind == "lightning") {
        cairo_rectangle(cr, 0, 0, w, h);
        fillRadial(cr, w * 0.6, h * 0.2, std::max(w, h), {1, 1, 1, 0.35}, {1, 1, 1, 0});
        // Without this the frame's rectangle would be stroked along with the bolt.
        cairo_new_path(cr);
        Rng rng = Rng::of(f.name);
        cairo_move_to(cr, w * 0.6, 0);
        // Each point strays up to 0.08 from 0.6 of the width and not from the point before, so the
        // bolt cannot wander off. Eight steps of a tenth end it at 0.8 of the height.
        for (int i = 1; i <= 8; ++i) cairo_line_to(cr, w * (0.6 + rng.range(-0.08, 0.08)), h * 0.1 * i);
        stroke(cr, {1, 1, 0.9, 0.95}, u * 0.02);
    } else if (kind == "storm") {
        nightSky(cr, w, h, Color::hex("#180c28"), Color::hex("#40284a"), 20, f.name);
        portalRing(cr, w / 2, h * 0.4, u * 0.3, 0.0);
    } else if (kind == "portal") {
        portalRing(cr, w / 2, h / 2, u * 0.42, 1.0);
    } else if (kind == "invaders") {
        creatureAt(cr, "box", "#e0443c", "anger", w * 0.08, h * 0.45, w * 0.26, w * 0.26);
        creatureAt(cr, "bull", "#f2c230", "anger", w * 0.38, h * 0.35, w * 0.26, w * 0.26);
        creatureAt(cr, "box", "#3f7fe0", "laf", w * 0.68, h * 0.48, w * 0.26, w * 0.26);
    } else if (kind == "capture") {
        villageNight(cr, w, h);
        creatureAt(cr, "box", "#e0443c", "laf", w * 0.1, h * 0.5, u * 0.4, u * 0.4);
        for (int i = 0; i < 3; ++i) paintInto(cr, "spirit", {}, w * (0.5 + 0.14 * i), h * 0.3, u * 0.2, u * 0.2);
    } else if (kind == "gloat") {
        nightSky(cr, w, h, Color::hex("#140a20"), Color::hex("#3a1a3a"), 30, f.name);
        creatureAt(cr, "bull", "#f2c230", "laf", w * 0.2, h * 0.25, w * 0.6, w * 0.6);
    } else if (kind == "eyes") {
        Rng rng = Rng::of(f.name);
        for (int i = 0; i < 5; ++i) {
            const double x = rng.range(w * 0.1, w * 0.9), y = rng.range(h * 0.1, h * 0.9), r = u * 0.05;
            for (double side : {-1.0, 1.0}) {
                // The eyes stand 3.2 r apart and a glow reaches 2.2 r, so the second eye's glow
                // stops short of the first eye, which is already painted.
                glow(cr, x + side * r * 1.6, y, r * 2.2, Color::hex("#ffd020"));
                ellipse(cr, x + side * r * 1.6, y, r * 0.7, r * 0.45);
                fill(cr, Color::hex("#fff8c0"));
                cairo_new_path(cr);
            }
        }
    } else if (kind == "forest") {
        nightSky(cr, w, h, Color::hex("#060a10"), Color::hex("#14241c"), 30, f.name);
        // Five trees, each a fifth of the width, stand edge to edge across the frame.
        for (int i = 0; i < 5; ++i) paintInto(cr, "tree", Params{{"style", "dark"}}, w * 0.2 * i, 0, w * 0.2, h);
    } else if (kind == "creature") {
        // The pointer from c_str() may be used only within this call, because the text it points
        // into need not outlive the statement.
        creatureAt(cr, f.str("creature", "box"), f.str("color", "#e0443c").c_str(), f.str("expr", "laf"), w * 0.05,
                   h * 0.05, w * 0.9, h * 0.9);
    } else if (kind == "hero") {
        glow(cr, w / 2, h / 2, u * 0.5, Color::hex("#c0f0ff").alpha(0.7));
        paintInto(cr, "spirit", Params{{"expr", "anger"}}, w * 0.2, h * 0.1, w * 0.6, h * 0.8);
    }
}

// ---- Loose images ----

void paintMenuBackdrop(cairo_t* cr, const Frame& f) {
    nightSky(cr, f.w, f.h, Color::hex("#0a0c2a"), Color::hex("#4a2a6a"), 120, "menu");
    // Painted before both ranges of hills, so that they cover the lower part of the glow.
    glow(cr, f.w * 0.45, f.h * 0.5, f.h * 0.6, Color::hex("#9a6aff").alpha(0.35));
    paintInto(cr, "hills", Params{{"style", "jagged"}, {"color", "#2a2048"}}, 0, f.h * 0.5, f.w, f.h * 0.5);
    paintInto(cr, "hills", Params{{"style", "rolling"}, {"color", "#1a1430"}}, 0, f.h * 0.68, f.w, f.h * 0.32);
}

// A level's overlay picture: an opaque dusk panorama of hills under a rising
// moon, for the back layers (a JPEG has no transparency).
void paintHillsPanorama(cairo_t* cr, const Frame& f) {
    nightSky(cr, f.w, f.h, Color::hex("#1c2a5a"), Color::hex("#d08a5a"), 40, "overlay_hills");
    // The glow's centre is also the moon's: the moon's box starts half its size, 0.14 of the
    // height, left of and above this point. Move the two together.
    glow(cr, f.w * 0.72, f.h * 0.38, f.h * 0.35, Color::hex("#ffe8b0").alpha(0.5));
    paintInto(cr, "moon", {}, f.w * 0.72 - f.h * 0.14, f.h * 0.24, f.h * 0.28, f.h * 0.28);
    paintInto(cr, "hills", Params{{"style", "jagged"}, {"color", "#4a3a6a"}}, 0, f.h * 0.35, f.w, f.h * 0.65);
    paintInto(cr, "hills", Params{{"style", "rolling"}, {"color", "#2d4a3a"}}, 0, f.h * 0.6, f.w, f.h * 0.4);
}

// At 0.36 the glow of 1.4 r reaches 0.504 of f.u(), about to the edge of the frame.
void paintPortal(cairo_t* cr, const Frame& f) { portalRing(cr, f.w / 2, f.h / 2, f.u() * 0.36, 0.5); }

void skillPanel(cairo_t* cr, const Frame& f, Color c) {
    // The border is 4 pixels wide whatever the size of the frame, and the inset of 2 puts its
    // outer edge on the frame's edge.
    roundedRect(cr, 2, 2, f.w - 4, f.h - 4, f.u() * 0.06);
    fillVertical(cr, 0, f.h, c.lighter(0.15), c.darker(0.5));
    stroke(cr, Color::hex("#e0d0ff"), 4);
    // Where the screen sets the title: 300 x 38 points, 14 in and 12 down, on a picture drawn at half size.
    roundedRect(cr, f.w * 28 / 660, f.h * 24 / 386, f.w * 600 / 660, f.h * 76 / 386, 14);
    fill(cr, {0, 0, 0, 0.3});
    cairo_new_path(cr);
}

void paintSkillPicture(cairo_t* cr, const Frame& f) {
    // No kind means "power", but a kind that is not known falls through to the bomb panel. The
    // title band of skillPanel ends at 100 / 386, about 0.26 of the height, which is why the
    // pictures placed on a panel start at 0.3 or lower.
    const std::string kind = f.str("kind", "power");
    const double w = f.w, h = f.h, u = f.u();
    if (kind == "power") {
        skillPanel(cr, f, Color::hex("#6a2a3a"));
        star(cr, w * 0.55, h * 0.6, u * 0.3, u * 0.14, 10);
        fill(cr, Color::hex("#ffd040"));
        cairo_new_path(cr);
        paintInto(cr, "spirit", Params{{"expr", "anger"}}, w * 0.22, h * 0.36, u * 0.4, u * 0.4);
        creatureAt(cr, "box", "#e0443c", "dead", w * 0.58, h * 0.46, u * 0.34, u * 0.34);
    } else if (kind == "speed") {
        skillPanel(cr, f, Color::hex("#2a4a6a"));
        // The speed lines end at half the width, where the spirit's box begins, so they trail
        // behind it.
        for (int i = 0; i < 5; ++i) line(cr, {w * 0.1, h * (0.45 + 0.08 * i)}, {w * 0.5, h * (0.45 + 0.08 * i)}, {1, 1, 1, 0.5}, u * 0.02);
        paintInto(cr, "spirit", {}, w * 0.5, h * 0.36, u * 0.45, u * 0.45);
    } else if (kind == "time") {
        skillPanel(cr, f, Color::hex("#2a5a5a"));
        paintInto(cr, "icon", Params{{"kind", "clock"}}, w * 0.14, h * 0.3, u * 0.55, u * 0.55);
        paintInto(cr, "frost", {}, w * 0.1, h * 0.45, u * 0.65, u * 0.3);
    } else {
        skillPanel(cr, f, Color::hex("#4a2a6a"));
        paintInto(cr, "icon", Params{{"kind", "bomb"}}, w * 0.2, h * 0.3, u * 0.5, u * 0.5);
        paintInto(cr, "explosion", {}, w * 0.5, h * 0.3, u * 0.55, u * 0.55, 5, 13);
    }
}

// Masks: white shows, black hides, with a black border all round.
void paintMask(cairo_t* cr, const Frame& f) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // By default 4 pixels of black stay on each side. A smaller opening is centred: showW 60 in a
    // frame 100 wide leaves 20 left and right.
    const double vw = f.num("showW", f.w - 8), vh = f.num("showH", f.h - 8);
    roundedRect(cr, (f.w - vw) / 2, (f.h - vh) / 2, vw, vh, f.num("radius", 0));
    fill(cr, {1, 1, 1, 1});
    cairo_new_path(cr);
}

} // namespace

// These pictures register no outline. Names such as "finger" are also passed to paintInto above,
// so renaming an entry means changing those calls too.
void addPicturePainters(PainterTable& t) {
    t["splash_backdrop"] = {paintSplashBackdrop, nullptr};
    t["eye_wheel"] = {paintEyeWheel, nullptr};
    t["emblem"] = {paintEmblem, nullptr};
    t["tutorial"] = {paintTutorial, nullptr};
    t["finger"] = {paintFinger, nullptr};
    t["tutorial_arrow"] = {paintTutorialArrow, nullptr};
    t["scene"] = {paintScene, nullptr};
    t["menu_backdrop"] = {paintMenuBackdrop, nullptr};
    t["portal"] = {paintPortal, nullptr};
    t["hills_panorama"] = {paintHillsPanorama, nullptr};
    t["skill_picture"] = {paintSkillPicture, nullptr};
    t["mask"] = {paintMask, nullptr};
}

} // namespace assetgen
