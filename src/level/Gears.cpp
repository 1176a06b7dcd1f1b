/*
 * Builds the joints and motor that turn an object about a gear's position. wireGear looks up the
 * two targets and picks the form: a pivot on a static world anchor when no A target is set, or a
 * pivot between A and B when both are found. The joints and the reversal timer live in the gear's
 * GearFields, so wiring again first removes the old ones. Part of the work runs in timers, whose
 * callbacks check that their objects still exist.
 */
#include "level/Gears.h"

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "level/LevelMarks.h"
#include "level/MachineFields.h"
#include "level/MotorSettings.h"
#include "level/ObjectFields.h"
#include "level/level.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/l_jointSounds.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using leveldata::LevelObject;

// kAnchoredScale applies to anchored gears alone; a two-target gear takes its recorded motor
// values unscaled.
constexpr double kSettleMs = 2, kAnchoredMotorMs = 500, kAnchorDensity = 100, kAnchoredScale = 10;
constexpr std::size_t kUuidLength = 23;

const std::string* targetText(const engine::DisplayObject& obj, bool endA) {
    const auto* f = obj.findData<LevelObject>();
    return f ? (endA ? f->targetA : f->targetB).asText() : nullptr;
}

// Turns the gear's motor at every tick whose rotation passes the test; the
// test is kept as levels are tuned to it (it passes nearly always).
void gearReversal(level& l, const ObjRef<>& gear, const LevelObject& f) {
    GearFields& g = gear->data<GearFields>();
    // The old timer stops before the setting is read, so a rewired gear never has two timers
    // reversing one motor.
    g.gearTimer.cancel();
    if (!settingTrue(f.MotorReverse)) return;
    const double left = settingNumber(f.left_limit), right = settingNumber(f.right_limit);
    g.gearTimer = reversalTimer(l, f.ReverseDelay, "gear " + uuid(*gear), [gear, left, right](level&) {
        if (!gear) return;
        GearFields& gf = gear->data<GearFields>();
        // Once the pivot is gone the timer cancels itself from inside its own callback.
        if (!gf.axisB.isValid()) return gf.gearTimer.cancel();
        // With left 45 and right -45 only rotations beyond 45 either way pass; with left -45 and
        // right 45 every rotation passes one test or the other.
        if (gear->rotation > left || gear->rotation < right) reverseMotor(gf.axisB);
    }, "myGearTimer");
}

void enterJointSounds(const ObjRef<>& gear, const physics::Joint& joint) {
    gear->data<JointSoundFields>().jointType = "gear";
    require<l_jointSounds>()->addJointToList(gear, joint);
}

// An invisible static circle in the ground layer. It can stay at 0, 0 because the joints made on
// it are given the gear's position as their own point.
ObjRef<> makeWorldAnchor() {
    auto anchor = engine::display::newCircle(0, 0, 1, globals().ground_dis);
    anchor->name = "anchor";
    anchor->alpha = 0;
    physics::FixtureDef fixture;
    fixture.density = kAnchorDensity;
    fixture.friction = fixture.bounce = 0;
    fixture.radius = 1;
    physics::addBody(*anchor, physics::BodyType::Static, {fixture});
    return ObjRef<>(anchor);
}

// Wires a gear held to the world. It is called from a timer, so either object may have gone since
// wireGear ran.
void anchoredGear(level& l, const ObjRef<>& gear, const ObjRef<>& b) {
    if (!gear || !b) return;
    const LevelObject& f = gear->data<LevelObject>();
    GearFields& g = gear->data<GearFields>();
    if (g.anchor) g.anchor->removeSelf();  // a replay's wiring makes it afresh
    g.anchor = makeWorldAnchor();
    g.axisC.removeSelf();
    g.axisB.removeSelf();
    // The weld holds the gear itself still against the anchor, while the pivot lets b turn about
    // the gear's position.
    g.axisC = physics::newJoint(physics::JointType::Weld, *g.anchor, *gear, gear->x, gear->y);
    g.axisB = physics::newJoint(physics::JointType::Pivot, *g.anchor, *b, gear->x, gear->y);
    g.axisB.setMotorEnabled(false);
    // The motor runs half a second later whatever the record says.
    plainAfter(l, kAnchoredMotorMs, [gear](level&) {
        if (gear) gear->data<GearFields>().axisB.setMotorEnabled(true);
    });
    // A setting the record does not give leaves the joint's own value alone; a given one is
    // multiplied by ten, so a recorded speed of 20 is set as 200.
    if (settingGiven(f.s_maxMotorForce)) g.axisB.setMotorTorque(settingNumber(f.s_maxMotorForce) * kAnchoredScale);
    if (settingGiven(f.s_maxMotorTorque))
        g.axisB.setMaxMotorTorque(settingNumber(f.s_maxMotorTorque) * kAnchoredScale);
    if (settingGiven(f.s_motorSpeed)) g.axisB.setMotorSpeed(settingNumber(f.s_motorSpeed));
    // Limits only when set: on at 0, 0 they would lock the gear against its own motor.
    applyLimitRule(g.axisB, settingNumber(f.left_limit), settingNumber(f.right_limit));
    gearReversal(l, gear, f);
    b->data<RunMarks>().isAttached = true;
    // The windmill blades get the sound kind only; their joint is not entered in the joint sound
    // list.
    if (b->name == "dy_windmill_blades") gear->data<JointSoundFields>().jointType = "gear";
    else enterJointSounds(gear, g.axisB);
}

