/*
 * Starts the level again without loading it, from the copies kept in ResetCopies. resetLevel stops
 * the old attempt at once, then leaves the rest to timed passes that restore the objects, wire the
 * machines again, restart physics and fade the overlay. resume ends the replay by setting the
 * level running and releasing the guard against a second call. The passes share the level's state
 * and the reset list. playGeneration marks which attempt a late callback belongs to.
 */
#include "level/Replay.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "engine/timer/Transition.h"
#include "level/CatcherPortal.h"
#include "level/LevelMarks.h"
#include "level/LevelSeams.h"
#include "level/LevelTicks.h"
#include "level/MachineFields.h"
#include "level/Movers.h"
#include "level/ObjectFields.h"
#include "level/PauseControl.h"
#include "level/Wiring.h"
#include "level/level.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/l_gameMain.h"
#include "shell/l_jointSounds.h"
#include "shell/sound.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using leveldata::LevelObject;

// The ramp constants belong together: 20 steps of 0.5, 10 ms apart, bring gravity to 10 in about
// 200 ms.
constexpr double kReactivateMs = 5, kRampStepMs = 10, kRampStep = 0.5, kJointSoundMs = 40, kOverlayHiddenX = -2000;
constexpr int kRampSteps = 20, kSpiritSettles = 10;
constexpr double kTimeStep = 1.0 / 30;

void slashLineMode(bool on) {
    if (auto pe = screenServices().pluseEvents.get()) pe->slashLineMode(on);
}

void fadeTo(const ObjRef<>& obj, double alpha, double ms, double delay = 0) {
    engine::TransitionParams p;
    p.alpha = alpha;
    p.time = ms;
    p.delay = delay;
    engine::transition::to(obj, p);
}

void silence(const ObjRef<>& carrier) {
    SoundCarrier* s = carrier ? carrier->findData<SoundCarrier>() : nullptr;
    // audioC is cleared at the end, so a second call for the same carrier returns here and cannot
    // stop a channel that has since been given to another sound.
    if (!s || !s->audioC) return;
    auto& audio = engine::audio::get();
    audio.setVolume(*s->audioC, 0);
    audio.stop(*s->audioC);
    s->audioC.reset();
}

// Every motor of the physics layer stops; each active body is woken afresh.
void stopMotors(level& l) {
    auto ground = globals().ground_dis;
    if (!ground) return;
    // Children are numbered from 1, and empty places are skipped.
    for (long i = ground->numChildren(); i >= 1; --i) {
        engine::DisplayObject* child = ground->child(i);
        if (!child) continue;
        // An object may carry several kinds of machine fields. A kind it lacks gives a null
        // pointer, which the loop passes over, and link fields contribute both of their joints.
        for (physics::Joint* j : {child->findData<WiredFields>() ? &child->data<WiredFields>().axis : nullptr,
                                  child->findData<CannonFields>() ? &child->data<CannonFields>().axis : nullptr,
                                  child->findData<GearFields>() ? &child->data<GearFields>().axisB : nullptr,
                                  child->findData<LinkFields>() ? &child->data<LinkFields>().axis : nullptr,
                                  child->findData<LinkFields>() ? &child->data<LinkFields>().axisB : nullptr})
            if (j) j->setMotorSpeed(0);
        // Bodies already inactive are left out, so the delayed step does not switch on one that
        // was off on purpose.
        if (physics::Body body = physics::bodyOf(*child); body.isValid() && body.isBodyActive()) {
            body.setBodyActive(false);
            // Holds its own reference to the object, since the loop's raw pointer may be gone
            // after 5 ms, and asks for the body again for the same reason.
            plainAfter(l, kReactivateMs, [obj = ObjRef<>(child->shared_from_this())](level&) {
                if (obj)
                    if (physics::Body b = physics::bodyOf(*obj); b.isValid()) b.setBodyActive(true);
            });
        }
    }
}

void hudAtCall() {
    if (LevelHudFields* hud = hudFields()) {
        for (const auto& button : {hud->timefreeze_dis, hud->GEAR, hud->REPLAY})
            if (button) button->alpha = 1;
        // Alpha and visibility are separate: the freeze button is opaque again but stays hidden
        // until something shows it.
        if (hud->timefreeze_dis) hud->timefreeze_dis->isVisible = false;
    }
    if (LevelClockFields* clock = clockFields()) {
        clock->gTimer = 0;
        clock->bombMoving = false;
    }
}

