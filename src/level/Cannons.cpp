/*
 * Builds and fires cannons in delayed steps that share state through each cannon's CannonFields.
 * wireCannon waits 10 ms, then the pivot joint, motor and attached effects are set up. A tap on
 * the hit circle reaches fireCannon, which checks its guards; 1 ms later the shot launches the
 * load, and 200 ms after that the load is let go and the cannon emptied. The delayed steps test
 * their objects again before touching them. A shot needs both loaded and loadedObj, which wiring
 * clears, and refireStop is held from the tap until well after the unload, so that one tap gives
 * one shot.
 */
#include "level/Cannons.h"

#include <cmath>
#include <numbers>

#include "assets/CollisionFilter.h"
#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "level/LevelMarks.h"
#include "level/MachineFields.h"
#include "level/MotorSettings.h"
#include "level/ObjectFields.h"
#include "level/level.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/animation.h"
#include "shell/sound.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using engine::Point;
using leveldata::LevelObject;

constexpr double kMotorTorque = 1000, kDamping = 5, kLockTorque = 9999999999999, kHitDivisor = 1.3;
// Counted from the tap, the shot comes at 1 ms, the unload at 201, the fuse check at 1201 and the
// end of refireStop at 1401. The load's 2000 ms death timer starts at the unload and ends at 2201,
// before the 3000 ms one started by the shot, which then no longer matches the field.
constexpr double kShotDeathMs = 3000, kUnloadDeathMs = 2000, kFuseCheckMs = 1000, kRecoilMs = 400, kGrowMs = 250;
constexpr double kPushedBack = 10, kResetMoveMs = 120, kBobbleHealth = 10;

// Positions by name, relative to the cannon at wiring time.
struct Layout {
    Point pivot, anchor2, spark, recoil;
    double smokeDx, smokeW;  // the smoke's offset from anchor2 and its width (negative: mirrored)
};

// A Cannon_L at (100, 200) gets its pivot at (120, 208) and anchor2 at (143, 188); its smoke goes
// to x 143 - 113 = 30, y 177, on the side the shot leaves by. Offsets count from where the cannon
// stands at the call, so recoil works from its place when fired.
Layout layoutOf(const engine::DisplayObject& c) {
    const bool left = c.name == "Cannon_L";
    Layout out;
    // Any other name takes the left cannon's pivot and the right one's rest.
    out.pivot = c.name == "Cannon_R" ? Point{c.x - 20, c.y + 5} : Point{c.x + 20, c.y + 8};
    out.anchor2 = left ? Point{c.x + 43, c.y - 12} : Point{c.x - 43, c.y - 12};
    out.spark = left ? Point{c.x + 40, c.y - 20} : Point{c.x - 40, c.y - 20};
    out.recoil = left ? Point{c.x + 10, c.y + 5} : Point{c.x - 10, c.y - 5};
    out.smokeDx = left ? -113 : 113;
    out.smokeW = left ? -122 : 122;
    return out;
}

physics::FixtureDef point(double radius, bool sensor) {
    physics::FixtureDef f;
    f.density = f.friction = f.bounce = 0;
    f.radius = radius;
    f.isSensor = sensor;
    f.filter = assets::filters::noCollision;
    return f;
}

// The caller picks the body type: Static for the pivot, which must hold still, and Dynamic for
// anchor2, which is welded to the cannon and has to move with it.
ObjRef<> hiddenPoint(const char* name, Point at, physics::BodyType type) {
    auto p = engine::display::newCircle(at.x, at.y, 1, globals().ground_dis);
    p->name = name;
    p->alpha = 0;
    physics::addBody(*p, type, {point(1, false)});
    return ObjRef<>(p);
}

