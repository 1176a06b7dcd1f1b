/*
 * Moves an object along its carrier's points with velocities rather than by setting positions.
 * wireMover checks the path, prepares both objects and schedules the first leg; startMoverLeg sets
 * velocity and destination and installs an arrival check. At the destination that check hands over
 * to nextMoverLeg, which schedules another leg or leaves the object at rest. The state between
 * legs lives in the object's MoverFields, and levelRunning going false ends the chain.
 */
#include "level/Movers.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "level/LevelMarks.h"
#include "level/MachineFields.h"
#include "level/MotorSettings.h"
#include "level/ObjectFields.h"
#include "level/level.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/l_jointSounds.h"
#include "shell/music.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using leveldata::LevelObject;

constexpr double kFirstLegMs = 3500, kStartOffset = 16, kFirstLegReach = 12, kArrivedWithin = 4;

// Used as a divisor, so a missing display or a scale of 0 gives 1.
double zoom() {
    const auto root = globals().level_display;
    return root && root->xScale != 0 ? root->xScale : 1;
}

// Halves round up, also below zero: 2.5 gives 3 and -2.5 gives -2.
long nearest(double v) { return static_cast<long>(std::floor(v + 0.5)); }

void setVelocity(engine::DisplayObject& m, double vx, double vy) {
    if (physics::Body body = physics::bodyOf(m); body.isValid()) body.setLinearVelocity(vx, vy);
}

engine::Point velocityOf(const engine::DisplayObject& m) {
    const physics::Body body = physics::bodyOf(m);
    return body.isValid() ? body.getLinearVelocity() : engine::Point{};
}

// The velocity of speed v from m's position towards (x, y).
engine::Point aimAt(const engine::DisplayObject& m, double x, double y, double v) {
    // The angle runs from the target to m, so both parts are negated. With m at (0, 0) and the
    // target at (10, 0), phi is pi and the velocity is (v, 0).
    const double phi = std::atan2(m.y - y, m.x - x);
    return {-std::cos(phi) * v, -std::sin(phi) * v};
}

// True once p lies beyond q in the direction of travel; a velocity of 0 has passed nothing.
bool passed(double v, long p, long q) { return (v < 0 && p < q) || (v > 0 && p > q); }

void arrivalCheck(level& l, const ObjRef<>& m) {
    MoverFields& f = m->data<MoverFields>();
    // With the level stopped or the destination cleared, the check removes itself and leaves m at
    // rest.
    if (!l.state().levelRunning || !f.dest) {
        l.state().stopMoverCheck(m.get());
        setVelocity(*m, 0, 0);
        return;
    }
    const long px = nearest(m->x), py = nearest(m->y), qx = nearest(f.dest->x), qy = nearest(f.dest->y);
    const engine::Point v = velocityOf(*m);
    // Passing must hold on both axes, because one axis can overshoot while the other is still far
    // off. The 4 unit window catches slow or near arrivals: (103, 52) has reached (100, 50).
    const bool arrived = (passed(v.x, px, qx) && passed(v.y, py, qy)) || (px == qx && py == qy) ||
                         (std::labs(px - qx) <= kArrivedWithin && std::labs(py - qy) <= kArrivedWithin);
    if (arrived) {
        setVelocity(*m, 0, 0);
        // Removed before the next leg is chosen, since nextMoverLeg may schedule none or one with
        // a wait, and the check must not run on meanwhile.
        l.state().stopMoverCheck(m.get());
        nextMoverLeg(l, m);
        return;
    }
    // Never exactly 0 on an axis, so the passing test always has a direction.
    const engine::Point aim = aimAt(*m, f.dest->x, f.dest->y, f.speed);
    // Aims afresh from the present position at each check, which corrects drift. An aim of 3.7
    // becomes 3.5, and 0 becomes 0.5.
    setVelocity(*m, std::floor(aim.x) + 0.5, std::floor(aim.y) + 0.5);
}