void rootAtCall() {
    LevelRootFields* root = rootFields();
    if (!root) return;
    // The particle tick stops here, and resume starts a new one.
    root->particlesTimer.cancel();
    root->isTimeFreeze = root->cannonLoaded = root->isCannon = root->bombActive = root->interAct = false;
    // Stays true through all the passes; resume sets it back to false once the level runs.
    root->onCollisionDelay = true;
    if (LevelDisplayFields* d = displayFields()) {
        d->wispCount = d->spiritCount = 0;
        d->GUI_MODE.reset();
        d->levelWon = false;
    }
}

void countersBack() {
    leveldata::LevelCamera* cam = leveldata::CAM();
    const LevelRootFields* root = rootFields();
    if (!cam) return;
    // Needs the camera alone, so it comes before the test for the root that holds the original
    // counts.
    cam->friendHit = false;
    if (!root) return;
    cam->s_spawndeath = root->ORG_s_spawndeath;
    cam->s_eventCount = root->ORG_s_eventCount;
}

// The mover state of a restored object: back to the start of its path, at rest.
void moverBack(engine::DisplayObject& obj) {
    if (MoverFields* m = obj.findData<MoverFields>()) {
        m->timer.cancel();
        // Without a destination an arrival check that still runs ends itself.
        m->dest.reset();
        // A travelling object has a direction, so both fields are cleared and wireMover sets them
        // anew. A carrier with three or more points has just a number, which goes back to 2, the
        // target of the first leg.
        if (m->dir) {
            m->dir.reset();
            m->currentNum.reset();
        } else if (m->currentNum) {
            m->currentNum = 2;
        }
    }
    RunMarks& marks = obj.data<RunMarks>();
    // Velocity is cleared just for objects wired as movers; fieldsBack wipes this mark, so
    // moverBack has to run before it.
    if (marks.isNowMover) {
        marks.isNowMover = false;
        if (physics::Body body = physics::bodyOf(obj); body.isValid()) body.setLinearVelocity(0, 0);
    }
}

void fieldsBack(engine::DisplayObject& obj, const ResetCopies& c) {
    if (HeldFields* h = obj.findData<HeldFields>()) {
        if (h->numOfLinks) h->numOfLinks = 0;
        h->attachedLinkList.clear();
    }
    if (LevelObject* f = obj.findData<LevelObject>()) {
        // Without a saved copy the event becomes a default value, so one set during play does not
        // survive. The three fields below keep their present value in that case.
        f->myEvent = c.resetmyEvent.value_or(leveldata::LevelValue());
        if (c.resetmyReact) f->myReact = *c.resetmyReact;
        if (c.resetmyHealth) f->myHealth = *c.resetmyHealth;
        // A value that is absent now stays absent, even when a copy exists.
        if (c.resetmyValue && !f->myValue.isAbsent()) f->myValue = *c.resetmyValue;
    }
    // Replaces the whole set of marks; what must be true at the start is set again later by the
    // wiring and restartPhysics.
    obj.data<RunMarks>() = RunMarks{};
    if (seams().clearPlayMarks) seams().clearPlayMarks(obj);
    if (CannonFields* cannon = obj.findData<CannonFields>(); cannon && cannon->loaded) silence(cannon->spark);
    if (LinkFields* link = obj.findData<LinkFields>()) {
        link->AXISATIMER.cancel();
        link->AXISBTIMER.cancel();
        // A cut or a death hid the rivets; the one at a fixed end is no reset
        // object of its own, so it comes back with its chain.
        if (const LevelObject* f = obj.findData<LevelObject>())
            for (const ObjRef<>& rivet : {f->play.Apivot, f->play.Bpivot})
                if (rivet) rivet->alpha = 1;
    }
    if (CannonLoad* load = obj.findData<CannonLoad>()) {
        // The timer is told first, because the next line drops the handle to it.
        load->timer.setCannonLoaded(false);
        load->timer = {};
    }
    if (WiredFields* w = obj.findData<WiredFields>(); w && w->spark && AI(obj) == "bomb") {
        // A bomb's spark is hidden, but its body is switched on again for the next attempt.
        w->spark->isVisible = false;
        if (physics::Body body = physics::bodyOf(*w->spark); body.isValid()) body.setBodyActive(true);
    }
}