// A sprite of kind from sheet, or (without the art) a hidden stand-in of its size.
ObjRef<> spriteOf(const char* sheetName, const char* kind, double w, double h) {
    auto sheet = require<LG>()->getImageSheet(sheetName);
    auto seq = sheet && sheet->frames ? animation::getSequence(kind, *sheet->frames) : std::nullopt;
    if (sheet && sheet->obj && seq) {
        auto s = engine::display::newSprite(sheet->obj, *seq, globals().ground_dis);
        // A negative w gives a negative scale and so mirrors the sprite: -122 for a sprite 61 wide
        // gives -2. The width test keeps a sprite without size from dividing by zero.
        if (s->width() > 0) s->xScale = w / s->width();
        if (s->height() > 0) s->yScale = h / s->height();
        return ObjRef<>(s);
    }
    auto stand = engine::display::newRect(-std::fabs(w) / 2, -h / 2, std::fabs(w), h, globals().ground_dis);
    stand->isVisible = false;
    return ObjRef<>(stand);
}

void play(const ObjRef<>& obj, const char* sequence) {
    if (auto* s = dynamic_cast<engine::Sprite*>(obj.get())) {
        s->setSequence(sequence);
        s->play();
    }
}

void makeSmoke(level& l, const ObjRef<>& cannon, const Layout& at) {
    CannonFields& c = cannon->data<CannonFields>();
    ObjRef<> smoke = spriteOf("is_lm_cannon", "cannon_smoke", at.smokeW, 94);
    smoke->isVisible = false;
    smoke->x = at.anchor2.x + at.smokeDx;
    smoke->y = at.anchor2.y - 11;
    smoke->name = "smoke";
    smoke->alpha = 0.8;
    physics::addBody(*smoke, physics::BodyType::Dynamic, {point(40, true)});
    // The welds make the smoke swing with the cannon. This matters beyond looks, because shoot
    // aims along the line from the pivot to the smoke's current position.
    physics::newJoint(physics::JointType::Weld, *smoke, *cannon, at.anchor2.x, at.anchor2.y);
    physics::newJoint(physics::JointType::Weld, *smoke, *cannon, at.anchor2.x - 40, at.anchor2.y + 10);
    l.addResetObject(smoke);
    // wireLater tests this flag, so a replay keeps the smoke, spark and hit circle instead of
    // stacking a second set on the same cannon.
    c.FXAttached = true;
    c.objSmoke = smoke;
    c.objCannon = cannon;
    cannon->toFront();
}

void makeSpark(const ObjRef<>& cannon, const Layout& at) {
    CannonFields& c = cannon->data<CannonFields>();
    ObjRef<> spark = spriteOf("is_lm_creatures", "spark", 24, 24);
    spark->name = "spark";
    spark->x = at.spark.x;
    spark->y = at.spark.y;
    physics::addBody(*spark, physics::BodyType::Dynamic, {point(2, true)});
    physics::newJoint(physics::JointType::Weld, *spark, *cannon, cannon->x, cannon->y - 14);
    play(spark, "run");
    // The animation is already running while hidden, so showing the spark takes no more than
    // setting isVisible.
    spark->isVisible = false;
    c.spark = spark;
    c.sparkAttached = true;
}

void makeHitCircle(const ObjRef<>& cannon) {
    CannonFields& c = cannon->data<CannonFields>();
    // The radius is more than half the cannon's width, which makes the target generous: a cannon
    // 130 wide gets a radius of 100.
    auto circle = engine::display::newCircle(cannon->x, cannon->y, cannon->contentWidth() / kHitDivisor,
                                             globals().ground_dis);
    circle->isVisible = false;
    // An invisible object would otherwise get no taps.
    circle->isHitTestable = true;
    circle->name = "cannon_hit";
    // The circle has a CannonFields of its own, separate from the cannon's; objCannon in it is how
    // fireCannon finds its way back. The smoke is copied from the cannon, so makeSmoke has to run
    // first.
    circle->data<CannonFields>().objSmoke = c.objSmoke;
    circle->data<CannonFields>().objCannon = cannon;
    ObjRef<> self(circle);
    circle->addEventListener("tap", engine::makeListener([self](engine::Event&) {
        if (auto lv = current()) fireCannon(*lv, self);
        return true;
    }));
    c.hitCircle = self;
}

