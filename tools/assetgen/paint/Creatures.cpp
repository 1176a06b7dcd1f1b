/*
 * Turns a creature's look into a recipe of ovals, rounded boxes and polygons plus a spot for the
 * face, and uses that recipe both to paint the creature and to trace its outline. Because
 * drawCreature and creatureOutline build the recipe from the same look and size, picture and
 * outline stay in step; the jumper alone is traced as a plain circle instead. Parts are painted in
 * list order, and the main body has to come last, since the gloss and the flyer's finer tracing
 * both pick the last part. The painters at the end read the look from a frame and add the
 * two-piece bobble creature, which reuses the same head.
 */
#include "Creatures.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One smooth piece of a body; its outline is the polygon that follows it.
struct Part {
    enum Kind { Oval, RoundBox, Poly } kind = Oval;
    double x = 0, y = 0, w = 0, h = 0, r = 0;  // Oval: centre and radii; RoundBox: box and corner
    std::vector<Pt> pts;                        // Poly, clockwise
    Color color;
    bool solid = true;  // false: drawn but not part of the body
    bool coil = false;  // a RoundBox drawn as a coiled spring
};

// Parts are listed back to front, so later ones hide the roots of earlier ones, and the body goes
// last. The face values are its centre and its width, all in frame units.
struct Recipe {
    std::vector<Part> parts;
    double faceX = 0, faceY = 0, faceS = 0;
};

// The trailing solid and coil fields keep their defaults here, so an oval counts as part of the
// body.
Part oval(double cx, double cy, double rx, double ry, Color c) { return {Part::Oval, cx, cy, rx, ry, 0, {}, c}; }
Part roundBox(double x, double y, double w, double h, double r, Color c) {
    return {Part::RoundBox, x, y, w, h, r, {}, c};
}
Part poly(std::vector<Pt> pts, Color c, bool solid = true) { return {Part::Poly, 0, 0, 0, 0, 0, std::move(pts), c, solid}; }

// On a 100 x 100 frame the margin is 6, which leaves a box 88 wide with a corner of 22 and a face
// 80 wide at the centre. The margin leaves room for the outline stroke.
Recipe boxBody(double w, double h, Color c) {
    const double m = std::min(w, h) * 0.06;
    return {{roundBox(m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.22, c)}, w / 2, h * 0.5, w * 0.8};
}

// The horns come before the head, so the head covers their lower ends. The head starts at 0.2 of
// the height and its height gives up the margin: at 100 x 100 it runs from 20 to 94.
Recipe bullBody(double w, double h, Color c) {
    const double m = std::min(w, h) * 0.06;
    const Color horn = Color::hex("#f6ead0");
    Recipe r{{poly({{w * 0.10, h * 0.34}, {w * 0.04, h * 0.03}, {w * 0.30, h * 0.26}}, horn),
              poly({{w * 0.70, h * 0.26}, {w * 0.96, h * 0.03}, {w * 0.90, h * 0.34}}, horn),
              roundBox(m, h * 0.2, w - 2 * m, h * 0.8 - m, std::min(w, h) * 0.2, c)},
             w / 2, h * 0.58, w * 0.78};
    return r;
}

// The claws sit at the two lower corners and reach in under the oval, which is painted after them
// and hides the overlap.
Recipe clingerBody(double w, double h, Color c) {
    const Color claw = c.darker(0.45);
    return {{poly({{w * 0.02, h * 0.98}, {w * 0.14, h * 0.64}, {w * 0.28, h * 0.84}}, claw),
             poly({{w * 0.72, h * 0.84}, {w * 0.86, h * 0.64}, {w * 0.98, h * 0.98}}, claw),
             oval(w / 2, h * 0.5, w * 0.42, h * 0.44, c)},
            w / 2, h * 0.46, w * 0.66};
}

