#pragma once
// The solid parts of a picture, in the frame's pixels with the origin at its
// top-left corner: convex polygons (at most 8 vertices, clockwise on screen)
// and circles. Painters of physical objects build their outline first and
// draw from it, so a shape table made from the same outline fits the picture.
#include <vector>

#include "Draw.h"

namespace assetgen {

struct Convex {
    std::vector<Pt> pts;
};

struct Circle {
    Pt c;
    double r = 0;
};

struct Outline {
    std::vector<Convex> polys;
    std::vector<Circle> circles;

    void add(std::vector<Pt> pts) { polys.push_back({std::move(pts)}); }
    void add(Circle c) { circles.push_back(c); }
    bool empty() const { return polys.empty() && circles.empty(); }
};

inline constexpr int kMaxPolygonVertices = 8;

// Convex-part recipes shared by painters.
std::vector<Pt> boxPts(double x, double y, double w, double h);
// An n-gon inscribed in the ellipse (cx, cy, rx, ry), starting at the top.
std::vector<Pt> ellipsePts(double cx, double cy, double rx, double ry, int n = kMaxPolygonVertices);
// A box with its corners cut by c: the 8-gon of a rounded rectangle.
std::vector<Pt> cutBoxPts(double x, double y, double w, double h, double c);
// The quad of a thick segment from a to b.
std::vector<Pt> barPts(Pt a, Pt b, double thickness);

// Whether pts is convex, clockwise on screen (y down), with at most 8 vertices.
bool isConvexClockwise(const std::vector<Pt>& pts);

// Traces the outline as a path (polygons then circles).
void outlinePath(cairo_t* cr, const Outline& o);

} // namespace assetgen
