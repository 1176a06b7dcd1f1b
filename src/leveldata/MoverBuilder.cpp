/*
 * Builds a mover from a record whose path is one text of points. Both modes parse it through
 * pathOf, which logs what it had to drop, and keep the points in the object's play fields.
 * playMover makes a hidden kinematic carrier and a marker for each point and puts them into layer
 * 6 itself; editorMover makes a group with a guide line. moverPathText turns points back into the
 * text that moverPath reads.
 */
#include "leveldata/MoverBuilder.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/RecordRules.h"

namespace game::leveldata {
namespace {

namespace physics = engine::physics;
using F = Field;

// The fields both modes share. objType is set outright instead of being copied from the record.
void moverFields(LevelObject& fields, const LevelRecord& record) {
    copyFields(fields, record, {F::uuid, F::targetA, F::s_isMotorEnabled, F::s_maxMotorForce, F::s_maxMotorTorque,
                                F::s_motorSpeed, F::MotorReverse});
    fields.objType = LevelValue::text("mover");
    fields.play.mode = "move";
}

std::vector<MoverPoint> pathOf(const LevelRecord& record) {
    std::vector<std::string> dropped;
    auto points = moverPath(record.text(F::isInterActive), dropped);
    for (const std::string& piece : dropped)
        engine::log(engine::text::lineError(record.line, "the mover point \"" + shown(piece) + "\" is dropped"));
    // This is only a log line: a mover with one point or none is still built, so the level loads.
    if (points.size() < 2)
        engine::log(engine::text::lineError(record.line, "the mover has fewer than 2 points: it never moves"));
    return points;
}

Built playMover(const LevelRecord& record) {
    std::vector<MoverPoint> points = pathOf(record);
    // The carrier starts from the first point; the record's own x, y count only when the path has
    // none, and 0 stands in for a missing one.
    const engine::Point first = points.empty() ? engine::Point{record[F::x].numberOr(0), record[F::y].numberOr(0)}
                                               : engine::Point{points[0].x, points[0].y};
    // Placed 16 to the left of and above the start: a first point of (100, 50) puts the carrier at
    // (84, 34).
    auto carrier = engine::display::newRect(first.x - 16, first.y - 16, 2, 2);
    carrier->setFillColor(255, 255, 0, 40);
    carrier->isVisible = false;
    carrier->name = record.text(F::name);
    LevelObject& fields = carrier->data<LevelObject>();
    moverFields(fields, record);
    fields.layer = LevelValue::number(6);
    // A kinematic body moves by the velocity it is given and ignores gravity and pushes, so the
    // carrier keeps to its path.
    if (auto problem = bodyProblem(*carrier, physics::BodyType::Kinematic, {fixture(0, 1, 0, filters::noCollision)})) {
        carrier->removeSelf();
        return Built::refused(*problem);
    }
    insertInto(6, *carrier);
    addResetObject(*carrier);
    // Markers go into the layer from the last point to the first, while the points themselves keep
    // path order. Each point holds on to its marker through obj.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        auto marker = engine::display::newRect(it->x, it->y, 4, 4);
        marker->isVisible = false;
        marker->name = "movepoint";
        insertInto(6, *marker);
        it->obj = marker;
    }
    // Moved only now, after the loop has filled in the markers; points must not be used below
    // this.
    fields.play.points = std::move(points);
    // No object is returned, because the carrier and markers already have their layer.
    return {{}, "", true};
}

Built editorMover(const LevelRecord& record, const BuildContext& context) {
    auto group = engine::display::newGroup(context.parent);
    group->name = "mover";
    LevelObject& fields = group->data<LevelObject>();
    moverFields(fields, record);
    copyFields(fields, record, {F::r, F::g, F::b});
    fields.isSaved = LevelValue::flag(true);
    fields.play.isMovable = true;
    // The stored points keep the level coordinates of the record; only the guide line below is
    // shifted.
    fields.play.points = pathOf(record);
    // A plain guide line through the points; the markers are the editor's view.
    const auto& p = fields.play.points;
    const double x = record[F::x].numberOr(0), y = record[F::y].numberOr(0);
    if (p.size() >= 2) {
        // The line starts relative to the record's x, y, but appended points count from the line's
        // own first point. With x, y at (10, 0) and points (110, 0), (210, 0), (210, 50), it runs
        // from (100, 0) to (200, 0) and then appends (100, 50).
        auto guide = engine::display::newLine(p[0].x - x, p[0].y - y, p[1].x - x, p[1].y - y, group);
        for (std::size_t i = 2; i < p.size(); ++i) guide->append(p[i].x - p[0].x, p[i].y - p[0].y);
        if (auto colour = recordColor(record, F::r, F::g, F::b)) guide->setStrokeColor(colour->r, colour->g, colour->b);
    }
    editorView(EditorView::Mover, *group, record);
    return {group};
}

} // namespace

std::vector<MoverPoint> moverPath(const std::string& path, std::vector<std::string>& dropped) {
    std::vector<MoverPoint> points;
    // An "f" means that no path is set, so it gives no points and is not reported as dropped.
    if (path == "f") return points;
    for (std::string_view piece : engine::text::split(path, "~")) {
        const auto xy = engine::text::split(piece, ",");
        std::optional<double> x, y;
        // A piece needs exactly two parts: "10,20~abc~1,2,3~30,40" gives the points (10, 20) and
        // (30, 40), and "abc" and "1,2,3" are dropped. Coordinates beyond kNumberLimit are dropped
        // too.
        if (xy.size() == 2) {
            x = engine::text::toNumber(xy[0]);
            y = engine::text::toNumber(xy[1]);
        }
        if (x && y && std::isfinite(*x) && std::isfinite(*y) && std::fabs(*x) <= kNumberLimit &&
            std::fabs(*y) <= kNumberLimit)
            points.push_back({*x, *y, {}});
        else
            dropped.emplace_back(piece);
    }
    return points;
}

std::string moverPathText(const std::vector<MoverPoint>& points) {
    std::string out;
    // Each point adds at least its comma, so out is empty only before the first one and no "~"
    // leads the text.
    for (const MoverPoint& p : points) out += (out.empty() ? "" : "~") + engine::numToText(p.x) + "," + engine::numToText(p.y);
    return out.empty() ? "f" : out;
}

Built buildMover(LevelRecord& record, const BuildContext& context) {
    return context.isEditor ? editorMover(record, context) : playMover(record);
}

} // namespace game::leveldata