// Wires a gear between two objects, all three of which must exist. The weld makes the gear travel
// with b, and the pivot turns b against a about the gear's position.
void twoTargetGear(level& l, const ObjRef<>& gear, const ObjRef<>& a, const ObjRef<>& b) {
    for (const ObjRef<>& o : {gear, a, b}) o->data<RunMarks>().isAttached = true;
    GearFields& g = gear->data<GearFields>();
    g.axis.removeSelf();
    g.axisB.removeSelf();
    g.axis = physics::newJoint(physics::JointType::Weld, *b, *gear, gear->x, gear->y);
    g.axisB = physics::newJoint(physics::JointType::Pivot, *a, *b, gear->x, gear->y);
    // The joints exist at once but their settings wait 2 ms, by which time an object or the pivot
    // may be gone.
    plainAfter(l, kSettleMs, [gear, a, b](level& lv) {
        if (!gear || !a || !b) return;
        GearFields& gf = gear->data<GearFields>();
        if (!gf.axisB.isValid()) return;
        const LevelObject& f = gear->data<LevelObject>();
        if (auto n = settingIfNumber(f.s_maxMotorForce)) gf.axisB.setMaxMotorForce(*n);
        if (auto n = settingIfNumber(f.s_maxMotorTorque)) gf.axisB.setMaxMotorTorque(*n);
        gf.axisB.setMotorSpeed(settingNumber(f.s_motorSpeed));
        applyLimitRule(gf.axisB, settingNumber(f.left_limit), settingNumber(f.right_limit));
        HeldFields& ha = a->data<HeldFields>();
        HeldFields& hb = b->data<HeldFields>();
        // Both held objects get the same weld and the same pivot under different field names, so
        // the joints can be reached from either one.
        ha.myGearC = hb.myGearE = gf.axis;
        ha.myGearD = hb.myGearF = gf.axisB;
        gearReversal(lv, gear, f);
        // The motor is switched off first and on again 1 ms later, unless the record holds exactly
        // the text "false". A missing value therefore counts as enabled.
        gf.axisB.setMotorEnabled(false);
        if (!(f.s_isMotorEnabled.asText() && *f.s_isMotorEnabled.asText() == "false"))
            plainAfter(lv, 1, [gear](level&) {
                if (gear) gear->data<GearFields>().axisB.setMotorEnabled(true);
            });
        enterJointSounds(gear, gf.axisB);
    });
}

} // namespace

// Tests the length alone, so a 23-character text that names no object still counts as set.
bool targetSet(const engine::DisplayObject& obj, bool endA) {
    const std::string* t = targetText(obj, endA);
    return t && t->size() == kUuidLength;
}

// The length test also guards the dereference: it passes only when the text exists.
ObjRef<> targetObject(level& l, const engine::DisplayObject& obj, bool endA) {
    return targetSet(obj, endA) ? l.findObjectByUuid(*targetText(obj, endA)) : ObjRef<>();
}

void wireGear(level& l, const ObjRef<>& gear) {
    if (!gear || !gear->findData<LevelObject>()) return;
    // The builder's holder group shares the gear's kind but carries no
    // targets: it is not a gear to wire.
    if (!targetText(*gear, true) && !targetText(*gear, false)) return;
    const ObjRef<> a = targetObject(l, *gear, true), b = targetObject(l, *gear, false);
    for (const ObjRef<>& o : {a, b})
        if (o) o->data<RunMarks>().isAttached = true;
    // This comes before the joints are made, so with a mover as A the pivot is built on a B that
    // is already kinematic.
    if (a && b && objType(*a) == "mover")
        if (physics::Body body = physics::bodyOf(*b); body.isValid()) body.setBodyType(physics::BodyType::Kinematic);
    // The test is on the field, not on the object found. An A uuid that matches nothing leaves a
    // null but the field set, so the gear goes to the log line below instead of being pinned to
    // the world.
    if (!targetSet(*gear, true) && b) {
        plainAfter(l, kSettleMs, [gear, b](level& lv) { anchoredGear(lv, gear, b); });
    } else if (a && b) {
        twoTargetGear(l, gear, a, b);
    } else {
        engine::log("gear " + uuid(*gear) + " not wired: a target is missing");
    }
}

} // namespace game::level