void bodyBack(engine::DisplayObject& obj, const ResetCopies& c) {
    physics::Body body = physics::bodyOf(obj);
    if (!body.isValid()) return;
    // A missing or unknown type name gives nothing, and the body then keeps the type it has.
    const auto type = c.resetBody ? physics::bodyTypeFromName(*c.resetBody) : std::nullopt;
    if (type) body.setBodyType(*type);
    body.setBodyActive(true);
    body.setSensor(c.resetSensor);
    // The AI is an override in WiredFields, so it is put back by name rather than from the record.
    if (obj.name == "purp_jumper") obj.data<WiredFields>().AI = "jumper";
    if (type) body.setBodyType(*type);
    // Comes last so that it wins over the saved values: a link ends as a dynamic sensor whatever
    // its copies say.
    if (objType(obj) == "link") {
        body.setSensor(true);
        body.setBodyType(physics::BodyType::Dynamic);
    }
}

void moodBack(level& l, const ObjRef<>& obj) {
    const auto* f = obj->findData<LevelObject>();
    if (!f || !f->animat) return;
    // An object that is no sprite has no sequence to reset, but it still gets the timer below.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(obj.get())) {
        sprite->setSequence("idle");
        sprite->play();
    }
    // Runs once after two seconds. The service is looked up then, not now, and a missing one or a
    // vanished object ends it quietly.
    obj->data<WiredFields>().pulse = pausableAfter(l, 2000, [obj](level&) {
        if (auto pe = screenServices().pluseEvents.get(); pe && obj) pe->animatStandard(obj);
    }, 1, "animatStandard");
}

void restoreObject(level& l, const ObjRef<>& obj) {
    const ResetCopies& c = obj->data<ResetCopies>();
    obj->x = c.resetX;
    obj->y = c.resetY;
    moverBack(*obj);
    // Set after the position, so the last place equals the restored one and the jump back leaves
    // no difference between them.
    obj->data<MotionMarks>().lastX = obj->x;
    obj->data<MotionMarks>().lastY = obj->y;
    obj->rotation = c.resetRot;
    fieldsBack(*obj, c);
    // Starts from the alpha of 0 that clearObject left and returns to the saved one, which need
    // not be 1.
    fadeTo(obj, c.resetAlpha, Replay::kFadeInMs, Replay::kFadeInDelayMs);
    obj->xScale = c.resetScaleX;
    obj->yScale = c.resetScaleY;
    bodyBack(*obj, c);
    moodBack(l, obj);
}

// Two events ask for tracking; a name containing "glass", such as "glass_01", is enough without
// either.
bool tracksAtStart(const engine::DisplayObject& obj) {
    const std::string e = myEvent(obj);
    return e == "TrackVel" || e == "TrackVel_TKS" || contains(obj.name, "glass");
}

} // namespace

void Replay::resetLevel() {
    // A call during a running replay is dropped. The flag is released in resume, so a path that
    // did not reach it would block later replays.
    if (replaying_) return;
    replaying_ = true;
    // Kept until fadeOverlay, which needs to know whether audio was paused when the replay began.
    pausedAtCall_ = owner_.state().levelPaused;
    // Raised before the rest, so callbacks that compare generations can tell the old attempt from
    // this one.
    ++owner_.state().playGeneration;
    owner_.state().levelStarted = false;
    stopAll();
    // Comes after stopAll, which cancels transitions and timers; the fades started here must
    // outlast it.
    for (const ObjRef<>& obj : owner_.state().getResetObject()) clearObject(*obj);
    // The order of the passes rests on their delays, not on the order of these calls. Restoring
    // must come before wiring, because it resets fields that the wiring fills.
    plainAfter(owner_, kRestoreMs, [](level& l) { l.replay().restorePass(); });
    plainAfter(owner_, kRewireMs, [](level& l) { l.wiring().wireObjects(true); });
    // The physics restart is scheduled from inside this step, so its delay counts from here and
    // not from the start of the replay.
    plainAfter(owner_, kSpiritsMs, [](level& l) {
        for (int i = 0; i < kSpiritSettles; ++i) l.state().subActiveSpirits();
        plainAfter(l, kPhysicsMs, [](level& lv) { lv.replay().restartPhysics(); });
    });
    plainAfter(owner_, kOverlayMs, [](level& l) { l.replay().fadeOverlay(); });
    plainAfter(owner_, kFreezeHideMs, [](level&) {
        if (LevelHudFields* hud = hudFields(); hud && hud->timefreeze_dis) hud->timefreeze_dis->isVisible = false;
    });
}

