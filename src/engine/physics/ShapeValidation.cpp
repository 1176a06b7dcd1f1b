/*
 * Checks fixture definitions and builds Box2D shapes from them, refusing input that Box2D could
 * assert on. validateFixture checks the material numbers, then shapeOf picks the one builder for
 * the given kind, which hands back an Outcome holding a shape or a reason. Refusals are logged in
 * validateFixture alone, so the builders only return text. Geometry is checked in double and
 * narrowed to float once it has passed.
 */
#include "engine/physics/detail/ShapeValidation.h"

#include <box2d/b2_common.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/detail/Units.h"

namespace engine::physics {
namespace {

using Shape = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

// Either a shape or the reason it was refused; `note` is logged even on success.
struct Outcome {
    std::optional<Shape> shape;
    std::string why;
    std::string note;
};

Outcome refuse(std::string why) { return {std::nullopt, std::move(why), {}}; }

constexpr double kMetre = kPointsPerMetre;
static_assert(kLinearSlopMetres == static_cast<double>(b2_linearSlop), "Limits.h must follow Box2D");
constexpr double kTurnEpsilon = 1e-12;  // m²: turns smaller than this count as straight

bool finiteWithin(double v, double limit) { return std::isfinite(v) && std::abs(v) <= limit; }

double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double length(Point a) { return std::sqrt(dot(a, a)); }

// A fixture far from the body origin compared with its own size loses its
// inertia to float cancellation, and Box2D then asserts in ResetMassData.
bool tooFarForItsSize(Point centroid, double gyrationSquared) {
    // Squares are compared to avoid a square root. A box of 32 by 32 points is 1 m wide with a
    // squared gyration radius of 1/6 m², so its centre may lie about 81.6 m, or 2613 points, from
    // the origin.
    return dot(centroid, centroid) > kMaxOffsetPerGyration * kMaxOffsetPerGyration * gyrationSquared;
}

std::string checkMaterial(const FixtureDef& d) {
    // Zero is allowed and means no mass, but a tiny positive density such as 1e-7 is refused.
    if (!std::isfinite(d.density) || d.density < 0 || d.density > 1e6 || (d.density > 0 && d.density < 1e-6))
        return "density must be 0 or between 1e-6 and 1e6";
    if (!finiteWithin(d.friction, 1e6) || d.friction < 0) return "friction must be between 0 and 1e6";
    if (!finiteWithin(d.bounce, 1e3) || d.bounce < 0) return "bounce must be between 0 and 1000";
    return {};
}

b2EdgeShape edgeShape(Point a, Point b) {
    b2EdgeShape e;
    e.SetTwoSided(b2Vec2(static_cast<float>(a.x), static_cast<float>(a.y)),
                  b2Vec2(static_cast<float>(b.x), static_cast<float>(b.y)));
    return e;
}

// Convex and simple: every turn the same way, once around in all.
bool isConvex(const std::vector<Point>& p) {
    const std::size_t n = p.size();
    int sign = 0;
    double turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point e1 = minus(p[(i + 1) % n], p[i]);
        const Point e2 = minus(p[(i + 2) % n], p[(i + 1) % n]);
        const double z = cross(e1, e2);
        // Nearly straight turns do not set the direction, so extra vertices along a side are
        // accepted. Either winding passes.
        if (std::abs(z) > kTurnEpsilon) {
            const int s = z > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        turning += std::atan2(z, dot(e1, e2));
    }
    // turning is the sum of the exterior angles. A square gives 4 × 90° = 2π and passes; a
    // five-pointed star drawn in one stroke turns the same way throughout but gives 5 × 144° = 4π
    // and is refused. The 0.5 only absorbs rounding, since a closed outline turns by whole
    // multiples of 2π.
    return std::abs(std::abs(turning) - 2 * kPi) < 0.5;
}

// The signed area, the centroid and the squared radius of gyration,
// computed about the first vertex to keep the cancellation small.
struct PolygonMass {
    double area = 0;
    Point centroid;
    double gyrationSquared = 0;
};

PolygonMass polygonMass(const std::vector<Point>& p) {
    const Point o = p[0];
    double a2 = 0, cx = 0, cy = 0, inertia = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point u = minus(p[i], o), v = minus(p[(i + 1) % p.size()], o);
        const double c = cross(u, v);
        a2 += c;
        cx += (u.x + v.x) * c;
        cy += (u.y + v.y) * c;
        inertia += c * (dot(u, u) + dot(u, v) + dot(v, v));
    }
    PolygonMass m;
    m.area = a2 / 2;
    if (a2 == 0) return m;
    const Point local{cx / (3 * a2), cy / (3 * a2)};
    m.centroid = {o.x + local.x, o.y + local.y};
    // The sum is the second moment about the first vertex; dividing by the area and subtracting
    // the squared centroid distance moves it to the centroid. For a unit square that is 8 / 12 / 1
    // - 0.5 = 1/6. The signs of inertia and area cancel, so either winding works.
    m.gyrationSquared = (inertia / 12) / m.area - dot(local, local);
    return m;
}

// The two vertices farthest apart, and how far any vertex strays from the line
// through them.
struct Spread {
    Point a, b;
    double offLine = 0;
};

// Needs at least two distinct points: with one, or with all equal, len would be 0 and the division
// below would not give a distance.
Spread spreadOf(const std::vector<Point>& p) {
    Spread s{p[0], p[0], 0};
    double best = -1;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j)
            if (const double d = length(minus(p[i], p[j])); d > best) {
                best = d;
                s.a = p[i];
                s.b = p[j];
            }
    const Point axis = minus(s.b, s.a);
    const double len = length(axis);
    for (const Point& q : p) s.offLine = std::max(s.offLine, std::abs(cross(axis, minus(q, s.a))) / len);
    return s;
}