// The radius is held by whichever side is tighter. At 100 x 100 it is 40, so the body ends at x =
// 84 and covers the beak's base at 74, while the tip sticks out to 99. The creature therefore
// faces right.
Recipe flyerBody(double w, double h, Color c) {
    const Color beak = Color::hex("#f07a1a");
    const double r = std::min(w * 0.4, h * 0.46);
    return {{poly({{w * 0.74, h * 0.46}, {w * 0.99, h * 0.58}, {w * 0.74, h * 0.70}}, beak),
             oval(w * 0.44, h * 0.52, r, r, c)},
            w * 0.44, h * 0.46, r * 1.6};
}

// The leaf is passed as not solid: it is drawn, but creatureOutline leaves it out, so it has no
// effect on the traced shape.
Recipe friendlyBody(double w, double h, Color c) {
    const Color leaf = Color::hex("#58c24a");
    const double r = std::min(w, h) * 0.4;
    return {{poly({{w * 0.5, h * 0.2}, {w * 0.62, h * 0.02}, {w * 0.76, h * 0.08}}, leaf, false),
             oval(w / 2, h * 0.56, r, r * 1.02, c)},
            w / 2, h * 0.56, r * 1.7};
}

// A hot bomb ignores the look's colour and turns red. The small box on top is solid too, so it
// becomes a polygon of its own in the outline.
Recipe bombBody(double w, double h, Color c, bool hot) {
    const double r = std::min(w, h) * 0.41;
    const Color body = hot ? Color::hex("#e8402a") : c;
    return {{roundBox(w * 0.56, h * 0.04, w * 0.18, h * 0.2, w * 0.04, Color::hex("#5a5a60")),
             oval(w / 2, h * 0.56, r, r, body)},
            w / 2, h * 0.58, r * 1.6};
}

// The jumper squashes (phase 2) and stretches (phase 3) on its spring.
Recipe jumperBody(double w, double h, Color c, int phase) {
    // Squashing widens the ball while it flattens it. For a 100 x 100 frame phase 2 gives radii of
    // about 47.4 by 36.1, and phase 3 about 42.3 by 45.4. Any other phase leaves the ball at 44 by
    // 42.
    const double squash = phase == 2 ? 0.86 : phase == 3 ? 1.08 : 1.0;
    // The ball fills the frame's inscribed circle, the jumper's one round body.
    const double rx = w * 0.44 / std::sqrt(squash), ry = w * 0.42 * squash;
    // The ball rests with its bottom at 0.86 of the height unless that would push its top out of
    // the frame. In phase 3 at 100 x 100 the first value is 40.6 and the second 46.4, so the
    // second wins and the ball moves down.
    const double cy = std::max(h * 0.86 - ry, ry + h * 0.01);
    const Color spring = Color::hex("#c8c8d8");
    // The spring starts inside the ball, 0.7 of its radius below the centre, and is painted first,
    // so no gap shows in any phase. Its foot stays at 0.97 of the height while its length follows
    // the ball.
    Part coil = roundBox(w * 0.36, cy + ry * 0.7, w * 0.28, h * 0.97 - cy - ry * 0.7, w * 0.05, spring);
    coil.coil = true;
    return {{coil,
             oval(w / 2, cy, rx, ry, c)},
            w / 2, cy, rx * 1.55};
}

// Kinds are matched by exact name, and an unknown one falls through to the box. The expression
// matters here only to the bomb and the phase only to the jumper; the face reads both again later.
Recipe recipeFor(const CreatureLook& look, double w, double h) {
    const Color c = look.body;
    if (look.kind == "bull") return bullBody(w, h, c);
    if (look.kind == "clinger") return clingerBody(w, h, c);
    if (look.kind == "flyer") return flyerBody(w, h, c);
    if (look.kind == "friendly") return friendlyBody(w, h, c);
    if (look.kind == "bomb") return bombBody(w, h, c, look.expr == "red");
    if (look.kind == "jumper") return jumperBody(w, h, c, look.phase);
    if (look.kind == "simple" || look.kind == "bobblehead") {
        const double m = std::min(w, h) * 0.05;
        return {{oval(w / 2, h / 2, w / 2 - m, h / 2 - m, c)}, w / 2, h * 0.5, w * 0.62};
    }
    return boxBody(w, h, c);
}

