/*
 * wireLink clears the link's old pivots and timers, finds its targets and picks one of three
 * forms. Each form creates its joints with pivotAt, sets them up with setUpEnd, starts a reversal
 * timer through endReversal if the settings ask for it, and records the hold on the target. The
 * results live in components on the objects: LinkFields on the link, HeldFields and RunMarks on
 * the targets. The joint must exist before hold is called, since its handle is stored in the
 * target's attachment list.
 */
#include "level/Links.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "level/Gears.h"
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
using leveldata::LevelValue;

// One end's settings: A's are the s_ fields, B's their b_ twins.
struct EndSettings {
    // These are references into the link's LevelObject, so a value of this type must not outlive
    // that component.
    const LevelValue &enabled, &maxForce, &speed, &left, &right, &reverse, &delay;
};

EndSettings endA(const LevelObject& f) {
    return {f.s_isMotorEnabled, f.s_maxMotorForce, f.s_motorSpeed, f.left_limit, f.right_limit, f.MotorReverse,
            f.ReverseDelay};
}
EndSettings endB(const LevelObject& f) {
    return {f.b_isMotorEnabled, f.b_maxMotorForce, f.b_motorSpeed, f.b_left_limit, f.b_right_limit,
            f.b_MotorReverse, f.b_ReverseDelay};
}

physics::Joint pivotAt(const ObjRef<>& link, const ObjRef<>& target, const LevelValue& x, const LevelValue& y) {
    return physics::newJoint(physics::JointType::Pivot, *link, *target, settingNumber(x), settingNumber(y));
}

// The joint stands in one of the link's fields; the timer cancels itself once
// that joint is gone (cut, or removed with its body).
using JointField = physics::Joint LinkFields::*;
using TimerField = TimerHandle LinkFields::*;

physics::Joint* liveJoint(const ObjRef<>& link, JointField field) {
    if (!link) return nullptr;
    // A null field stands for the builder's anchor joint, which is kept on the LevelObject and not
    // in LinkFields.
    if (field) return &(link->data<LinkFields>().*field);
    return &link->data<LevelObject>().play.anchor;
}

// The reversal of one end, comparing who's rotation with the end's limits.
void endReversal(level& l, const ObjRef<>& link, const EndSettings& s, JointField joint, TimerField timer,
                 const ObjRef<>& who) {
    // The old timer is cancelled before the setting is read, so a link wired again with reversal
    // off keeps no timer from before.
    LinkFields& lf = link->data<LinkFields>();
    (lf.*timer).cancel();
    if (!settingTrue(s.reverse)) return;
    const double left = settingNumber(s.left), right = settingNumber(s.right);
    lf.*timer = reversalTimer(l, s.delay, "link " + uuid(*link), [link, joint, timer, who, left, right](level&) {
        // The joint is looked up again on each tick instead of keeping a pointer, because the link
        // that owns it may have been destroyed in between.
        physics::Joint* j = liveJoint(link, joint);
        if (!j) return;
        if (!j->isValid() || !who) return (link->data<LinkFields>().*timer).cancel();
        // The left limit is the upper bound and the right one the lower. With left 30 and right
        // -30, a rotation of 31 or -31 reverses the motor, while exactly 30 does not.
        if (who->rotation > left || who->rotation < right) reverseMotor(*j);
    }, "linkATime");
}

// Limits, motor switch, speed and maximum force of one end's joint.
void setUpEnd(physics::Joint& j, const EndSettings& s) {
    applyLimitRule(j, settingNumber(s.left), settingNumber(s.right));
    j.setMotorEnabled(settingTrue(s.enabled));
    j.setMotorSpeed(settingNumber(s.speed));
    j.setMaxMotorForce(settingNumber(s.maxForce));
}

// A dynamic target that may be tracked is tracked while the link holds it.
void trackingRule(level& l, const ObjRef<>& target) {
    const physics::Body body = physics::bodyOf(*target);
    // Without a valid dynamic body, or with the event "DontTrack", the target gets neither the
    // list entry nor the two marks.
    if (!body.isValid() || body.bodyType() != physics::BodyType::Dynamic || myEvent(*target) == "DontTrack") return;
    l.state().addTrackedObjects(target);
    RunMarks& m = target->data<RunMarks>();
    m.iSTracked = m.isAttached = true;
}

void hold(const ObjRef<>& link, const ObjRef<>& target, const physics::Joint& joint) {
    target->data<RunMarks>().isAttached = true;
    addLinkAttachment(target, link, joint);
    HeldFields& h = target->data<HeldFields>();
    // An absent count is taken as 0, so the first link makes it 1 and the second 2.
    h.numOfLinks = h.numOfLinks.value_or(0) + 1;
    link->data<LinkFields>().myChild = target;
}

void removeOld(LinkFields& lf) {
    // Without this, wiring a link again would add new joints and timers beside the old ones. The
    // builder's anchor is left alone, because bOnly still needs it.
    lf.axis.removeSelf();
    lf.axisB.removeSelf();
    lf.AXISATIMER.cancel();
    lf.AXISBTIMER.cancel();
}

