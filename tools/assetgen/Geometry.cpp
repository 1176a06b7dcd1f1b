/*
 * Builds the point lists of simple convex shapes, checks their winding, and turns a finished
 * outline into one cairo path. The recipes list vertices clockwise on screen, the order
 * isConvexClockwise accepts.
 */
#include "Geometry.h"

#include <cmath>

namespace assetgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

std::vector<Pt> boxPts(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::vector<Pt> ellipsePts(double cx, double cy, double rx, double ry, int n) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / n;  // increasing angle is clockwise with y down
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

std::vector<Pt> cutBoxPts(double x, double y, double w, double h, double c) {
    // For isConvexClockwise to accept the result, c must be above 0 and below half the shorter
    // side; at either limit neighbouring points coincide.
    return {{x + c, y},     {x + w - c, y}, {x + w, y + c}, {x + w, y + h - c},
            {x + w - c, y + h}, {x + c, y + h}, {x, y + h - c}, {x, y + c}};
}

std::vector<Pt> barPts(Pt a, Pt b, double thickness) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // A segment without length has no direction to take a normal from, so the result is empty.
    if (len <= 0) return {};
    const double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    std::vector<Pt> pts = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    // From (0, 0) to (10, 0) with thickness 4 the first corner turns by -40, so the order is
    // reversed to start at (0, -2).
    if (!isConvexClockwise(pts)) pts = {pts[3], pts[2], pts[1], pts[0]};
    return pts;
}

bool isConvexClockwise(const std::vector<Pt>& pts) {
    const std::size_t n = pts.size();
    if (n < 3 || n > static_cast<std::size_t>(kMaxPolygonVertices)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % n];
        const Pt& c = pts[(i + 2) % n];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A zero also refuses repeated points and three in a straight line.
        if (cross <= 0) return false;  // with y down, clockwise turns are positive
    }
    return true;
}

void outlinePath(cairo_t* cr, const Outline& o) {
    cairo_new_path(cr);
    for (const Convex& p : o.polys) {
        for (std::size_t i = 0; i < p.pts.size(); ++i) {
            if (i == 0) cairo_move_to(cr, p.pts[i].x, p.pts[i].y);
            else cairo_line_to(cr, p.pts[i].x, p.pts[i].y);
        }
        cairo_close_path(cr);
    }
    for (const Circle& c : o.circles) {
        // Without a new sub-path cairo would draw a line from the last polygon to the circle. The
        // arc runs clockwise like the polygons, so overlaps stay filled under cairo's default
        // winding rule.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.c.x, c.c.y, c.r, 0, 2 * kPi);
        cairo_close_path(cr);
    }
}

} // namespace assetgen