// The call's own steps: every machine of the attempt before stops at once.
void Replay::stopAll() {
    LevelState& s = owner_.state();
    // Still until 1.31 s (the router has paused it already when it calls).
    physics::pause();
    globals().switches.gamePhysics = false;
    s.EventMover(false);
    s.secondsElapsed = 0;
    require<l_jointSounds>()->resetJointList();
    s.clearAllMovingList();
    owner_.ticks().clearDynamicSpawns();
    s.removeAlltrackedObjects();
    particles().clear();
    // Gravity is raised again by the ramp in restartPhysics.
    physics::setGravity(0, 0);
    s.resetPathingSpirits();
    s.removeAllEmitterList();
    particles().freeze();
    // The old attempt's timers go before the steps below. stopMotors sets timers of its own to
    // reactivate bodies, so it comes later.
    tnt()->cancelAllTransitions();
    tnt()->cancelAllTimers();
    tnt()->cleanTimersAndTransitions();
    hudAtCall();
    rootAtCall();
    s.friendlyLost = false;
    // Also ends mover travel: startMoverLeg and arrivalCheck both bring their object to rest when
    // this is false.
    s.levelRunning = false;
    s.resetActiveSpirits();
    s.wispTally = {};
    if (seams().resetScoreBoard) seams().resetScoreBoard();
    slashLineMode(false);
    require<l_gameMain>()->removeAllRuntimeEvents();
    stopMotors(owner_);
    countersBack();
    s.clearMovingObjects();
    s.clearForceRemoveList();
    stopMoverSound();
}

// Each object's own tap, touch and collision listeners stay on it: the
// restore pass would put back the very ones, and an object at alpha 0 takes
// neither taps nor contacts in between.
void Replay::clearObject(engine::DisplayObject& obj) {
    // The joints go before the wiring pass runs over the same objects again.
    if (GearFields* g = obj.findData<GearFields>()) {
        g->axisB.removeSelf();
        g->axisC.removeSelf();
    }
    if (LinkFields* link = obj.findData<LinkFields>()) link->axisB.removeSelf();
    RunMarks& marks = obj.data<RunMarks>();
    // Drops just the handle; stopAll has already cancelled the running timers.
    marks.deathTimer = {};
    marks.isMoving = marks.playMoverSound = false;
    if (JointSoundFields* js = obj.findData<JointSoundFields>()) js->playMoverSound = false;
    if (WiredFields* w = obj.findData<WiredFields>()) {
        // The display object is removed first, then the reference, so no later step finds a bubble
        // that is gone.
        if (w->bubble) w->bubble->removeSelf();
        w->bubble = {};
        if (AI(obj) == "bomb") silence(w->spark);
    }
    // A freed jumper's ball was made in play: it goes for good.
    if (AI(obj) == "jumpBall") {
        obj.removeSelf();
        return;
    }
    // A fade of 1 ms hides the object almost at once, and restoreObject brings it back from there.
    fadeTo(ObjRef<>(obj.shared_from_this()), 0, 1);
}

void Replay::restorePass() {
    owner_.state().EventMover(false);
    for (const ObjRef<>& obj : owner_.state().getResetObject()) restoreObject(owner_, obj);
}

