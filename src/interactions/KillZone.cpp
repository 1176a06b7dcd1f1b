// Kill zones: the first touch of each object stops it, puts a lit fuse out and
// kills it one frame later.
#include "engine/physics/Body.h"
#include "interactions/Damage.h"
#include "interactions/EventObject.h"
#include "interactions/HandlerSupport.h"
#include "interactions/Takedowns.h"

namespace game::interactions {

namespace physics = engine::physics;

namespace {

// An object of no health and no value: hidden, stopped and out of play.
void stopInPlace(const Obj& obj, const Later& later) {
    obj->alpha = 0;
    obj->isVisible = false;
    auto body = physics::bodyOf(*obj);
    body.setBodyType(physics::BodyType::Kinematic);
    body.setSensor(true);
    body.setLinearVelocity(0, 0);
    body.setAwake(false);
    nextFrame(later, [obj](EventSeams&) {
        if (obj) physics::bodyOf(*obj).setBodyActive(false);
    });
}

} // namespace

void Damage::killZoneHit(const Obj& obj) {
    auto& m = marks(*obj);
    if (m.hitKillZone) return;
    m.hitKillZone = true;
    physics::bodyOf(*obj).setLinearVelocity(0, 0);
    untrackLater(obj, 2000, true);
    putFuseOut(*obj);
    const Later later(seams_);
    const bool valued = myValue(*obj).has_value();
    // In a kill zone the level is lost without the red mark.
    if (Cmode(*obj) == "friendy") friendlyLoss(obj, false);
    if (obj->name == "flyer_yellow_1") {
        obj->isVisible = false;
        nextFrame(later, [obj](EventSeams&) {
            if (obj) physics::bodyOf(*obj).setBodyActive(false);
        });
    }
    // One kill covers a valued object, one with health and an "onDead" one.
    if (valued || myHealth(*obj) || myMode(*obj) == "onDead")
        nextFrame(later, [this, obj](EventSeams&) { setHealth(obj, {}, Kill{}); });
    if (myHealth(*obj)) return;
    stopInPlace(obj, later);
    // What nothing can kill still comes off the chain it hangs from.
    takeDownHeldLink(obj, seams_);
}

} // namespace game::interactions