void wireLater(level& l, const ObjRef<>& cannon) {
    const Layout at = layoutOf(*cannon);
    CannonFields& c = cannon->data<CannonFields>();
    const LevelObject& f = cannon->data<LevelObject>();
    cannon->data<RunMarks>().refireStop = false;
    cannon->data<RunMarks>().deathTimer = {};
    c.loadedObj = {};
    c.loaded = false;
    // The anchor survives a replay, so the pivot stays where the first wiring put it even if
    // recoil has moved the cannon since. Only the joint is replaced, and mypivot is read from the
    // anchor rather than from the new layout.
    if (!c.anchor1) c.anchor1 = hiddenPoint("cannon_achor", at.pivot, physics::BodyType::Static);
    c.axis.removeSelf();
    c.axis = physics::newJoint(physics::JointType::Pivot, *c.anchor1, *cannon, c.anchor1->x, c.anchor1->y);
    c.mypivot = {c.anchor1->x, c.anchor1->y};
    if (!c.anchor2) {
        c.anchor2 = hiddenPoint("cannon_achor2", at.anchor2, physics::BodyType::Dynamic);
        physics::newJoint(physics::JointType::Weld, *c.anchor2, *cannon, at.anchor2.x, at.anchor2.y);
    }
    if (physics::Body body = physics::bodyOf(*cannon); body.isValid()) {
        body.setBullet(true);
        body.setAngularDamping(kDamping);
        body.setLinearDamping(kDamping);
    }
    c.axis.setMotorEnabled(true);
    c.axis.setMaxMotorTorque(kMotorTorque);
    c.axis.setDampingRatio(1);
    if (!c.FXAttached) {
        makeSmoke(l, cannon, at);
        if (!c.sparkAttached) makeSpark(cannon, at);
        makeHitCircle(cannon);
    }
    c.axis.setMotorSpeed(0);  // an empty cannon does not swing
    const double left = settingNumber(f.left_limit), right = settingNumber(f.right_limit);
    // Two zeros mean a free swing, while one zero is still a real limit: -45 and 0 turn the limits
    // on.
    c.axis.setLimitEnabled(left != 0 || right != 0);
    // The old reversal timer goes before a new one is made, or a replay would leave two of them
    // turning the same motor.
    c.gearTimer.cancel();
    if (settingTrue(f.MotorReverse))
        c.gearTimer = reversalTimer(l, f.ReverseDelay, "cannon " + uuid(*cannon),
                                    [cannon](level& lv) { if (cannon) cannonReversal(lv, cannon); }, uuid(*cannon));
    c.axis.setRotationLimits(left, right);
}

// The fuse sound of the spark stops where it still plays.
void stopFuse(const ObjRef<>& spark) {
    if (!spark) return;
    SoundCarrier* s = spark->findData<SoundCarrier>();
    if (!s || !s->audioC) return;
    auto& audio = engine::audio::get();
    if (audio.isChannelActive(*s->audioC)) {
        audio.setVolume(*s->audioC, 0);
        audio.stop(*s->audioC);
    }
    // Forgetting the channel makes a repeated call harmless to whatever sound plays on that
    // channel later. The unload and the fuse check both call this after the shot has done so.
    s->audioC.reset();
}

// A death timer that clears the field only while the field still holds it: an
// older one must not clear a newer death and let the level count as at rest.
void deathTimerOn(level& l, const ObjRef<>& obj, double ms, bool untrack) {
    obj->data<RunMarks>().deathTimer = tnt()->newTimer(ms, [obj, untrack, lv = l.selfAs<level>()](TimerEvent& e) {
        if (!obj || lv->gone()) return;
        if (untrack) lv->state().removeTrackedObjects(obj);
        TimerHandle& field = obj->data<RunMarks>().deathTimer;
        if (e.source && field == *e.source) field = {};
    }, 1, "_delay");
}

