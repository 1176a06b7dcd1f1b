/*
 * Turns rectangles, rounded rectangles, circles and polylines into quads, fans and segments for a
 * RenderContext. The closed shapes build their outline in local points around their centre, map it
 * to pixels with the given transform, fill it, then pass the local outline to strokeOutline so
 * that the stroke lies over the fill. Segment counts follow the size in pixels, so curves stay
 * smooth when an object is scaled up.
 */
#include "engine/display/Shapes.h"

#include <cmath>

#include "engine/display/detail/Renderer.h"

namespace engine {

namespace {
// Corner colours (TL, TR, BR, BL) for a fill or a gradient.
void cornerColors(const DisplayObject& o, double alpha, SDL_Color (&c)[4]) {
    if (!o.gradient()) {
        const SDL_Color k = vertexColor(o.fillColor(), alpha);
        for (auto& x : c) x = k;
        return;
    }
    const Gradient& g = *o.gradient();
    const SDL_Color a = vertexColor(g.from, alpha), b = vertexColor(g.to, alpha);
    switch (g.direction) {
        // The corners run top left, top right, bottom right, bottom left, so Down puts the start
        // colour on the first two and the end colour on the last two. The renderer blends between
        // them.
        case GradientDirection::Down: c[0] = a; c[1] = a; c[2] = b; c[3] = b; break;
        case GradientDirection::Up: c[0] = b; c[1] = b; c[2] = a; c[3] = a; break;
        case GradientDirection::Right: c[0] = a; c[1] = b; c[2] = b; c[3] = a; break;
        case GradientDirection::Left: c[0] = b; c[1] = a; c[2] = a; c[3] = b; break;
    }
}

// Pixels per local point along the object's axes (for stroke widths).
double linearScale(const Affine& m) { return std::sqrt(std::fabs(m.det())); }

void strokeOutline(RenderContext& rc, const DisplayObject& o, const Affine& m, double alpha,
                   const std::vector<Point>& localPts) {
    if (o.strokeWidth <= 0 || localPts.size() < 2) return;
    const SDL_Color c = vertexColor(o.strokeColor(), alpha);
    // The scale is the square root of the area scale, so a stroke has one width on all sides:
    // stretching by 4 across and 1 down doubles it.
    const double w = o.strokeWidth * linearScale(m);
    // The modulo joins the last point back to the first, so outlines are passed without repeating
    // their first point.
    for (std::size_t k = 0; k < localPts.size(); ++k)
        rc.segment(o.blendMode, m.apply(localPts[k]), m.apply(localPts[(k + 1) % localPts.size()]), w, c);
}

// Segments for a quarter circle: a radius of 40 pixels gives 20. The limits keep tiny corners
// round and bound the vertex count of huge ones.
int arcSegments(double radiusPx) { return std::clamp(static_cast<int>(radiusPx / 2), 6, 64); }
} // namespace

void Rect::draw(RenderContext& rc, const Affine& m, double alpha) const {
    const double hw = w_ / 2, hh = h_ / 2;
    const std::vector<Point> local{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const Point p[4] = {m.apply(local[0]), m.apply(local[1]), m.apply(local[2]), m.apply(local[3])};
    SDL_Color c[4];
    cornerColors(*this, alpha, c);
    const SDL_FPoint uv[4] = {};
    // One visible corner is enough to draw, since a gradient may fade out to nothing. The outline
    // below is drawn even when the fill is skipped.
    if (c[0].a || c[1].a || c[2].a || c[3].a) rc.quad(nullptr, blendMode, p, uv, c);
    strokeOutline(rc, *this, m, alpha, local);
}

void RoundedRect::draw(RenderContext& rc, const Affine& m, double alpha) const {
    const double hw = w_ / 2, hh = h_ / 2;
    // The radius stops at half the shorter side, or opposite arcs would overlap: a 100 by 20
    // rectangle with radius 30 uses 10.
    const double r = std::clamp(radius, 0.0, std::min(hw, hh));
    const int seg = arcSegments(r * linearScale(m));
    std::vector<Point> local;
    const Point centres[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
    for (int corner = 0; corner < 4; ++corner) {
        // Arcs run clockwise on screen from the top of the top right corner, in the order of
        // centres. Both ends of an arc are included, so the straight sides arise from joining one
        // arc's last point to the next one's first.
        const double start = -90 + 90.0 * corner;
        for (int k = 0; k <= seg; ++k) {
            const double a = (start + 90.0 * k / seg) * kPi / 180;
            local.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
    std::vector<Point> px;
    px.reserve(local.size());
    for (const Point& q : local) px.push_back(m.apply(q));
    const SDL_Color c = vertexColor(fillColor(), alpha);
    if (c.a) rc.fan(blendMode, px, c);
    strokeOutline(rc, *this, m, alpha, local);
}

void Circle::draw(RenderContext& rc, const Affine& m, double alpha) const {
    // About one segment for each pixel of radius, so 50 pixels give 50, within 12 to 128.
    const int seg = std::clamp(static_cast<int>(radius * linearScale(m)), 12, 128);
    std::vector<Point> local;
    for (int k = 0; k < seg; ++k) {
        const double a = 2 * kPi * k / seg;
        local.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    std::vector<Point> px;
    for (const Point& q : local) px.push_back(m.apply(q));
    const SDL_Color c = vertexColor(fillColor(), alpha);
    if (c.a) rc.fan(blendMode, px, c);
    strokeOutline(rc, *this, m, alpha, local);
}

Bounds Line::localBounds() const {
    Bounds b;
    for (const Point& p : points) b.add(p);
    return b;
}

void Line::setFillColor(double r, double g, double b, double a) {
    // draw reads the stroke colour alone, so the fill colour has to be copied there to show.
    DisplayObject::setFillColor(r, g, b, a);
    setStrokeColor(r, g, b, a);
}

void Line::draw(RenderContext& rc, const Affine& m, double alpha) const {
    const SDL_Color c = vertexColor(strokeColor(), alpha);
    // At least one pixel wide, so a line does not vanish when scaled down: width 1 at scale 0.25
    // is still drawn at 1.
    const double w = std::max(1.0, strokeWidth * linearScale(m));
    for (std::size_t k = 1; k < points.size(); ++k)
        rc.segment(blendMode, m.apply(points[k - 1]), m.apply(points[k]), w, c);
}

} // namespace engine