// Leaves the path on the context for the caller to fill or stroke.
void partPath(cairo_t* cr, const Part& p) {
    if (p.kind == Part::Oval) ellipse(cr, p.x, p.y, p.w, p.h);
    else if (p.kind == Part::RoundBox) roundedRect(cr, p.x, p.y, p.w, p.h, p.r);
    else polygon(cr, p.pts);
}

// The outline takes straight-edged polygons, so a rounded box gets its corners cut, with 0.6 of
// the corner radius as the cut: a radius of 22 gives 13.2. A polygon part is used as it is and so
// must already be convex.
std::vector<Pt> partPolygon(const Part& p) {
    if (p.kind == Part::Oval) return ellipsePts(p.x, p.y, p.w, p.h);
    if (p.kind == Part::RoundBox) return cutBoxPts(p.x, p.y, p.w, p.h, p.r * 0.6);
    return p.pts;
}

// The flyer tumbles when hit, so its round body is traced finer: six wedges
// of a twelve-point rim.
void addWedges(Outline& o, const Part& p) {
    // Each wedge is the centre and three neighbouring rim points, and it shares its last point
    // with the next wedge. The modulo closes the ring: the sixth wedge uses points 10, 11 and 0.
    const auto rim = ellipsePts(p.x, p.y, p.w, p.h, 12);
    for (std::size_t i = 0; i < rim.size(); i += 2) o.add({{p.x, p.y}, rim[i], rim[i + 1], rim[(i + 2) % rim.size()]});
}

// Each turn is stroked twice, wide and dark and then narrow in the part's own colour, which leaves
// a dark edge on both sides of the wire. The half step centres the turns, at 1/8, 3/8, 5/8 and 7/8
// of the height.
void drawCoil(cairo_t* cr, const Part& p, double lw) {
    const int turns = 4;
    for (int i = 0; i < turns; ++i) {
        const double y = p.y + p.h * (i + 0.5) / turns;
        ellipse(cr, p.x + p.w / 2, y, p.w / 2, p.h / turns * 0.45);
        stroke(cr, p.color.darker(0.35), lw * 1.6);
        ellipse(cr, p.x + p.w / 2, y, p.w / 2, p.h / turns * 0.45);
        stroke(cr, p.color, lw * 0.7);
    }
}

void drawPart(cairo_t* cr, const Part& p, double lw, bool ghost) {
    // A ghost's spring skips the coil and is painted as its plain pale box.
    if (p.coil && !ghost) return drawCoil(cr, p, lw);
    partPath(cr, p);
    // An oval keeps its centre in y and a radius in h, so its top is y - h; a box's y is already
    // its top.
    const double top = p.kind == Part::Oval ? p.y - p.h : p.y;
    const double bottom = p.kind == Part::Oval ? p.y + p.h : p.y + p.h;
    if (ghost) {
        const Color pale = p.color.lighter(0.6);
        shapeVertical(cr, top, bottom, pale.alpha(0.85), pale.alpha(0.35), Color{1, 1, 1, 0.8}, lw);
        return;
    }
    if (p.kind == Part::Poly) {
        shape(cr, p.color, p.color.darker(0.55), lw);
        return;
    }
    shapeVertical(cr, top, bottom, p.color.lighter(0.25), p.color.darker(0.2), p.color.darker(0.6), lw);
}