// A leg by the path vector from point `from` to point `to` (1-based), after wait ms.
void legLater(level& l, const ObjRef<>& m, int from, int to, double waitMs) {
    // Points are numbered from 1 here and stored from 0; from and to must lie within the path.
    MoverFields& f = m->data<MoverFields>();
    const auto& p = f.points;
    const double dx = p[static_cast<std::size_t>(to - 1)].x - p[static_cast<std::size_t>(from - 1)].x;
    const double dy = p[static_cast<std::size_t>(to - 1)].y - p[static_cast<std::size_t>(from - 1)].y;
    // Names the point being headed for, already during the wait, so nextMoverLeg finds the reached
    // point in it.
    f.currentNum = to;
    f.timer.cancel();
    // The leg is a vector added to where m stands when the timer fires, not a trip to the point
    // itself. From (100, 50) to (300, 50) an object at x 88 heads for 288, so its offset from the
    // path is kept.
    f.timer = pausableAfter(l, waitMs, [m, dx, dy](level& lv) {
        if (m) startMoverLeg(lv, m, m->x + dx, m->y + dy, m->data<MoverFields>().speed);
    }, 1, "startMover");
}

// Timer, destination, direction and current point stay out, as they belong to one object's own
// run.
void copyPath(MoverFields& to, const MoverFields& from) {
    to.points = from.points;
    to.mode = from.mode;
    to.speed = from.speed;
    to.waitFirst = from.waitFirst;
    to.waitLast = from.waitLast;
}

// The carrier's path and settings; nothing when it cannot travel.
std::optional<MoverFields> pathOf(const engine::DisplayObject& carrier) {
    const auto* f = carrier.findData<LevelObject>();
    if (!f) return std::nullopt;
    MoverFields path;
    path.points = f->play.points;
    // The path reuses the motor fields of the record: MotorReverse holds the mode, and the force
    // and torque fields hold the waits in seconds.
    path.mode = f->MotorReverse.asText() ? *f->MotorReverse.asText() : "";
    path.speed = settingNumber(f->s_motorSpeed);
    path.waitFirst = settingNumber(f->s_maxMotorForce);
    path.waitLast = settingNumber(f->s_maxMotorTorque);
    const std::string who = "mover " + uuid(carrier);
    if (path.points.size() < 2) engine::log(who + " not wired: fewer than 2 points");
    else if (path.speed <= 0) engine::log(who + " not wired: its speed is not a number above 0");
    else return path;
    return std::nullopt;
}

void takeOn(const ObjRef<>& m, const ObjRef<>& carrier) {
    physics::Body body = physics::bodyOf(*m);
    // This image keeps its body type and merely loses gravity; other objects become kinematic, so
    // that forces and contacts do not push them off the path, and join the joint sounds.
    if (image(*m) == "flyer_yellow_1.png") {
        if (body.isValid()) body.setGravityScale(0);
        m->data<MoverFields>().myMover = carrier;
        return;
    }
    m->data<JointSoundFields>().jointType = "mover";
    require<l_jointSounds>()->addJointToList(m);
    if (body.isValid()) body.setBodyType(physics::BodyType::Kinematic);
}

} // namespace