// The load's own timer (a lit fuse, a hop), held paused while it was in.
void releaseLoadTimer(const ObjRef<>& load) {
    CannonLoad* held = load->findData<CannonLoad>();
    if (!held || !held->timer.isValid()) return;
    // The timer is paused while its cannon flag is taken off, and then runs on from where it
    // stood. A bobble head instead gets its health set to 10 and loses the timer for good.
    held->timer.pause();
    held->timer.setCannonLoaded(false);
    if (image(*load) == "bobble_head_1.png") {
        load->data<LevelObject>().myHealth = leveldata::LevelValue::number(kBobbleHealth);
        held->timer.cancel();
    } else {
        held->timer.resume();
    }
    held->timer = {};
}

// Out of the muzzle: along the line from the pivot through the smoke.
void shoot(const ObjRef<>& cannon, const ObjRef<>& load) {
    const CannonFields& c = cannon->data<CannonFields>();
    const double v = settingNumber(cannon->data<LevelObject>().s_maxMotorForce);
    const Point smoke = c.objSmoke ? Point{c.objSmoke->x, c.objSmoke->y} : Point{cannon->x, cannon->y};
    // The angle is rounded up to a whole degree, and the speed stays v whatever the distance. With
    // the pivot at (120, 208) and the smoke at (30, 177), atan2(31, 90) is just over 19 degrees,
    // so theta is 20 and a is -70; for v = 100 the velocity is about (-94, -34), left and up.
    const double theta = std::ceil(std::atan2(c.mypivot.y - smoke.y, c.mypivot.x - smoke.x) * 180 / std::numbers::pi);
    const double a = (theta - 90) * std::numbers::pi / 180;
    physics::Body body = physics::bodyOf(*load);
    if (!body.isValid()) return;
    // The type is set before the velocity, so that the velocity goes to a body that can move.
    body.setBodyType(physics::BodyType::Dynamic);
    body.setLinearVelocity(std::sin(a) * v, -std::cos(a) * v);
}

void recoil(const ObjRef<>& cannon) {
    const Layout at = layoutOf(*cannon);
    engine::TransitionParams back;
    back.x = at.recoil.x;
    back.y = at.recoil.y;
    back.time = kRecoilMs;
    tnt()->newTransition(cannon, back, "nulls", true);
}

void unload(level& l, const ObjRef<>& cannon, const ObjRef<>& load) {
    CannonFields& c = cannon->data<CannonFields>();
    c.loaded = false;
    // The load becomes solid only now, 200 ms after the shot, which gives it time to get clear of
    // the cannon.
    if (physics::Body body = physics::bodyOf(*load); body.isValid()) body.setSensor(false);
    pausableAfter(l, kCannonRefireMs, [cannon](level&) {
        if (cannon) cannon->data<RunMarks>().refireStop = false;
    }, 1, "_refire");
    if (c.spark) c.spark->isVisible = false;
    // From here the load counts among the moving objects; the death timers below take both it and
    // the cannon off the tracked ones after 2000 ms.
    l.state().addAllMovinglist(load);
    l.state().addMovingObjects(load, load->name);
    load->data<RunMarks>().isMoving = true;
    deathTimerOn(l, cannon, kUnloadDeathMs, true);
    deathTimerOn(l, load, kUnloadDeathMs, true);
    c.loadedObj = {};
    stopFuse(c.spark);
    // The fuse sound starts a while after loading and may begin after a quick shot.
    pausableAfter(l, kFuseCheckMs, [cannon](level&) {
        if (!cannon) return;
        const CannonFields& cf = cannon->data<CannonFields>();
        if (!cf.loadedObj) stopFuse(cf.spark);
    }, 1, "_delay");
}

