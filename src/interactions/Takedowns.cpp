/*
 * Cuts objects loose from what holds or carries them by reading the component fields stored on
 * their display objects. Each entry point returns early when those fields are absent, so calling
 * it for an unattached object does nothing. Joints are destroyed and their stored handles emptied
 * in one step, while links and rivets stay in the scene, hidden through alpha and stilled by a
 * change of body type. The held link is also switched off, but a frame later.
 */
#include "interactions/Takedowns.h"

#include "engine/physics/Body.h"
#include "interactions/Damage.h"
#include "interactions/HandlerSupport.h"
#include "level/MachineFields.h"
#include "leveldata/LevelObject.h"

namespace game::interactions {

namespace physics = engine::physics;
using level::HeldFields;
using level::LinkFields;
using level::MoverFields;

namespace {

// The handle is emptied even when the joint was already invalid, so a second call finds nothing to
// remove.
void drop(physics::Joint& joint) {
    if (joint.isValid()) joint.removeSelf();
    joint = {};
}

const leveldata::PlayFields* playOf(const DisplayObject& link) {
    const auto* r = link.findData<leveldata::LevelObject>();
    return r ? &r->play : nullptr;
}

void hideRivets(const DisplayObject& link) {
    if (const auto* p = playOf(link))
        for (const Obj& rivet : {p->Apivot, p->Bpivot})
            if (rivet) rivet->alpha = 0;
}

// A rivet of a link taken down: hidden and held where it is, so that it does
// not drop away once its chain is gone.
void stillRivet(const Obj& rivet) {
    if (!rivet) return;
    rivet->alpha = 0;
    auto body = physics::bodyOf(*rivet);
    if (!body.isValid()) return;
    body.setBodyType(physics::BodyType::Kinematic);
    // A kinematic body ignores gravity but keeps its last velocity, so the speed has to be zeroed
    // too.
    body.setLinearVelocity(0, 0);
}

} // namespace

void releaseGears(DisplayObject& obj) {
    auto* held = obj.findData<HeldFields>();
    if (!held) return;
    for (physics::Joint* j : {&held->myGearC, &held->myGearD, &held->myGearE, &held->myGearF}) drop(*j);
}

void dropHangingLinks(DisplayObject& obj) {
    auto* held = obj.findData<HeldFields>();
    if (!held) return;
    for (auto& row : held->attachedLinkList) {
        // The joint goes before the link is tested, so a row whose link has already gone still
        // loses its joint.
        drop(row.axis);
        const Obj& link = row.link;
        if (!link) continue;
        link->alpha = 0;
        hideRivets(*link);
        if (auto body = physics::bodyOf(*link); body.isValid()) body.setBodyType(physics::BodyType::Static);
    }
    held->attachedLinkList.clear();
}

void stopCarrier(const Obj& obj, EventSeams& seams) {
    if (!obj) return;
    auto* m = obj->findData<MoverFields>();
    // A carrier or a list of path points is enough to go on; with neither there is no travel to
    // stop.
    if (!m || (!m->myMover && m->points.empty())) return;
    callIf(seams.level.stopMover, obj);
    m->timer.cancel();
    m->dest.reset();
    if (const Obj carrier = m->myMover)
        if (auto* c = carrier->findData<MoverFields>()) c->timer.cancel();
    // The carrier stays for the replay's wiring, which takes the object on again.
    m->myMover = {};
    physics::bodyOf(*obj).setLinearVelocity(0, 0);
}

void takeDownHeldLink(const Obj& obj, const SeamsPtr& seams) {
    const auto* held = obj ? obj->findData<HeldFields>() : nullptr;
    if (!held) return;
    // Link A wins when both are set; B is taken down only when A is empty.
    const Obj link = held->myLinkA ? held->myLinkA : held->myLinkB;
    if (!link) return;
    link->alpha = 0;
    auto body = physics::bodyOf(*link);
    body.setSensor(true);
    // A link that is already static or kinematic keeps its type.
    if (body.isValid() && body.bodyType() == physics::BodyType::Dynamic) body.setBodyType(physics::BodyType::Static);
    if (isTracked(*link)) {
        setTracked(*link, false);
        callIf(seams->level.removeTrackedObjects, link);
    }
    if (auto* lf = link->findData<LinkFields>()) {
        drop(lf->axis);
        drop(lf->axisB);
    }
    if (const auto* p = playOf(*link)) {
        for (const Obj& rivet : {p->Apivot, p->Bpivot, p->AmyPivot, p->BmyPivot}) stillRivet(rivet);
    }
    // The link may vanish before the next frame, so the handle is tested again there.
    nextFrame(Later(seams), [link](EventSeams&) {
        if (link) physics::bodyOf(*link).setBodyActive(false);
    });
}

} // namespace game::interactions
