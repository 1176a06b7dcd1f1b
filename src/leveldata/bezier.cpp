/*
 * Turns the numbers of a curve record into a chain of points, then into edge fixtures for play or
 * a guide line for the editor. CreateBezier gets four control points from controlPoints and
 * samples them through points with the count segmentsOf gives. All of that happens in level
 * coordinates; only the last step subtracts the group's position, so the group must already stand
 * in its place.
 */
#include "leveldata/bezier.h"

#include <cmath>

#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/LevelObject.h"
#include "leveldata/RecordRules.h"

namespace game::leveldata::bezier {
namespace {

using engine::Point;
using F = Field;

// The two inner control points of a path field "x,y~x,y", when it holds
// exactly two usable points.
std::optional<std::array<Point, 2>> innerPoints(const LevelValue& path) {
    const std::string* text = path.asText();
    if (!text || path.isF()) return std::nullopt;
    // "10,20~30,40" gives (10, 20) and (30, 40); one pair alone, or three pairs, gives nothing and
    // leaves the caller to place the points itself.
    const auto pieces = engine::text::split(*text, "~");
    if (pieces.size() != 2) return std::nullopt;
    std::array<Point, 2> out;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto xy = engine::text::split(pieces[i], ",");
        if (xy.size() != 2) return std::nullopt;
        const auto x = engine::text::toNumber(xy[0]), y = engine::text::toNumber(xy[1]);
        if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y) || std::fabs(*x) > kNumberLimit ||
            std::fabs(*y) > kNumberLimit)
            return std::nullopt;
        out[i] = {*x, *y};
    }
    return out;
}

} // namespace

int segmentsOf(const LevelValue& temp2) {
    const std::string* text = temp2.asText();
    const auto n = text ? engine::text::toNumber(*text) : temp2.asNumber();
    // NaN differs from its own floor and infinity exceeds 100, so the cast below only meets whole
    // numbers from 2 to 100.
    if (!n || *n != std::floor(*n) || *n < 2 || *n > 100) return kDefaultSegments;
    return static_cast<int>(*n);
}

std::optional<std::array<Point, 4>> controlPoints(const LevelRecord& record) {
    const auto ax = usable(record, F::g_ApointX), ay = usable(record, F::g_ApointY);
    const auto bx = usable(record, F::g_BpointX), by = usable(record, F::g_BpointY);
    if (!ax || !ay || !bx || !by) return std::nullopt;
    const Point a{*ax, *ay}, b{*bx, *by};
    const auto inner = innerPoints(record[F::isInterActive]);
    if (inner) return std::array<Point, 4>{a, (*inner)[0], (*inner)[1], b};
    // With A at (0, 0) and B at (90, 30) the inner points are (30, 10) and (60, 20), which makes
    // the curve a straight line with evenly spaced samples.
    const auto along = [&](double t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    return std::array<Point, 4>{a, along(1.0 / 3), along(2.0 / 3), b};
}

std::vector<Point> points(const std::array<Point, 4>& c, int segments) {
    std::vector<Point> out;
    // Both ends are included: t = 0 gives the weights 1, 0, 0, 0 and the last t is exactly 1, so
    // the curve meets A and B without rounding. The count must be at least 1, since t divides by
    // it.
    for (int i = 0; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments, u = 1 - t;
        const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        out.push_back({w0 * c[0].x + w1 * c[1].x + w2 * c[2].x + w3 * c[3].x,
                       w0 * c[0].y + w1 * c[1].y + w2 * c[2].y + w3 * c[3].y});
    }
    return out;
}

bool CreateBezier(const LevelValue& temp2, const LevelRecord& record, bool isEditor, engine::Group& group) {
    const auto control = controlPoints(record);
    // Leaving here, before the group is touched, keeps a refused record from setting any fields on
    // it.
    if (!control) return false;
    const std::vector<Point> curve = points(*control, segmentsOf(temp2));
    LevelObject& fields = group.data<LevelObject>();
    fields.temp2 = temp2;
    fields.isInterActive = record[F::isInterActive];
    if (isEditor) {
        // A plain guide line; the handles are the editor's view.
        auto guide = engine::display::newLine(curve[0].x - group.x, curve[0].y - group.y, curve[1].x - group.x,
                                              curve[1].y - group.y, &group);
        // The first two points were given in group coordinates, but append counts from the line's
        // own origin, its first point, so curve[0] is subtracted here instead of the group's
        // position.
        for (std::size_t i = 2; i < curve.size(); ++i) guide->append(curve[i].x - curve[0].x, curve[i].y - curve[0].y);
        guide->setStrokeColor(0, 0, 255);
        guide->strokeWidth = 2;
        return true;
    }
    std::vector<engine::physics::FixtureDef> edges;
    // Each pair of neighbours makes one edge: 25 segments have 26 points and give 25 fixtures.
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        auto f = fixture(0, 1, 0, filters::worldSolid);
        f.edge = {curve[i].x - group.x, curve[i].y - group.y, curve[i + 1].x - group.x, curve[i + 1].y - group.y};
        edges.push_back(f);
    }
    return engine::physics::addBody(group, engine::physics::BodyType::Kinematic, edges).isValid();
}

} // namespace game::leveldata::bezier