// The wavy trailing edge of a ghost, from the body's lower half to a quarter below it.
void ghostTail(cairo_t* cr, double w, double h, Color c) {
    // The tail runs past the given height to 1.25 of it, so the caller must leave that room below.
    // paintGhost does so by drawing at 0.8 of the frame height, which puts the tip exactly at the
    // frame's bottom.
    const double top = h * 0.55, bottom = h * 1.25;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, top);
    for (int i = 0; i <= 4; ++i) {
        const double x = w * (0.2 + 0.15 * i), y = i % 2 ? bottom * 0.93 : bottom;
        cairo_curve_to(cr, x - w * 0.05, bottom * 0.9, x + w * 0.02, y, x + w * 0.075, bottom * 0.95);
    }
    cairo_line_to(cr, w * 0.8, top);
    cairo_close_path(cr);
    fillVertical(cr, top, bottom, c.lighter(0.6).alpha(0.7), c.lighter(0.6).alpha(0.05));
    cairo_new_path(cr);
}

// The radius of the pupil is absolute, but dx and dy are fractions of the eye's radius, so a gaze
// keeps its look at any eye size. Negative dy looks up.
void eye(cairo_t* cr, double x, double y, double r, double pupil, double dx, double dy, double lw) {
    ellipse(cr, x, y, r, r * 1.1);
    shape(cr, {1, 1, 1, 1}, {0.1, 0.08, 0.12, 1}, lw);
    ellipse(cr, x + dx * r, y + dy * r, pupil, pupil * 1.1);
    fill(cr, {0.08, 0.06, 0.1, 1});
    ellipse(cr, x + dx * r - pupil * 0.35, y + dy * r - pupil * 0.4, pupil * 0.3, pupil * 0.3);
    fill(cr, {1, 1, 1, 0.9});
    cairo_new_path(cr);
}

// Cairo's angles grow clockwise on screen because y points down. An arc from 0.2 to 0.8 pi
// therefore passes through the bottom and reads as a smile, and one from 1.2 to 1.8 pi passes
// through the top and reads as a frown. The path is cleared first, as cairo_arc would otherwise
// draw a line from the current point.
void arc(cairo_t* cr, double cx, double cy, double r, double a0, double a1, Color c, double lw) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    stroke(cr, c, lw);
}

void mouthSmile(cairo_t* cr, double cx, double cy, double s, double lw, Color ink) {
    arc(cr, cx, cy - s * 0.12, s * 0.2, kPi * 0.2, kPi * 0.8, ink, lw);
}

void mouthOpen(cairo_t* cr, double cx, double cy, double rx, double ry, double lw, Color ink) {
    ellipse(cr, cx, cy, rx, ry);
    shape(cr, Color::hex("#5a1020"), ink, lw);
    ellipse(cr, cx, cy + ry * 0.45, rx * 0.6, ry * 0.4);
    fill(cr, Color::hex("#e05a6a"));
    cairo_new_path(cr);
}

// The tongue is sized to stay within the lip: the curve's lowest point is about 0.215 s below cy,
// and the tongue ends at 0.20 s.
void grin(cairo_t* cr, double cx, double cy, double s, double lw, Color ink) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.26, cy - s * 0.04);
    cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.3, cx + s * 0.2, cy + s * 0.3, cx + s * 0.26, cy - s * 0.04);
    cairo_close_path(cr);
    shape(cr, Color::hex("#5a1020"), ink, lw);
    ellipse(cr, cx, cy + s * 0.14, s * 0.12, s * 0.06);
    fill(cr, Color::hex("#e05a6a"));
    cairo_new_path(cr);
}

void cross(cairo_t* cr, double x, double y, double r, Color ink, double lw) {
    line(cr, {x - r, y - r}, {x + r, y + r}, ink, lw);
    line(cr, {x - r, y + r}, {x + r, y - r}, ink, lw);
}

void blush(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx - s * 0.36, cy + s * 0.12, s * 0.1, s * 0.06);
    fill(cr, Color::hex("#ff3030").alpha(0.45));
    ellipse(cr, cx + s * 0.36, cy + s * 0.12, s * 0.1, s * 0.06);
    fill(cr, Color::hex("#ff3030").alpha(0.45));
    cairo_new_path(cr);
}

