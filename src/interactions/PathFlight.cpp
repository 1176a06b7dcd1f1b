/*
 * Turns the points stored in a halo's Ghost into dots and then flies the halo from dot to dot.
 * While points are still arriving, drawLine appends dots. redrawPath throws those away, spaces a
 * new set by distance and swaps the last one for an arrow. moveAlongPath starts the first leg,
 * whose transition ends in legDone, and legDone drops the reached dot and starts the next leg
 * until images is empty. The steps share the Ghost's images list, whose front is the current
 * target, and its endTwoImage, which marks the arrow once isPathing is set.
 */
#include "interactions/PathFlight.h"

#include <cmath>
#include <numbers>

#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/timer/Transition.h"
#include "interactions/Ghost.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/LG.h"

namespace game::interactions {

namespace {

using engine::ObjRef;
using engine::Point;

// Multiplying by this turns radians into degrees; flyStraightOn divides by it to go back.
constexpr double kDegrees = 180 / std::numbers::pi;

// An empty save list reads as 0, which leaves pathSpeed at its base of 80.
double skill(SaveField GlobalSaveRecord::*field) {
    const auto& saves = globals().g_saveData;
    return saves.empty() ? 0 : (saves[1].*field).num();
}

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
Point at(const engine::DisplayObject& o) { return {o.x, o.y}; }
Point at(const PathPoint& p) { return {p.x, p.y}; }

void tint(const ObjRef<>& obj, double r, double g, double b) {
    if (obj) obj->setFillColor(r, g, b);
}

} // namespace

// A skill value of 50 gives 80 + 50 / 5 = 90 points per second.
double PathFlight::pathSpeed() { return 80 + skill(&GlobalSaveRecord::skill_speed) / 5; }

// The result is empty when the object or either coordinate is missing; leg takes that as a
// distance of 0.
std::optional<double> PathFlight::distanceBetween(const ObjRef<>& obj, std::optional<double> x,
                                                  std::optional<double> y) {
    if (!obj || !x || !y) return std::nullopt;
    return distance(at(*obj), {*x, *y});
}

// Each gap is rounded before it is added, so two gaps of 10.4 give 20, not 21. A gap with a
// missing dot at either end adds nothing.
void PathFlight::getTotalLength(Ghost& path) {
    path.lastDis = 0;
    for (std::size_t i = 1; i < path.images.size(); ++i)
        if (path.images[i - 1] && path.images[i])
            path.lastDis += std::round(distance(at(*path.images[i - 1]), at(*path.images[i])));
}

void PathFlight::removeDots(Ghost& path) {
    for (const ObjRef<>& d : path.images)
        if (d) d->removeSelf();
    path.images.clear();
}

// The dot joins the halo's own parent, so halo, points and dots share one coordinate space and can
// be measured against each other. The result is empty when the sheet, the parent or the image is
// missing.
ObjRef<> PathFlight::dot(const ObjRef<>& halo, Point p) const {
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    engine::Group* layer = halo->parent();
    if (!sheet || !layer) return {};
    ObjRef<> d = engine::display::newImageRect(sheet->obj, sheet->frame("whitedot"), kDotSize, kDotSize, layer);
    if (!d) return {};
    d->x = p.x;
    d->y = p.y;
    if (calls_->addDynamicSpawn) calls_->addDynamicSpawn(d);
    return d;
}

// The dots trail one point behind the finger: each point that has a
// successor gets one.
void PathFlight::drawLine(const ObjRef<>& halo) {
    if (!halo || !ask(calls_->getLevelStat)) return;
    Ghost& path = halo->data<Ghost>();
    // No dots appear before the fourth point.
    if (path.points.size() < 4) return;
    // Dot i belongs to point i, so the count of dots tells where to resume. Four points and no
    // dots give dots 0 to 2; a fifth point then adds dot 3.
    for (std::size_t i = path.images.size(); i + 1 < path.points.size(); ++i) {
        // An empty result is pushed as well, because skipping it would shift later dots against
        // their points.
        path.images.push_back(dot(halo, at(path.points[i])));
        path.endTwoImage = path.images.back();
        path.lastX = path.points[i].x;
        path.lastY = path.points[i].y;
    }
    if (path.images.size() >= 4) getTotalLength(path);
}

bool PathFlight::redrawPath(const ObjRef<>& halo) {
    if (!halo || !ask(calls_->getLevelStat)) return false;
    Ghost& path = halo->data<Ghost>();
    removeDots(path);
    auto& pts = path.points;
    const Point from = at(*halo);
    // Points closer than 18 to the halo are passed over first. With the halo at x = 0 and points
    // at 0, 10, 20, 30, 40 and 50, next stops at 20. Dots land on 20 and 40, since 30 is only 10
    // from the first, and 50 stays undotted. next never passes pts.size(), so the unsigned
    // subtraction below cannot wrap.
    std::size_t next = 0;
    while (next < pts.size() && std::round(distance(from, at(pts[next]))) < kSpacing) ++next;
    // Dots at least a spacing apart; the last point stays without one.
    while (pts.size() - next > 1) {
        const Point placed = at(pts[next++]);
        path.images.push_back(dot(halo, placed));
        while (pts.size() - next > 1 && std::round(distance(placed, at(pts[next]))) < kSpacing) ++next;
    }
    // What remains is at most the final point, which got no dot.
    pts.erase(pts.begin(), pts.begin() + static_cast<long>(next));
    if (path.images.size() < 2) return false;
    arrowInPlace(halo, path);
    return true;
}

// The last dot becomes the green arrow, turned along the last leg; the
// spirit takes the path's tint and its path is final.
void PathFlight::arrowInPlace(const ObjRef<>& halo, Ghost& path) const {
    // Needs at least two entries in images, which redrawPath checks before calling.
    const ObjRef<> last = path.images.back(), before = path.images[path.images.size() - 2];
    if (!last || !before) return;
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    auto layer = globals().ground_dis;
    ObjRef<> arrow;
    if (sheet && layer)
        arrow = engine::display::newImageRect(sheet->obj, sheet->frame("whitearrow"), kArrowSize, kArrowSize, layer);
    if (!arrow) return;
    arrow->x = last->x;
    arrow->y = last->y;
    // atan2 measures from the x axis, and the added 90 turns a leg pointing right into a rotation
    // of 90 and one pointing down into 180. flyStraightOn subtracts the same 90, so the two must
    // change together.
    arrow->rotation = std::atan2(last->y - before->y, last->x - before->x) * kDegrees + 90;
    arrow->alpha = kArrowAlpha;
    arrow->setFillColor(0, 255, 0);
    if (calls_->addDynamicSpawn) calls_->addDynamicSpawn(arrow);
    // The old dot goes only now, after its position and direction have been read for the arrow.
    last->removeSelf();
    path.images.back() = arrow;
    path.endTwoImage = arrow;

    tint(path.wingLeft, 50, 255, 255);
    tint(path.wingRight, 50, 255, 255);
    tint(path.imagebody, 50, 255, 255);
    // From here on legDone can tell that endTwoImage is an arrow; drawLine also stores plain dots
    // there.
    path.isPathing = true;
    if (path.otherTouch) halo->removeEventListener("touch", path.otherTouch);
    path.otherTouch.reset();
    for (const ObjRef<>& d : path.images)
        if (d) d->alpha = kDrawnAlpha;
}

void PathFlight::moveAlongPath(const ObjRef<>& halo) {
    if (!halo || !ask(calls_->getLevelStat)) return;
    Ghost& ghost = halo->data<Ghost>();
    if (ghost.images.empty() || ghost.isDieing) return;
    const bool paused = ask(calls_->isLevelPaused);
    // The deferred step holds its own reference and tests it again, as the body may be gone when
    // the timer fires.
    plainLater(calls_, 1, [image = ghost.imagebody] {
        if (image) image->toFront();
    });
    leg(halo, paused);
}

void PathFlight::leg(const ObjRef<>& halo, bool paused) {
    Ghost& path = halo->data<Ghost>();
    const ObjRef<> target = path.images.front();
    // A missing dot is skipped: legDone drops the empty entry and moves on to the next.
    if (!target) return legDone(halo);
    engine::TransitionParams p;
    p.x = target->x;
    p.y = target->y;
    // Milliseconds: 40 points at a speed of 80 take 500.
    p.time = distanceBetween(halo, target->x, target->y).value_or(0) / pathSpeed() * 1000;
    p.easing = engine::Easing::InQuad;
    std::weak_ptr<PulseCalls> token = calls_;
    p.onComplete = [this, token, halo](engine::DisplayObject&) {
        if (token.lock()) legDone(halo);
    };
    TransitionHandle tween = tnt()->newTransition(halo, p, "ghostMove");
    if (paused) tween.pause();
    // Kept on the Ghost so that a capture can pause the flight and an escape can cancel it.
    halo->data<Ghost>().tween = tween;
}

// The dot reached shrinks away; after the arrow the spirit flies straight on.
void PathFlight::legDone(const ObjRef<>& halo) {
    if (!halo) return;
    Ghost& path = halo->data<Ghost>();
    if (path.images.empty()) return;
    // A copy of the reference, still needed after the entry is erased from images.
    const ObjRef<> reached = path.images.front();
    // The arrow's turn, read before it shrinks away.
    std::optional<double> arrowTurn;
    if (reached && path.isPathing && reached.same(path.endTwoImage)) arrowTurn = reached->rotation;
    if (reached) {
        engine::TransitionParams shrink;
        shrink.xScale = shrink.yScale = 0.1;
        shrink.alpha = 0;
        shrink.time = kDotShrinkMs;
        shrink.easing = engine::Easing::InQuad;
        shrink.onComplete = [](engine::DisplayObject& d) { d.removeSelf(); };
        // The shrinking dot removes itself when done and no longer depends on images, so the next
        // leg need not wait for it.
        tnt()->newTransition(reached, shrink, "dot");
    }
    path.images.erase(path.images.begin());
    // The pause state is asked again for each leg, so a leg begun during a pause starts out
    // paused.
    if (!path.images.empty()) return leg(halo, ask(calls_->isLevelPaused));
    path.points.clear();
    // Whether the dots trailed the finger or not, a path that ended in an
    // arrow carries the spirit on.
    if (arrowTurn) flyStraightOn(halo, *arrowTurn);
}

void PathFlight::flyStraightOn(const ObjRef<>& halo, double rotation) const {
    // The spirit may have been captured or have escaped during the last leg, and must not be set
    // moving again.
    if (halo->data<Ghost>().isDieing) return;
    // An arrow rotation of 90 gives an angle of 0, so the velocity is (v, 0), straight to the
    // right.
    const double a = (rotation - 90) / kDegrees, v = pathSpeed();
    if (auto body = engine::physics::bodyOf(*halo); body.isValid()) body.setLinearVelocity(std::cos(a) * v, std::sin(a) * v);
}

} // namespace game::interactions
