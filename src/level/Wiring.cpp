/*
 * Puts a freshly built level into motion. wireObjects stills the dynamic bodies and then hands
 * over to short timers: trackingPass on a first start, mainWalk over each child of the physics
 * layer, and afterWalk half a second later for the reset list, the gravity ramp and the pulse
 * timers. The steps share no data beyond the level's state and the marks stored on the objects.
 * The delayed passes go through plainAfter, so they are dropped once the level is gone or another
 * attempt has begun.
 */
#include "level/Wiring.h"

#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "level/CatcherPortal.h"
#include "level/LevelMarks.h"
#include "level/LevelSeams.h"
#include "level/LevelSensors.h"
#include "level/ObjectFields.h"
#include "level/level.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using engine::ObjRef;

constexpr int kVelocityIterations = 24, kPositionIterations = 10;
constexpr double kCreatureMoodMs = 1000;

// The children of the physics layer as they stand now.
std::vector<ObjRef<>> physicsChildren() {
    // A copy, so that wiring which adds or removes children does not disturb the loop of the
    // caller.
    std::vector<ObjRef<>> out;
    if (auto ground = globals().ground_dis)
        for (const auto& child : ground->children()) out.emplace_back(child);
    return out;
}

// Whole names only, while wireChild looks for "TrackVel" anywhere in the event. An event such as
// "TrackVel_2" would get a start position there but no tracking for it here.
bool tracksVelocity(const engine::DisplayObject& obj) {
    const std::string e = myEvent(obj);
    return e == "TrackVel" || e == "TrackVel_TKS";
}

void seam(const std::function<void(const ObjRef<>&, bool)>& fn, const ObjRef<>& obj, bool replay) {
    if (fn) fn(obj, replay);
}

} // namespace

void Wiring::wireObjects(bool replay) {
    for (const ObjRef<>& child : physicsChildren())
        if (physics::Body body = physics::bodyOf(*child);
            body.isValid() && body.bodyType() == physics::BodyType::Dynamic) {
            // Motion left from before would carry over into the new attempt.
            body.setLinearVelocity(0, 0);
            body.setAngularVelocity(0);
        }
    if (!replay) {
        makeHudSensors(owner_);
        plainAfter(owner_, kWalkDelayMs, [](level& l) { l.wiring().trackingPass(); });
    }
    plainAfter(owner_, kWalkDelayMs, [replay](level& l) { l.wiring().mainWalk(replay); });
}

void Wiring::trackingPass() {
    for (const ObjRef<>& child : physicsChildren()) {
        if (!child) continue;
        if (tracksVelocity(*child) || contains(child->name, "glass")) {
            child->data<RunMarks>().iSTracked = true;
            owner_.state().addTrackedObjects(child);
        }
        if (Cmode(*child) == "catcher") owner_.portal().wireCatcher(child);
    }
}

void Wiring::mainWalk(bool replay) {
    for (const ObjRef<>& child : physicsChildren())
        if (child) wireChild(child, replay);
    plainAfter(owner_, kResetDelayMs, [replay](level& l) { l.wiring().afterWalk(replay); });
}

void Wiring::wireChild(const ObjRef<>& child, bool replay) {
    engine::DisplayObject& obj = *child;
    // A body that may not sleep goes on being simulated at rest, so it still feels gravity as the
    // ramp changes it.
    if (physics::Body body = physics::bodyOf(obj); body.isValid()) body.setSleepingAllowed(false);
    // Points are added on the first start alone. Two objects worth 100 and 50 raise lvlPointValue
    // by 150, and a replay leaves it there instead of making it 300.
    if (const std::optional<double> value = myValue(obj); value && !contains(obj.name, "wisp")) {
        owner_.state().lvlGhostExcaped = false;
        if (!replay)
            if (LevelDisplayFields* d = displayFields()) d->lvlPointValue += *value;
        // Its contacts go to the dispatcher alone.
        obj.slots.erase("collision");
        // A handler can sit in a slot or among the listeners, so both places are cleared.
        obj.removeEventListeners("collision");
    }
    if (contains(myEvent(obj), "TrackVel")) {
        obj.data<MotionMarks>().lastX = obj.x;
        obj.data<MotionMarks>().lastY = obj.y;
    }
    if (myEvent(obj) == "DontTrack") obj.data<RunMarks>().isAttached = true;
    if (image(obj) == "bobble_body.png")
        plainAfter(owner_, 1, [child](level& l) { attachBobbleHead(l, child); });
    if (objType(obj) == "link") {
        // As a sensor the link still reports contacts but no longer pushes other bodies.
        if (physics::Body body = physics::bodyOf(obj); body.isValid()) body.setSensor(true);
        plainAfter(owner_, 1, [child](level&) { seam(seams().wireLink, child, false); });
    }
    if (obj.name == "flyer_yellow_1") wireFlyer(owner_, child, replay);
    if (obj.name == "mover") seam(seams().wireMover, child, replay);
    if (obj.name == "finger_slash" && owner_.state().getLevel() == "ep_22_lvl_1") wireFingerHint(owner_, child);
    if (obj.name == "friendly_1" && !replay) obj.toFront();
}

void Wiring::afterWalk(bool replay) {
    wireResetObjects();
    if (!replay) {
        physics::setVelocityIterations(kVelocityIterations);
        physics::setPositionIterations(kPositionIterations);
    }
    gravityRamp();
    for (const ObjRef<>& child : physicsChildren()) {
        const auto* f = child ? child->findData<leveldata::LevelObject>() : nullptr;
        if (!f || !f->animat) continue;
        WiredFields& w = child->data<WiredFields>();
        // pausableAfter does not compare play generations, so a pulse pending from the attempt
        // before must be cancelled here or it would fire as well.
        w.pulse.cancel();
        w.pulse = pausableAfter(owner_, kCreatureMoodMs, [child](level&) {
            if (auto pe = screenServices().pluseEvents.get(); pe && child) pe->animatStandard(child);
        }, 1, "myHeadTimer");
    }
}

void Wiring::gravityRamp() {
    // Shared by the repeated runs of the timer, so the count carries from one run to the next.
    auto step = std::make_shared<int>(0);
    plainAfter(owner_, kRampStepMs, [step](level&) {
        ++*step;
        // Gravity grows by 0.5 every 75 ms: 0.5 at the first run, 1 at the second, and 10 at the
        // twentieth and last, after about 1500 ms.
        physics::setGravity(0, kRampStep * *step);
    }, kRampSteps);
}

// The tests are independent of each other, so one object can be wired by several of them.
void Wiring::wireResetObjects() {
    for (const ObjRef<>& obj : owner_.state().getResetObject()) {
        if (obj->name == "purp_jumper") wireJumper(*obj);
        if (isGem(*obj) && !obj->data<WiredFields>().bubble) wireGem(owner_, obj);
        if (obj->name == "bam_bouncer") obj->data<WiredFields>().isBouncer = true;
        if (AI(*obj) == "bomb") wireBomb(owner_, obj);
        if (contains(obj->name, "wisp")) {
            wireWisp(owner_, obj);
            countWisp(owner_, *obj);
        }
        if (Cmode(*obj) == "cannon") seam(seams().wireCannon, obj, false);
        if (objType(*obj) == "gears") seam(seams().wireGear, obj, false);
    }
}

} // namespace game::level