void wireMover(level& l, const ObjRef<>& carrier) {
    if (!carrier) return;
    // Done before the checks below, so a carrier whose wiring fails stays inactive too.
    if (physics::Body body = physics::bodyOf(*carrier); body.isValid()) body.setBodyActive(false);
    const auto* rec = carrier->findData<LevelObject>();
    const ObjRef<> m = rec && rec->targetA.asText() ? l.findObjectByUuid(*rec->targetA.asText()) : ObjRef<>();
    if (!m) {
        engine::log("mover " + uuid(*carrier) + " not wired: its object is missing");
        return;
    }
    // Checked before takeOn, so a refused path leaves the object's body and position untouched.
    std::optional<MoverFields> path = pathOf(*carrier);
    if (!path) return;
    takeOn(m, carrier);
    if (physics::Body body = physics::bodyOf(*m); body.isValid()) body.setFixedRotation(true);
    MoverFields& mf = m->data<MoverFields>();
    MoverFields& cf = carrier->data<MoverFields>();
    copyPath(mf, *path);
    copyPath(cf, *path);
    // The first leg leads to point 2, so that is the point reached at the first arrival.
    mf.currentNum = cf.currentNum = 2;
    m->x = path->points[0].x - kStartOffset;
    m->y = path->points[0].y - kStartOffset;
    m->data<RunMarks>().isNowMover = true;
    m->data<WiredFields>().isMover = true;
    if (physics::Body body = physics::bodyOf(*carrier); body.isValid()) body.setSensor(true);
    // The extra reach grows as the display shrinks: 12 at a zoom of 1, 24 at 0.5.
    const double dx = path->points[1].x - path->points[0].x + kFirstLegReach / zoom();
    const double dy = path->points[1].y - path->points[0].y + kFirstLegReach / zoom();
    // Enough for three points or more. With two, the first arrival is already at the end, where
    // "forward" finds no next point, so the turn is set below.
    mf.dir = "forward";
    // The first leg's timer sits on the carrier, later ones on the object; cancelling one does not
    // stop the other.
    cf.timer.cancel();
    cf.timer = pausableAfter(l, kFirstLegMs, [m, carrier, dx, dy](level& lv) {
        if (m && carrier) startMoverLeg(lv, m, carrier->x + dx, carrier->y + dy, m->data<MoverFields>().speed);
    }, 1, "startMover");
    // Two points: a bounce starts its way back, a loop its straight run home.
    if (path->points.size() == 2 && (path->mode == "bounce" || path->mode == "loop"))
        mf.dir = cf.dir = path->mode == "bounce" ? "back" : "loop";
}

void startMoverLeg(level& l, const ObjRef<>& m, double x, double y, double speed) {
    if (!m) return;
    MoverFields& f = m->data<MoverFields>();
    if (!l.state().levelRunning) {
        setVelocity(*m, 0, 0);
        f.timer.cancel();
        f.timer = {};
        return;
    }
    const engine::Point v = aimAt(*m, x, y, speed);
    setVelocity(*m, v.x, v.y);
    f.dest = engine::Point{x, y};
    l.state().addMoverCheck(m, [m] {
        if (auto lv = current(); lv && m) arrivalCheck(*lv, m);
    });
}

// With three points and "bounce" the object goes 2 to 3, waits waitLast, goes 3 to 2 and 2 to 1,
// waits waitFirst and starts again with 1 to 2. In one way travel no branch matches at the last
// point, and the object rests there.
void nextMoverLeg(level& l, const ObjRef<>& m) {
    MoverFields& f = m->data<MoverFields>();
    const int n = static_cast<int>(f.points.size());
    const int k = f.currentNum.value_or(2);
    std::string dir = f.dir.value_or("");
    // The short names are set when the last leg of a run is scheduled and become the full ones at
    // the arrival that ends it.
    if (dir == "back") dir = "backwards";
    if (dir == "for") dir = "forward";
    f.dir = dir;
    if (n < 2) return;
    // A loop closes with one straight leg from the last point to the first, without a wait.
    if (dir == "loop") {
        legLater(l, m, n, 1, 0);
        f.dir = "for";
    } else if (dir == "forward" && k < n) {
        legLater(l, m, k, k + 1, k == 1 ? f.waitFirst * 1000 : 0);
        if (k + 1 == n && (f.mode == "bounce" || f.mode == "loop")) f.dir = f.mode == "bounce" ? "back" : "loop";
    } else if (dir == "backwards" && k > 1) {
        legLater(l, m, k, k - 1, k == n ? f.waitLast * 1000 : 0);
        if (k - 1 == 1 && f.mode == "bounce") f.dir = "for";
    }
}

void stopMoverSound() {
    Globals& g = globals();
    if (!g.myMoverSnd.isValid()) return;
    engine::audio::get().stop(kMoverChannel);
    g.myMoverSnd = {};
}

} // namespace game::level