// Expects the origin at the middle of the face, since it mirrors ex to reach the other eye. The
// skin-coloured oval is slightly larger than the eye to cover its rim, and the clip keeps just its
// upper part. With closed at 0.55 the lid's edge lies 0.13 er below the eye's centre. The clip is
// undone before that edge is stroked, or half the line would be cut away.
void lids(cairo_t* cr, double ex, double ey, double er, Color skin, double closed, double lw, Color ink) {
    for (double x : {ex, -ex}) {
        cairo_save(cr);
        cairo_rectangle(cr, x - er * 1.3, ey - er * 1.3, er * 2.6, er * 2.6 * closed);
        cairo_clip(cr);
        ellipse(cr, x, ey, er * 1.08, er * 1.18);
        fill(cr, skin);
        cairo_new_path(cr);
        cairo_restore(cr);
        line(cr, {x - er, ey - er * 1.3 + er * 2.6 * closed}, {x + er, ey - er * 1.3 + er * 2.6 * closed}, ink, lw);
    }
}

} // namespace

void drawFace(cairo_t* cr, double cx, double cy, double s, const std::string& expr, Color skin, int look) {
    const Color ink{0.1, 0.08, 0.12, 1};
    const double lw = std::max(1.0, s * 0.05);
    const double ex = s * 0.2, ey = -s * 0.08, mouthY = s * 0.2;
    scoped(cr, [&] {
        cairo_translate(cr, cx, cy);
        // The first three expressions have eyes of their own and return from the lambda early. The
        // rest share the round eyes below, and an unknown expression ends up as the idle smile.
        if (expr == "laf") {
            arc(cr, -ex, ey + s * 0.04, s * 0.09, kPi * 1.1, kPi * 1.9, ink, lw * 1.3);
            arc(cr, ex, ey + s * 0.04, s * 0.09, kPi * 1.1, kPi * 1.9, ink, lw * 1.3);
            grin(cr, 0, mouthY, s, lw, ink);
            blush(cr, 0, 0, s);
            return;
        }
        if (expr == "dead") {
            cross(cr, -ex, ey, s * 0.08, ink, lw * 1.3);
            cross(cr, ex, ey, s * 0.08, ink, lw * 1.3);
            line(cr, {-s * 0.14, mouthY + s * 0.04}, {s * 0.14, mouthY + s * 0.04}, ink, lw);
            return;
        }
        if (expr == "closed") {
            arc(cr, -ex, ey - s * 0.02, s * 0.09, kPi * 0.15, kPi * 0.85, ink, lw * 1.2);
            arc(cr, ex, ey - s * 0.02, s * 0.09, kPi * 0.15, kPi * 0.85, ink, lw * 1.2);
            mouthSmile(cr, 0, mouthY, s, lw, ink);
            return;
        }
        const bool fear = expr == "fear";
        // Fear pairs a bigger eye with a smaller pupil: for a face 100 wide, 15 and 3.5 instead of
        // 12 and 6.
        const double er = fear ? s * 0.15 : s * 0.12;
        const double pupil = fear ? s * 0.035 : s * 0.06;
        // The look direction counts for "eyes" alone: its sign turns the pupils left or right, and
        // zero leaves them centred and raised. drawCreature passes the phase here, and that
        // defaults to 1, which is right.
        const double dx = expr == "eyes" ? (look < 0 ? -0.45 : look > 0 ? 0.45 : 0) : 0;
        const double dy = expr == "eyes" ? -0.3 : (expr == "anger" || expr == "red") ? 0.2 : 0;
        eye(cr, -ex, ey, er, pupil, dx, dy, lw * 0.8);
        eye(cr, ex, ey, er, pupil, dx, dy, lw * 0.8);
        if (expr == "blink") lids(cr, ex, ey, er, skin, 0.55, lw, ink);
        if (expr == "anger" || expr == "red") {
            // The brows drop towards the nose: each outer end is 1.5 er above the eye's centre and
            // each inner end 0.7 er.
            line(cr, {-ex - er, ey - er * 1.5}, {-ex + er, ey - er * 0.7}, ink, lw * 1.6);
            line(cr, {ex + er, ey - er * 1.5}, {ex - er, ey - er * 0.7}, ink, lw * 1.6);
            arc(cr, 0, mouthY + s * 0.16, s * 0.16, kPi * 1.2, kPi * 1.8, ink, lw);
            blush(cr, 0, 0, s);
        } else if (fear) {
            arc(cr, -ex, ey - er * 0.6, er * 1.2, kPi * 1.15, kPi * 1.75, ink, lw);
            arc(cr, ex, ey - er * 0.6, er * 1.2, kPi * 1.25, kPi * 1.85, ink, lw);
            mouthOpen(cr, 0, mouthY + s * 0.04, s * 0.09, s * 0.11, lw * 0.8, ink);
        } else if (expr == "eyes") {
            line(cr, {-s * 0.08 + dx * s * 0.1, mouthY}, {s * 0.08 + dx * s * 0.1, mouthY}, ink, lw);
        } else {
            mouthSmile(cr, 0, mouthY, s, lw, ink);
        }
    });
}