void aOnly(level& l, const ObjRef<>& link, const ObjRef<>& t) {
    const LevelObject& f = link->data<LevelObject>();
    LinkFields& lf = link->data<LinkFields>();
    t->data<HeldFields>().myLinkA = link;
    trackingRule(l, t);
    lf.axis = pivotAt(link, t, f.g_ApointX, f.g_ApointY);
    // Its record switches the motor of axis, so axis takes its speed and force too.
    setUpEnd(lf.axis, endA(f));
    // At this end the link's own rotation is compared with the limits; at the B end it is that of
    // the object held.
    endReversal(l, link, endA(f), &LinkFields::axis, &LinkFields::AXISATIMER, link);
    lf.myTargetA = t;
    hold(link, t, lf.axis);
}

void endBJoint(level& l, const ObjRef<>& link, const ObjRef<>& b) {
    const LevelObject& f = link->data<LevelObject>();
    LinkFields& lf = link->data<LinkFields>();
    lf.axisB = pivotAt(link, b, f.g_BpointX, f.g_BpointY);
    setUpEnd(lf.axisB, endB(f));
    endReversal(l, link, endB(f), &LinkFields::axisB, &LinkFields::AXISBTIMER, b);
}

bool wireTwoTargets(level& l, const ObjRef<>& link, const ObjRef<>& a, const ObjRef<>& b) {
    // Tested before anything is written, so a failed pair leaves no back-references on the one
    // target that was found.
    if (!a || !b) {
        engine::log("A and B Faild!");
        return false;
    }
    const LevelObject& f = link->data<LevelObject>();
    LinkFields& lf = link->data<LinkFields>();
    lf.myTargetA = a;
    lf.myTargetB = b;
    a->data<HeldFields>().myLinkA = link;
    b->data<HeldFields>().myLinkB = link;
    trackingRule(l, a);
    trackingRule(l, b);
    lf.axis = pivotAt(link, a, f.g_ApointX, f.g_ApointY);
    // A is marked by hand because hold() is called for B alone: the attachment row, the raised
    // numOfLinks and myChild all belong to B.
    a->data<RunMarks>().isAttached = true;
    setUpEnd(lf.axis, endA(f));
    endReversal(l, link, endA(f), &LinkFields::axis, &LinkFields::AXISATIMER, link);
    endBJoint(l, link, b);
    hold(link, b, lf.axisB);
    // "TrackVel" sets the mark even where trackingRule refused the object, for instance one with a
    // static body; it does not enter the object in the tracked list.
    for (const ObjRef<>& o : {a, b})
        if (contains(myEvent(*o), "TrackVel")) o->data<RunMarks>().iSTracked = true;
    return true;
}

void bOnly(level& l, const ObjRef<>& link, const ObjRef<>& b) {
    LevelObject& f = link->data<LevelObject>();
    LinkFields& lf = link->data<LinkFields>();
    trackingRule(l, b);
    lf.myTarget = b;
    // Takes the first free place: an object held by one link already keeps it in myLinkA, and this
    // link goes to myLinkB.
    HeldFields& h = b->data<HeldFields>();
    (h.myLinkA ? h.myLinkB : h.myLinkA) = link;
    lf.self = link;
    // With no A target, the A settings drive the builder's anchor joint if it is valid. The null
    // field passed to endReversal selects that joint, and the timer still uses A's place.
    if (physics::Joint& anchor = f.play.anchor; anchor.isValid()) {
        setUpEnd(anchor, endA(f));
        endReversal(l, link, endA(f), nullptr, &LinkFields::AXISATIMER, link);
        JointSoundFields& js = link->data<JointSoundFields>();
        js.jointSound = false;
        js.jointType = "link";
        require<l_jointSounds>()->addJointToList(link, anchor);
    }
    endBJoint(l, link, b);
    hold(link, b, lf.axisB);
}

} // namespace

void addLinkAttachment(const ObjRef<>& target, const ObjRef<>& link, const physics::Joint& joint) {
    // The joint is stored beside its link, so a handler can tell which joint belongs to which
    // holder.
    if (target) target->data<HeldFields>().attachedLinkList.push_back({link, joint});
}

void wireLink(level& l, const ObjRef<>& link) {
    // An object without a LevelObject has no link settings to read and is left untouched.
    if (!link || !link->findData<LevelObject>()) return;
    // This comes before the targets are looked up, so a link whose target is missing ends with its
    // former pivots removed.
    removeOld(link->data<LinkFields>());
    // Whether a target is set and whether its object is found are separate questions: only a set
    // target that is not found stops the wiring. With neither set, no joint is made, but the steps
    // after the branches still run.
    const bool hasA = targetSet(*link, true), hasB = targetSet(*link, false);
    const ObjRef<> a = targetObject(l, *link, true), b = targetObject(l, *link, false);
    if (hasA && hasB) {
        if (!wireTwoTargets(l, link, a, b)) return;
    } else if (hasA || hasB) {
        const ObjRef<>& t = hasA ? a : b;
        if (!t) {
            engine::log("link " + uuid(*link) + " not wired: its target is missing");
            return;
        }
        hasA ? aOnly(l, link, t) : bOnly(l, link, t);
    }
    RunMarks& m = link->data<RunMarks>();
    if (contains(myEvent(*link), "TrackVel") && !m.iSTracked) m.iSTracked = true;
    const leveldata::PlayFields& p = link->data<LevelObject>().play;
    // Bringing the rivets to the front last draws them over their siblings; of the two, Bpivot is
    // moved after Apivot.
    for (const ObjRef<>& rivet : {p.Apivot, p.Bpivot})
        if (rivet) rivet->toFront();
}

} // namespace game::level
