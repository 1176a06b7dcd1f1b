/*
 * Cuts a breakable link and passes the effects on to what hangs from it. COL_CANBREAK does the
 * immediate part, the sound, the burst and the count of remaining links, and calls release when
 * that count reaches zero. Then dismantle takes the link apart in later frames. Because that work
 * is delayed, the callbacks check that their object still exists before they touch it.
 */
#include "interactions/LinkCuts.h"

#include <cmath>

#include "engine/physics/Body.h"
#include "interactions/Damage.h"
#include "interactions/HandlerSupport.h"
#include "level/MachineFields.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/l_jointSounds.h"

namespace game::interactions {

namespace physics = engine::physics;

namespace {

// A rivet at a link's end goes with its joint.
void dropEnd(engine::physics::Joint& joint, const Obj& rivet) {
    // The joint goes even if there is no rivet. Clearing the handle afterwards means a later
    // isValid() does not ask about a removed joint.
    if (joint.isValid()) joint.removeSelf();
    joint = {};
    if (!rivet) return;
    rivet->alpha = 0;
    physics::bodyOf(*rivet).setBodyActive(false);
}

Obj rivetOf(const DisplayObject& link, bool endA) {
    const auto* r = link.findData<leveldata::LevelObject>();
    if (!r) return {};
    return endA ? r->play.AmyPivot : r->play.BmyPivot;
}

} // namespace

void LinkCuts::COL_CANBREAK(const Obj& a, const Obj& b) {
    if (!a || !b) return;
    // Either body may be the link. If a cannot break, b is taken without a test, so the caller
    // must pass at least one breakable body.
    const Obj& link = canBreak(*a) ? a : b;
    // A link that has been taken apart has alpha 0 and so cannot be cut again.
    if (link->alpha != 1) return;
    marks(*link).isBreaking = true;
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "chain_break_" + std::to_string(randomUpTo(3)),
                                               .object = link, .volume = globals().sVol.gametouch});
    if (const auto* js = link->findData<JointSoundFields>(); js && !js->jointType.empty())
        require<l_jointSounds>()->removeJointFromList(link);
    if (auto* f = level::foregroundFields()) burstAt(f->linkEmitter, *link, link->rotation);
    if (const auto* lf = link->findData<level::LinkFields>(); lf && lf->myChild) {
        const Obj child = lf->myChild;
        auto& held = child->data<level::HeldFields>();
        // A missing count is read as 1, so the first cut releases the child. With 3 links the
        // count drops to 2 and the child stays up.
        held.numOfLinks = held.numOfLinks.value_or(1) - 1;
        if (*held.numOfLinks == 0) release(child);
    }
    dismantle(link);
}

// The last link holding it is gone.
void LinkCuts::release(const Obj& child) {
    child->data<level::HeldFields>().attachedLinkList.clear();
    const auto& own = marks(*child).timer;
    // A bomb whose timer is still running is not lit a second time. Attachment is cleared before
    // the fuse is lit, and the next test, which asks for an attached object, depends on it.
    if (sparkOf(*child) && !(own && own->isValid())) {
        setAttached(*child, false);
        lightFuse(seams_, child, false);
    }
    if (eventOf(*child) == "TrackVel" && isAttached(*child)) fall(child, 2000);
    if (myReact(*child) != "noDamage" || isSpinner(*child)) return;
    // The protection lasts through the current frame and is lifted in the next one.
    nextFrame(Later(seams_), [this, child](EventSeams&) {
        if (!child) return;
        child->data<leveldata::LevelObject>().myReact = {};
        // Here a partial match is enough, so "TrackVel_TKS" falls too, while the test for the 2000
        // ms fall wants exactly "TrackVel".
        if (contains(eventOf(*child), "TrackVel")) {
            auto& seen = child->data<level::MotionMarks>();
            seen.lastX = std::round(child->x);
            seen.lastY = std::round(child->y);
            fall(child, 3000);
        }
        // This must follow fall, which clears the tracked flag; the other way round the object
        // would end up untracked.
        setTracked(*child, true);
    });
}

// It hangs no more: watched while it moves, off the tracked list once it settles.
void LinkCuts::fall(const Obj& obj, double ms) {
    obj->setReferencePoint(engine::ReferencePoint::Center);
    setAttached(*obj, false);
    setTracked(*obj, false);
    callIf(seams_->level.addAllMovinglist, obj);
    callIf(seams_->level.addMovingObjects, obj, obj->name);
    setMoving(*obj);
    untrackAfter(seams_, obj, ms, "_delay");
}

void LinkCuts::dismantle(const Obj& link) {
    const Later later(seams_);
    // The event name is copied now, so the delayed step works with the value at the time of the
    // cut.
    const std::string event = eventOf(*link);
    if (!event.empty())
        nextFrame(later, [this, link, event](EventSeams& s) {
            if (!link) return;
            // A "TrackVel" link is handled in any case, a "TrackVel_TKS" one only if it is still
            // tracked at that moment.
            if (event == "TrackVel" || (event == "TrackVel_TKS" && isTracked(*link))) {
                setTracked(*link, false);
                untrackAfter(seams_, link, 3000, "_delay");
                callIf(s.level.addMovingObjects, link, link->name);
            }
        });
    nextFrame(later, [later, link](EventSeams&) {
        if (!link) return;
        // As a sensor the link stops blocking other bodies while its joints go. Its own body is
        // switched off a frame later, when both joints are already gone.
        physics::bodyOf(*link).setSensor(true);
        auto& lf = link->data<level::LinkFields>();
        dropEnd(lf.axis, rivetOf(*link, true));
        dropEnd(lf.axisB, rivetOf(*link, false));
        nextFrame(later, [later, link](EventSeams&) {
            if (!link) return;
            link->alpha = 0;
            auto body = physics::bodyOf(*link);
            body.setBodyType(physics::BodyType::Kinematic);
            body.setSensor(true);
            body.setLinearVelocity(0, 0);
            body.setBodyActive(false);
            nextFrame(later, [link](EventSeams&) {
                // Repeats the hiding, so an alpha written by something else in between does not
                // bring the link back.
                if (link) link->alpha = 0;
            });
        });
    });
}

} // namespace game::interactions