Outcome polygon(const std::vector<double>& xs, bool hasMass) {
    if (xs.size() % 2 != 0) return refuse("a polygon needs x, y pairs");
    const std::size_t n = xs.size() / 2;
    if (n < 3 || n > b2_maxPolygonVertices)
        return refuse("a polygon needs 3 to 8 vertices, not " + std::to_string(n));
    std::vector<Point> pts;
    for (std::size_t i = 0; i < n; ++i) {
        if (!finiteWithin(xs[2 * i], kMaxExtentPoints) || !finiteWithin(xs[2 * i + 1], kMaxExtentPoints))
            return refuse("a polygon vertex is not a finite number within range");
        const Point m{xs[2 * i] / kMetre, xs[2 * i + 1] / kMetre};
        bool welded = false;
        // A vertex closer than 0.00375 m (0.12 point) to one already kept is dropped. The limit of
        // 3 to 8 above counts vertices before this.
        for (const Point& q : pts) welded = welded || length(minus(m, q)) < kWeldMetres;
        if (!welded) pts.push_back(m);
    }
    if (pts.size() < 2) return refuse("degenerate polygon: its vertices (nearly) coincide");
    const Spread spread = spreadOf(pts);
    // This test comes before the convexity check, which only makes sense for an outline with some
    // width. Two remaining vertices have offLine 0 and always end here, so the code below has at
    // least three.
    if (spread.offLine < kWeldMetres) {
        // Box2D would turn this into a 2 m box; a slash segment is exactly this.
        if (length(minus(spread.a, spread.b)) * kMetre < kMinSizePoints)
            return refuse("degenerate polygon: its vertices (nearly) coincide");
        return {edgeShape(spread.a, spread.b), {}, "a collinear polygon becomes an edge"};
    }
    if (!isConvex(pts)) return refuse("polygon is not convex");
    const PolygonMass mass = polygonMass(pts);
    if (std::abs(mass.area) <= kMinPolygonArea) return refuse("degenerate polygon: its area is too small");
    // Without density the fixture adds nothing to the body's inertia, so its distance does not
    // matter.
    if (hasMass && tooFarForItsSize(mass.centroid, mass.gyrationSquared))
        return refuse("polygon is too small for its distance from the body origin");
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < pts.size(); ++i) v[i].Set(static_cast<float>(pts[i].x), static_cast<float>(pts[i].y));
    b2PolygonShape s;
    s.Set(v, static_cast<int32>(pts.size()));
    return {s, {}, {}};
}

Outcome circle(double radius) {
    if (!finiteWithin(radius, kMaxExtentPoints)) return refuse("radius is not a finite number within range");
    if (radius < kMinSizePoints) return refuse("radius is below 0.5 point");
    b2CircleShape c;
    c.m_radius = toMetres(radius);
    return {c, {}, {}};
}