Outline creatureOutline(const CreatureLook& look, double w, double h) {
    Outline o;
    if (look.kind == "jumper") {  // the jumper bounces as one ball the size of its frame
        o.add(Circle{{w / 2, h / 2}, std::min(w, h) / 2});
        return o;
    }
    const Recipe r = recipeFor(look, w, h);
    for (const Part& p : r.parts) {
        if (!p.solid) continue;
        // The test compares addresses, so the loop must go by reference; a copy of the part would
        // never match.
        if (look.kind == "flyer" && &p == &r.parts.back()) addWedges(o, p);
        else o.add(partPolygon(p));
    }
    return o;
}

void drawCreature(cairo_t* cr, const CreatureLook& look, double w, double h, bool ghost) {
    const Recipe r = recipeFor(look, w, h);
    const double lw = std::max(1.0, std::min(w, h) * 0.045);
    if (ghost) ghostTail(cr, w, h, look.body);
    for (const Part& p : r.parts) drawPart(cr, p, lw, ghost);
    // The gloss takes the last part's fields as a centre and radii, so this list may only hold
    // kinds whose body is an oval. Box and bull bodies store a corner and a size there and are
    // left out.
    if (!ghost && (look.kind == "simple" || look.kind == "bomb" || look.kind == "jumper" || look.kind == "friendly" ||
                   look.kind == "flyer" || look.kind == "bobblehead" || look.kind == "clinger")) {
        const Part& body = r.parts.back();
        gloss(cr, body.x, body.y, body.w, body.h, 0.5);
    }
    // The same lightening as the ghost body's, so eyelids match the skin around them.
    const Color skin = ghost ? look.body.lighter(0.6) : look.body;
    drawFace(cr, r.faceX, r.faceY, r.faceS, look.expr, skin, look.phase);
}

