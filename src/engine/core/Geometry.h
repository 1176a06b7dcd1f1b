#pragma once
// Plain 2D geometry in content points. Angles are degrees, clockwise on screen
// (the y axis points down).
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// An axis-aligned box; empty() until something is added.
struct Bounds {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    bool empty() const { return xMin > xMax || yMin > yMax; }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    Point center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
    void add(Point p) {
        xMin = std::min(xMin, p.x); yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x); yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& b) {
        if (b.empty()) return;
        add(Point{b.xMin, b.yMin});
        add(Point{b.xMax, b.yMax});
    }
    bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    static Bounds of(double x0, double y0, double x1, double y1) {
        Bounds b;
        b.add(Point{x0, y0});
        b.add(Point{x1, y1});
        return b;
    }
};

// Affine map p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: apply o first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double det() const { return a * d - b * c; }
    // Identity when the map is singular (a zero scale), so callers get finite numbers.
    Affine inverse() const {
        const double k = det();
        if (k == 0 || !std::isfinite(k)) return {};
        return {d / k, -b / k, -c / k, a / k, (c * ty - d * tx) / k, (b * tx - a * ty) / k};
    }
    Bounds map(const Bounds& box) const {
        Bounds out;
        if (box.empty()) return out;
        out.add(apply({box.xMin, box.yMin}));
        out.add(apply({box.xMax, box.yMin}));
        out.add(apply({box.xMin, box.yMax}));
        out.add(apply({box.xMax, box.yMax}));
        return out;
    }
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotateDeg(double deg);
};

inline constexpr double kPi = 3.14159265358979323846;

inline Affine Affine::rotateDeg(double deg) {
    // Exact quarter turns keep axis-aligned art on whole pixels.
    const double r = std::fmod(deg, 360.0);
    double cs, sn;
    if (r == 0) { cs = 1; sn = 0; }
    else if (r == 90 || r == -270) { cs = 0; sn = 1; }
    else if (r == 180 || r == -180) { cs = -1; sn = 0; }
    else if (r == 270 || r == -90) { cs = 0; sn = -1; }
    else { cs = std::cos(deg * kPi / 180); sn = std::sin(deg * kPi / 180); }
    return {cs, sn, -sn, cs, 0, 0};
}

} // namespace engine