Outcome edge(const std::vector<double>& xs) {
    // An edge has no mass in Box2D, whatever the density, so it needs no distance check.
    if (xs.size() != 4) return refuse("an edge needs x1, y1, x2, y2");
    for (double v : xs)
        if (!finiteWithin(v, kMaxExtentPoints)) return refuse("an edge end is not a finite number within range");
    const Point a{xs[0] / kMetre, xs[1] / kMetre}, b{xs[2] / kMetre, xs[3] / kMetre};
    if (length(minus(a, b)) * kMetre < kMinSizePoints) return refuse("edge is shorter than 0.5 point");
    return {edgeShape(a, b), {}, {}};
}

// The object's local bounds times its own scale, placed as its reference point
// places it: the body sits at the reference point.
Outcome box(const DisplayObject& obj, bool hasMass) {
    const Bounds b = obj.localBounds();
    if (b.empty()) return refuse("the object has no size for a box");
    // The size takes the absolute scale but the offset keeps its sign, so a mirrored object has
    // its box on the mirrored side: 100 points wide with its centre 50 right of the reference and
    // xScale -2 gives w = 200 and cx = -100.
    const double w = b.width() * std::abs(obj.xScale), h = b.height() * std::abs(obj.yScale);
    const double cx = (b.center().x - obj.xReference) * obj.xScale;
    const double cy = (b.center().y - obj.yReference) * obj.yScale;
    for (double v : {w, h, cx, cy})
        if (!finiteWithin(v, kMaxExtentPoints)) return refuse("box size is not a finite number within range");
    if (w < kMinSizePoints || h < kMinSizePoints) return refuse("box is smaller than 0.5 point");
    const Point centre{cx / kMetre, cy / kMetre};
    if (hasMass && tooFarForItsSize(centre, (w * w + h * h) / (12 * kMetre * kMetre)))
        return refuse("box is too small for its distance from the body origin");
    b2PolygonShape s;
    // SetAsBox takes half sizes. The angle is 0 because the body carries the object's rotation.
    s.SetAsBox(toMetres(w / 2), toMetres(h / 2), b2Vec2(static_cast<float>(centre.x), static_cast<float>(centre.y)), 0);
    return {s, {}, {}};
}

Outcome shapeOf(const FixtureDef& d, const DisplayObject& obj) {
    // Empty vectors count as not given, so a definition with none of the three falls through to
    // the box.
    const int kinds = (d.radius ? 1 : 0) + (d.shape.empty() ? 0 : 1) + (d.edge.empty() ? 0 : 1);
    if (kinds > 1) return refuse("give one of radius, shape and edge");
    const bool hasMass = d.density > 0;
    if (d.radius) return circle(*d.radius);
    if (!d.shape.empty()) return polygon(d.shape, hasMass);
    if (!d.edge.empty()) return edge(d.edge);
    return box(obj, hasMass);
}

} // namespace

const b2Shape& ValidFixture::b2shape() const {
    // The reference points into this ValidFixture, so it must not outlive it. The explicit return
    // type lets every alternative come back as the same base type.
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

std::string describe(const DisplayObject& obj) {
    if (!obj.name.empty()) return "\"" + obj.name + "\"";
    if (!obj.id.empty()) return "\"" + obj.id + "\"";
    return obj.kind();
}

std::optional<ValidFixture> validateFixture(const FixtureDef& def, const DisplayObject& obj, int element) {
    const std::string where = "physics: fixture " + std::to_string(element) + " of " + describe(obj);
    std::string why = checkMaterial(def);
    Outcome out;
    // A failed material check leaves out without a shape, so it is logged by the same branch as a
    // refused shape.
    if (why.empty()) {
        out = shapeOf(def, obj);
        why = out.why;
    }
    if (!out.shape) {
        log(where + " refused: " + why);
        return std::nullopt;
    }
    if (!out.note.empty()) log(where + ": " + out.note);
    ValidFixture f;
    f.element = element;
    f.density = raw(def.density);
    f.friction = raw(def.friction);
    f.restitution = raw(def.bounce);
    f.isSensor = def.isSensor;
    f.filter.categoryBits = def.filter.categoryBits;
    f.filter.maskBits = def.filter.maskBits;
    f.filter.groupIndex = def.filter.groupIndex;
    f.shape = std::move(*out.shape);
    return f;
}

} // namespace engine::physics