namespace {

// Painter and outline both read the frame through here, which keeps their defaults equal.
CreatureLook lookOf(const Frame& f) {
    CreatureLook l;
    l.kind = f.str("kind", "box");
    l.body = f.color("color", "#3f7fe0");
    l.expr = f.str("expr", "idle");
    l.phase = f.integer("phase", 1);
    return l;
}

void paintCreature(cairo_t* cr, const Frame& f) { drawCreature(cr, lookOf(f), f.w, f.h); }
Outline outlineCreature(const Frame& f) { return creatureOutline(lookOf(f), f.w, f.h); }

// The bobble creature's body: a round torso on a coiled spring, the head sits on top.
void bobbleBody(cairo_t* cr, double w, double h, double top, Color c) {
    const double lw = std::max(1.0, w * 0.04);
    const Color metal = Color::hex("#c0c4d0");
    // The rings are spread between top and the torso's upper edge at 0.42 of the height. With a
    // height of 100 and a top of 2 they are 8 apart, centred from 6 to 38.
    for (int i = 0; i < 5; ++i) {
        const double y = top + (h * 0.42 - top) * i / 5.0;
        ellipse(cr, w / 2, y + h * 0.04, w * 0.16, h * 0.025);
        stroke(cr, metal.darker(0.3), lw);
    }
    ellipse(cr, w / 2, h * 0.7, w * 0.42, h * 0.28);
    shapeVertical(cr, h * 0.42, h * 0.98, c.lighter(0.25), c.darker(0.25), c.darker(0.6), lw);
    gloss(cr, w / 2, h * 0.7, w * 0.42, h * 0.28, 0.45);
    ellipse(cr, w / 2, h * 0.76, w * 0.2, h * 0.12);
    fill(cr, c.lighter(0.4).alpha(0.7));
    cairo_new_path(cr);
}

void paintBobbleBody(cairo_t* cr, const Frame& f) { bobbleBody(cr, f.w, f.h, f.h * 0.02, f.color("color", "#2fb5a5")); }

// Two halves meeting on the centre line, with a peaked top where the spring is.
Outline bobbleHalves(double w, double h, double dy = 0) {
    // Both halves list their points clockwise and share the edge on the centre line. dy moves them
    // down when the body is only the lower part of a larger frame.
    Outline o;
    o.add({{w / 2, dy + h * 0.38}, {w * 0.92, dy + h * 0.58}, {w * 0.92, dy + h * 0.9}, {w / 2, dy + h * 0.98}});
    o.add({{w * 0.08, dy + h * 0.58}, {w / 2, dy + h * 0.38}, {w / 2, dy + h * 0.98}, {w * 0.08, dy + h * 0.9}});
    return o;
}

Outline outlineBobbleBody(const Frame& f) { return bobbleHalves(f.w, f.h); }

void paintBobbleWhole(cairo_t* cr, const Frame& f) {
    const Color c = f.color("color", "#2fb5a5");
    // In a frame 100 high the body takes 30 to 100 and the head 2 to 38. The head is drawn last,
    // so it hides the top of the spring. These fractions are repeated in outlineBobbleWhole and
    // must change together.
    const double headH = f.h * 0.36;
    scoped(cr, [&] {
        cairo_translate(cr, 0, f.h * 0.3);
        bobbleBody(cr, f.w, f.h * 0.7, 0, c);
    });
    CreatureLook head{"bobblehead", c, "idle", 1};
    scoped(cr, [&] {
        cairo_translate(cr, 0, f.h * 0.02);
        drawCreature(cr, head, f.w, headH);
    });
}

// As paintBobbleWhole places them: the head, the spring under it and the two body halves.
Outline outlineBobbleWhole(const Frame& f) {
    const double bodyTop = f.h * 0.3, bodyH = f.h * 0.7;
    Outline o;
    // Each polygon is copied so its points can be shifted by the same 0.02 the painter uses. The
    // colour is left empty because an outline has no use for it.
    for (Convex c : creatureOutline({"bobblehead", {}, "idle", 1}, f.w, f.h * 0.36).polys) {
        for (Pt& p : c.pts) p.y += f.h * 0.02;
        o.polys.push_back(c);
    }
    // The spring's box ends at 0.40 of the body height, just past the halves' peak at 0.38, so the
    // outline has no gap between them.
    o.add(boxPts(f.w * 0.34, bodyTop + bodyH * 0.015, f.w * 0.32, bodyH * 0.385));
    for (const Convex& c : bobbleHalves(f.w, bodyH, bodyTop).polys) o.polys.push_back(c);
    return o;
}

} // namespace

void addCreaturePainters(PainterTable& t) {
    t["creature"] = {paintCreature, outlineCreature};
    t["bobble_body"] = {paintBobbleBody, outlineBobbleBody};
    t["bobble_whole"] = {paintBobbleWhole, outlineBobbleWhole};
}

} // namespace assetgen
