/*
 * Declares the drawable shapes, which keep their geometry in local points and leave position and
 * scale to the transform passed to draw. Rect, RoundedRect and Circle are centred on their local
 * origin, while a Line runs through its own list of points. Sizes are stored unscaled, and draw
 * works out its outline from them anew on each call, so a changed size or radius needs no further
 * update.
 */
#pragma once
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Rect : public DisplayObject {
public:
    Rect(double w, double h) : w_(w), h_(h) {}
    const char* kind() const override { return "rect"; }
    Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
    double width() const override { return w_; }
    double height() const override { return h_; }
    void setWidth(double w) override { w_ = w; }
    void setHeight(double h) override { h_ = h; }
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;

protected:
    double w_, h_;
};

// Takes its bounds and size handling from Rect, so the bounds still include the cut-off corners.
// The radius is kept as given and limited in draw, so it can take full effect again if the
// rectangle grows.
class RoundedRect : public Rect {
public:
    RoundedRect(double w, double h, double radius) : Rect(w, h), radius(radius) {}
    const char* kind() const override { return "roundedrect"; }
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;
    double radius;
};

class Circle : public DisplayObject {
public:
    explicit Circle(double r) : radius(r) {}
    const char* kind() const override { return "circle"; }
    Bounds localBounds() const override { return Bounds::of(-radius, -radius, radius, radius); }
    // Compares squared distances, which avoids a square root; a point exactly on the edge counts
    // as a hit.
    bool hitsLocal(Point p) const override { return p.x * p.x + p.y * p.y <= radius * radius; }
    // Width and height both set the one radius, so the last call wins: setWidth(40) then
    // setHeight(60) leaves a radius of 30.
    void setWidth(double w) override { radius = w / 2; }
    void setHeight(double h) override { radius = h / 2; }
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;
    double radius;
};

// A polyline; its points are local, relative to its first point, which (x, y)
// places. Drawn with the stroke colour and width (the fill colour too, as the
// game sets either).
class Line : public DisplayObject {
public:
    explicit Line(std::vector<Point> pts) : points(std::move(pts)) { strokeWidth = 1; }
    const char* kind() const override { return "line"; }
    void append(double px, double py) { points.push_back({px, py}); }
    Bounds localBounds() const override;
    // A line is never hit, wherever the point lies.
    bool hitsLocal(Point) const override { return false; }
    void setFillColor(double r, double g, double b, double a = 255) override;
    void draw(RenderContext& rc, const Affine& toPixels, double alpha) const override;
    std::vector<Point> points;
};

} // namespace engine