void Replay::restartPhysics() {
    physics::setTimeStep(kTimeStep);
    physics::start();
    globals().switches.gamePhysics = true;
    // Shared by the repeated calls and freed with the timer. The first call sets gravity to 0.5,
    // the twentieth to 10, so objects are not hit by full weight in one step.
    auto step = std::make_shared<int>(0);
    plainAfter(owner_, kRampStepMs, [step](level&) {
        ++*step;
        physics::setGravity(0, kRampStep * *step);
    }, kRampSteps);
    // The list stays: the link wiring has tracked its targets already.
    LevelState& s = owner_.state();
    for (const ObjRef<>& obj : s.getResetObject()) {
        if (tracksAtStart(*obj)) {
            // fieldsBack has wiped this mark, so it is set again together with the entry in the
            // list.
            obj->data<RunMarks>().iSTracked = true;
            s.addTrackedObjects(obj);
        }
        const std::string type = objType(*obj);
        const physics::Body body = physics::bodyOf(*obj);
        const WiredFields* w = obj->findData<WiredFields>();
        // The mover flag is needed beside the body type: the flyer image keeps its own type in
        // takeOn and could still be dynamic here.
        if ((type == "spawn" || type == "dynamic") && body.isValid() && body.bodyType() == physics::BodyType::Dynamic &&
            !(w && w->isMover)) {
            obj->data<RunMarks>().isMoving = false;
            s.addAllMovinglist(obj);
        }
    }
}

void Replay::fadeOverlay() {
    owner_.state().resetPathingSpirits();
    // Counts a pause made at the call or since; resume clears levelPaused, so the answer is taken
    // now.
    const bool wasPaused = pausedAtCall_ || owner_.state().levelPaused;
    LevelHudFields* hud = hudFields();
    const ObjRef<> overlay = hud ? hud->screen_overlay : ObjRef<>();
    if (!overlay) {
        // Without an overlay a timer of the same length takes the fade's place, so the level
        // resumes at the same moment.
        plainAfter(owner_, kFadeOutMs, [wasPaused](level& l) { l.replay().resume(wasPaused); });
        return;
    }
    engine::TransitionParams p;
    p.alpha = 0;
    p.time = kFadeOutMs;
    // A transition can finish after the level was left or restarted, so it acts only for a current
    // level of the same generation.
    p.onComplete = [wasPaused, generation = owner_.state().playGeneration](engine::DisplayObject&) {
        if (auto l = current(); l && l->state().playGeneration == generation) l->replay().resume(wasPaused);
    };
    engine::transition::to(overlay, p);
}

void Replay::resume(bool wasPaused) {
    // Released before the early return, so a missing HUD does not block the next replay.
    replaying_ = false;
    if (!globals().gameUI_dis) return;
    // The faded overlay is moved off the screen, since alpha alone would leave it lying over the
    // level.
    if (LevelHudFields* hud = hudFields(); hud && hud->screen_overlay) hud->screen_overlay->x = kOverlayHiddenX;
    particles().wakeUp();
    owner_.ticks().startParticleTick();
    slashLineMode(true);
    if (LevelRootFields* root = rootFields()) root->onCollisionDelay = false;
    if (leveldata::LevelCamera* cam = leveldata::CAM()) cam->friendHit = false;
    LevelState& s = owner_.state();
    s.levelRunning = true;
    s.levelPaused = false;
    owner_.setRuleCheck(true);
    // A replay under the open pause panel would otherwise play on silent.
    if (wasPaused) owner_.pause().resumeAudio();
    // Every catcher turns again.
    if (auto ground = globals().ground_dis)
        for (const auto& child : ground->children())
            if (WiredFields* w = child->findData<WiredFields>(); w && Cmode(*child) == "catcher")
                w->axis.setMotorSpeed(CatcherPortal::kMotorSpeed);
    // Set after the level runs and its rule check is on; resetLevel had cleared it at the start.
    s.levelStarted = true;
    // The clock starts in any case; the joint sounds, repeated every 40 ms, depend on an image
    // scale other than 1 and on the root that holds their timer.
    plainAfter(owner_, 1, [](level& l) {
        if (globals().img_scale != 1)
            if (LevelRootFields* root = rootFields())
                root->jointTimer = pausableAfter(l, kJointSoundMs, [](level&) {
                    require<l_jointSounds>()->playJointSounds();
                }, 0, "playJointSounds");
        l.ticks().startClock();
    });
}

} // namespace game::level