void fire(level& l, const ObjRef<>& cannon) {
    CannonFields& c = cannon->data<CannonFields>();
    // Copied because unload clears loadedObj, while the steps below and the delayed unload still
    // need the load.
    const ObjRef<> load = c.loadedObj;
    c.axis.setMotorSpeed(0);
    if (c.objSmoke) {
        play(c.objSmoke, "puff");
        c.objSmoke->isVisible = true;
    }
    if (c.spark) c.spark->isVisible = false;
    if (LevelRootFields* root = rootFields()) root->cannonLoaded = false;
    stopFuse(c.spark);
    require<sound>()->playSound({.soundName = "cannon_fire", .object = cannon, .volume = 1});
    // Without a load the puff and the sound still play, but nothing is launched and no unload
    // follows.
    if (!load) return;
    releaseLoadTimer(load);
    shoot(cannon, load);
    recoil(cannon);
    deathTimerOn(l, load, kShotDeathMs, false);
    const ResetCopies* copies = load->findData<ResetCopies>();
    engine::TransitionParams grow;
    // The load grows back to its stored reset scale, or to 1 if it has none. At 250 ms the tween
    // outlasts the unload by 50 ms.
    grow.xScale = copies ? copies->resetScaleX : 1;
    grow.yScale = copies ? copies->resetScaleY : 1;
    grow.time = kGrowMs;
    load->data<WiredFields>().tween = tnt()->newTransition(load, grow, "mainBody");
    plainAfter(l, kCannonUnloadMs, [cannon, load](level& lv) {
        if (cannon && load) unload(lv, cannon, load);
    });
}

} // namespace

void wireCannon(level& l, const ObjRef<>& cannon) {
    if (!cannon || !cannon->findData<LevelObject>()) return;
    // Set at once, so the level knows it has a cannon before the delayed wiring has run.
    if (LevelRootFields* root = rootFields()) root->isCannon = true;
    plainAfter(l, kCannonWireMs, [cannon](level& lv) {
        if (cannon) wireLater(lv, cannon);
    });
}

void fireCannon(level& l, const ObjRef<>& hitCircle) {
    if (!hitCircle) return;
    const ObjRef<> cannon = hitCircle->data<CannonFields>().objCannon;
    if (!cannon) return;
    // Taps pass through the pause overlay and the panels: only a running level fires.
    if (!l.state().levelRunning || l.state().levelPaused) return;
    RunMarks& marks = cannon->data<RunMarks>();
    CannonFields& c = cannon->data<CannonFields>();
    const LevelRootFields* root = rootFields();
    if (marks.refireStop || !c.loaded || !c.loadedObj || (root && root->isTimeFreeze)) return;
    // Set here and not in the delayed shot, so a second tap within that 1 ms is refused too.
    marks.refireStop = true;
    c.axis.setMotorSpeed(0);
    plainAfter(l, kCannonShotMs, [cannon](level& lv) {
        if (cannon) fire(lv, cannon);
    });
}

void cannonReversal(level& l, const ObjRef<>& cannon) {
    CannonFields& c = cannon->data<CannonFields>();
    if (!c.axis.isValid()) return;
    const Point force = c.axis.getReactionForce();
    // Only a push to positive x or negative y counts: (12, 0) or (0, -11) sends the cannon back to
    // its reset position, (-12, 0) does not.
    if (force.x > kPushedBack || force.y < -kPushedBack) {
        if (const ResetCopies* copies = cannon->findData<ResetCopies>()) {
            cannon->x = copies->resetX;
            cannon->y = copies->resetY;
            engine::TransitionParams back;
            back.x = copies->resetX;
            back.y = copies->resetY;
            back.time = kResetMoveMs;
            tnt()->newTransition(cannon, back, "obj1");
        }
    }
    const LevelObject& f = cannon->data<LevelObject>();
    // Rounding lets a swing that stops just short count as at its limit. With limits -45 and 45,
    // 44.6 becomes 45 and reverses, while 44.4 becomes 44 and swings on. If both limits are 0 no
    // angle lies between them, so each check reverses.
    const double r = std::floor(cannon->rotation + 0.5);
    if (r > settingNumber(f.left_limit) && r < settingNumber(f.right_limit)) return;
    // Locked at the limit until the motor turns back the other way.
    c.axis.setMaxMotorTorque(kLockTorque);
    // The motor stays off for 1 ms before it turns round. The joint is then read from the fields
    // again, since a new wiring may have replaced it.
    c.axis.setMotorEnabled(false);
    plainAfter(l, 1, [cannon](level&) {
        if (!cannon) return;
        physics::Joint& axis = cannon->data<CannonFields>().axis;
        axis.setMotorEnabled(true);
        reverseMotor(axis);
    });
}

} // namespace game::level
