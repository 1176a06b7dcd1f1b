/*
 * Watches the level from an enterFrame listener and ends play in a loss or a win. Each check that
 * gets through marks bodies as moving or at rest, then judges from the moving count, the tracked
 * list and the camera's counters whether play is stuck, and otherwise arms a delayed win test. The
 * delayed steps read the level's state again when they fire, since a pause or a loss may have come
 * in between. A loss sets friendHit or friendlyLost and a win clears levelRunning; these flags
 * keep later checks and win tests from giving a second result.
 */
#include "level/RuleCheck.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "level/LevelMarks.h"
#include "level/LevelSeams.h"
#include "level/Movers.h"
#include "level/level.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/Trace.h"
#include "shell/l_gameMain.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "engine/display/Image.h"

namespace game::level {
namespace {

// A check runs on the first frame more than a second after the last one.
// Frame times are sums of 1000/30 ms and carry rounding that depends on how
// long the run has gone on: without the slack a gap of exactly 30 frames
// would count as more than a second at some times of the run and not at
// others, and a level would play otherwise after other levels than alone.
constexpr double kCheckEveryMs = 1000, kFrameTimeSlackMs = 0.001;

double now() { return engine::Engine::current().clock().now(); }

void slashLineMode(bool on) {
    if (auto pe = screenServices().pluseEvents.get()) pe->slashLineMode(on);
}

void showPanel(const char* command) { require<l_gameMain>()->CoreScreens(command); }

void hideHud() {
    if (auto hud = globals().gameUI_dis) hud->alpha = 0;
}

void hideFreezeButton() {
    if (LevelHudFields* hud = hudFields(); hud && hud->timefreeze_dis) hud->timefreeze_dis->isVisible = false;
}

void hidePathBar() {
    if (LevelHudFields* hud = hudFields(); hud && hud->SB_DISGROUP) hud->SB_DISGROUP->isVisible = false;
}

// Rounds half up, as the moving watch counts a body still.
long roundHalfUp(double v) { return static_cast<long>(std::floor(v + 0.5)); }

// The level's save record, or null outside the saved episodes and levels.
LevelSaveRecord* saveRecord(level& l) {
    auto* list = globals().ep_.find(l.getEP());
    const int n = l.getLV();
    if (!list || n < 1 || static_cast<std::size_t>(n) > list->size()) return nullptr;
    return &(*list)[n];
}

// An object that carries no ResetCopies counts as no creature, so callers may pass anything from
// the reset list.
bool wasCounted(const engine::DisplayObject& obj) {
    const auto* c = obj.findData<ResetCopies>();
    return c && c->isCreature;
}

long randomIn(long lo, long hi) { return engine::Engine::current().random().random(lo, hi); }

void laugh(const ObjRef<>& who) {
    require<sound>()->playSound(
        {.soundName = "gremlin_" + std::to_string(randomIn(1, 6)), .object = who, .volume = 0.8});
}

// One 40 ms step of the shake, up then down, each from where it starts.
void shakeStep(const ObjRef<>& who, WiredFields& w, double dy) {
    // Each finished step starts the next with the sign turned: with dy = -3 an object at y 100
    // goes to 97, then back to 100, and so on every 80 ms. The chain ends when the object is gone
    // or its transition is cancelled.
    w.tween = tnt()->newTransition(who, {.y = who->y + dy, .time = 40, .onComplete = [who, dy](engine::DisplayObject&) {
        if (who) shakeStep(who, who->data<WiredFields>(), -dy);
    }}, "shake1");
}

// Re-arms itself with a new random wait until the manager cancels it.
void laughLater(const ObjRef<>& who) {
    tnt()->newTimer(static_cast<double>(randomIn(2000, 3000)), [who](TimerEvent&) {
        if (!who) return;
        laugh(who);
        laughLater(who);
    }, 1, "myHeadTimer");
}

// The enemies that won laugh at the player and shake.
void laughAndShake(level& l) {
    for (const auto& obj : l.state().getResetObject()) {
        if (!wasCounted(*obj) || obj->alpha != 1) continue;
        // For bobble_head_1 the wired head, if there is one, shakes and laughs in place of the
        // listed object. The alpha test above still looks at the listed object.
        ObjRef<> who = obj;
        if (obj->name == "bobble_head_1")
            if (const auto* w = obj->findData<WiredFields>(); w && w->myHead) who = w->myHead;
        shakeStep(who, who->data<WiredFields>(), -3);
        laughLater(who);
        laugh(who);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(who.get())) {
            sprite->setSequence("laf");
            sprite->play();
        }
    }
}

} // namespace

// Calls that change nothing are ignored, so turning the check on twice still leaves one listener
// on the runtime.
void RuleCheck::setRuleCheck(bool on) {
    auto& runtime = engine::Engine::current().runtime();
    if (on && !on_) {
        listener_ = engine::makeListener([self = selfAs<RuleCheck>()](engine::Event& e) {
            if (!self->dead()) self->onFrame(e.time);
            return false;
        });
        runtime.addEventListener("enterFrame", listener_);
        on_ = true;
        // Only an empty time is filled in, so switching off and on does not restart the second.
        // With a last check at 5000 ms, off at 5300 and on at 5800, the next check still falls due
        // just after 6000.
        if (!lastCheckTime_) lastCheckTime_ = now();
    } else if (!on && on_) {
        removeListener();
    }
}

void RuleCheck::removeListener() {
    if (listener_) engine::Engine::current().runtime().removeEventListener("enterFrame", listener_);
    listener_.reset();
    on_ = false;
}

engine::ListenerHandle RuleCheck::listener() { return listener_; }

void RuleCheck::onFrame(double timeMs) {
    auto l = current();
    if (!l) return;
    LevelState& s = l->state();
    // The last check time stays as it was while the level is paused or not running. If more than a
    // second of frame time has gone by meanwhile, the first running frame checks at once.
    if (s.levelPaused || !s.levelRunning) return;
    if (!lastCheckTime_) lastCheckTime_ = timeMs;
    if (s.friendlyLost) return;
    // At 1000/30 ms a frame, 30 frames make 1000 ms, which is not over 1000.001, so the check runs
    // on the 31st frame, about 1033 ms after the last.
    if (timeMs - *lastCheckTime_ <= kCheckEveryMs + kFrameTimeSlackMs) return;
    tnt()->cleanTimersAndTransitions();
    checkLevelState(*l);
    lastCheckTime_ = timeMs;
}

void RuleCheck::updateMoving(level& l) {
    LevelState& s = l.state();
    for (const auto& obj : s.allMovingList()) {
        RunMarks& marks = obj->data<RunMarks>();
        // An attached object keeps the isMoving mark and the place in the moving count that it had
        // before.
        if (marks.isAttached) continue;
        engine::physics::Body body = engine::physics::bodyOf(*obj);
        if (!body.isValid()) continue;
        const engine::Point v = body.getLinearVelocity();
        // A speed from -0.5 up to but not including 0.5 rounds to 0, so a body counts as still
        // only when both parts lie in that range.
        const long rx = roundHalfUp(v.x), ry = roundHalfUp(v.y);
        const auto* wired = obj->findData<WiredFields>();
        const auto* f = obj->findData<leveldata::LevelObject>();
        if (f && f->play.isSound == "bounce") {
            // Stops the slow sideways or up-and-down drift of a bounce object. rx and ry keep the
            // values read before this, so a body at (5, 0.2) gets x speed 0 here but is still
            // treated as moving in this pass; a later check can find it at rest.
            if (rx > -8 && rx < 8 && ry == 0) body.setLinearVelocity(0, v.y);
            else if (ry > -75 && ry < 75 && rx == 0) body.setLinearVelocity(v.x, 0);
        }
        // A body with a live tween is not taken off the moving list even at zero speed, since a
        // transition may be carrying it. The isMoving mark mirrors the list, so an object is added
        // or removed only when its state changes.
        const bool tweening = wired && wired->tween.isValid();
        if (rx == 0 && ry == 0) {
            if (marks.isMoving && !tweening) {
                s.removeMovingObjects(obj);
                marks.isMoving = false;
            }
        } else if (!marks.isMoving) {
            s.addMovingObjects(obj, obj->name);
            marks.isMoving = true;
        }
    }
}

// An object with a death still to come holds back the stuck loss, as the result is not settled
// yet. The seam may be unset, so it is tested before the call.
bool RuleCheck::deathPending(level& l) const {
    for (const auto& obj : l.state().getResetObject())
        if (const auto* m = obj->findData<RunMarks>(); (m && m->deathTimer.isValid()) ||
                                                        (seams().deathPending && seams().deathPending(*obj)))
            return true;
    return false;
}

void RuleCheck::checkLevelState(level& l) {
    LevelState& s = l.state();
    // This runs before the early return below, so the button goes even when the rest of the check
    // is skipped. An empty optional leaves the button alone.
    if (const auto pathing = s.getPathingSpirits(); pathing && *pathing == 0) hideFreezeButton();
    const LevelClockFields* clock = clockFields();
    if (s.levelPaused || !s.levelRunning || (clock && clock->bombMoving) || s.friendlyLost) return;
    updateMoving(l);
    leveldata::LevelCamera* cam = leveldata::CAM();
    // Without a camera the requirement is 0, which rules out a stuck loss.
    const double required = cam ? leveldata::LevelCamera::count(cam->s_spawndeath) : 0;
    if (s.trackedObjects().empty() && required >= 1 && s.movingCount() == 0 && !deathPending(l)) {
        // Play at rest is a loss only if a fully visible creature other than friendly_1 remains.
        // With none left, or with a visible spark still on one of them, the check ends without a
        // win test, and a later check looks again.
        bool enemy = false, fuse = false;
        for (const auto& obj : s.getResetObject()) {
            if (!wasCounted(*obj) || obj->alpha != 1 || obj->name == "friendly_1") continue;
            enemy = true;
            const auto* w = obj->findData<WiredFields>();
            fuse = fuse || (w && w->spark && w->spark->isVisible);
        }
        if (!enemy || fuse) return;
        if (!(cam && cam->friendHit) && s.levelRunning) stuckLoss(l);
    }
    // This is also reached right after stuckLoss. The test then fails, because stuckLoss has
    // already set friendHit.
    scheduleWinTest(l);
}

void RuleCheck::scheduleWinTest(level& l) {
    // The win is judged 250 + 500 = 750 ms after the check, on the state at that moment. A pause
    // seen at either step drops this test; the next check arms a new one.
    plainAfter(l, 250, [](level& lv) {
        if (lv.state().levelPaused) return;
        plainAfter(lv, 500, [](level& lv2) {
            const LevelDisplayFields* d = displayFields();
            const leveldata::LevelCamera* cam = leveldata::CAM();
            if (!globals().level_display || !d || !cam) return;
            const LevelState& s = lv2.state();
            // A pause opened in the window, or a panel already up, gives no win this time.
            if (s.levelPaused || d->GUI_MODE) return;
            const auto count = [](const LevelValue& v) { return leveldata::LevelCamera::count(v); };
            if (count(cam->s_spawndeath) <= 0 && s.getActiveSpirits() == 0 && count(cam->s_eventCount) == 0 &&
                count(cam->s_nextCam) == 0 && !cam->friendHit && s.levelRunning) {
                if (auto rc = Game::current().modules.loaded<RuleCheck>()) rc->win(lv2);
            }
        });
    });
}

void RuleCheck::stuckLoss(level& l) {
    trace("level", "stuck loss");
    if (leveldata::LevelCamera* cam = leveldata::CAM()) cam->friendHit = true;
    if (LevelSaveRecord* rec = saveRecord(l)) {
        // The fiftieth failure goes from 49 to 50 and unlocks the achievement. Achievements_18 is
        // set to 1 at the same time, so the fifty-first does not unlock it again.
        rec->timesFailed = rec->timesFailed.num() + 1;
        if (rec->timesFailed.num() >= 50 && rec->Achievements_18.num() == 0) {
            rec->Achievements_18 = 1;
            if (auto lb = screenServices().leaderboard.get()) lb->unlockAchie("BadMojo", 100);
        }
    }
    hideFreezeButton();
    slashLineMode(false);
    pauseAllFX();
    engine::physics::pause();
    globals().switches.gamePhysics = false;
    l.state().EventMover(false);
    // These cancels must come before laughAndShake and the GameOver timer below, or they would
    // stop the shaking and laughing that have just been started.
    tnt()->cancelAllTransitions();
    tnt()->cancelAllTimers();
    l.setRuleCheck(false);
    hidePathBar();
    particles().freeze();
    laughAndShake(l);
    pausableAfter(l, 3000, [](level& lv) {
        // The shake and the laugh re-arm themselves without end, so they are cancelled here before
        // the lost panel opens. levelRunning stays true until this point, 3000 ms after the loss.
        tnt()->cancelAllTransitions();
        tnt()->cancelAllTimers();
        hideHud();
        showPanel("showLostUI");
        if (LevelDisplayFields* d = displayFields()) d->GUI_MODE = "lostlevel";
        lv.state().levelRunning = false;
    }, 1, "GameOver");
}

// The complete panel comes 1200 ms after the win on the pausable clock plus 2000 ms on the plain
// one, 3200 ms in all without a pause. Physics keeps running until then, while levelRunning goes
// false at once so that a win test still waiting cannot count the win again.
void RuleCheck::win(level& l) {
    trace("level", "won");
    // wonLevel
    if (LevelRootFields* root = rootFields()) root->jointTimer.cancel();
    plainAfter(l, 2000, [](level&) { stopGameFX(); });
    hidePathBar();
    l.setRuleCheck(false);
    LevelDisplayFields* d = displayFields();
    if (d) {
        d->levelWon = true;
        d->GUI_MODE = "wonlevel";
    }
    l.state().levelRunning = false;
    slashLineMode(false);
    hideHud();
    pausableAfter(l, 1200, [](level& lv) {
        lv.setRuleCheck(false);
        plainAfter(lv, 2000, [](level&) {
            engine::physics::pause();
            globals().switches.gamePhysics = false;
            showPanel("showCompleteUI");
        });
    }, 1, "Complete");
    if (LevelSaveRecord* rec = saveRecord(l)) {
        rec->timesPlayed = rec->timesPlayed.num() + 1;
        rec->timesWon = rec->timesWon.num() + 1;
    }
    if (LevelClockFields* clock = clockFields()) clock->timer.cancel();
}

void RuleCheck::cleanStage() {
    stopMoverSound();
    if (auto l = current()) l->state().EventMover(false);
    // The listener is taken off directly as well as through the level, so it goes even when
    // current() gives no level.
    removeListener();
    if (auto l = current()) l->setRuleCheck(false);
    tnt()->cancelAllTransitions();
    tnt()->cancelAllTimers();
    tnt()->cleanTimersAndTransitions();
    if (auto l = current()) l->state().removeAllEmitterList();
    particles().clear();
    particles().freeze();
    if (auto& back = globals().newBackGround) {
        back->removeSelf();
        back.reset();
    }
}

void RuleCheck::onUnload() { removeListener(); }

void GAMEOVER() {
    auto l = current();
    if (!l || l->state().friendlyLost) return;
    require<l_gameMain>()->removeAllRuntimeEvents();
    // This flag is the guard tested at the top, so a second friendly death arms no second panel.
    // It also stops onFrame and checkLevelState, so no stuck loss can follow.
    l->state().friendlyLost = true;
    l->state().removeAlltrackedObjects();
    pausableAfter(*l, 2000, [](level&) {
        // Swipes on the failed panel must cut nothing behind it.
        slashLineMode(false);
        hideHud();
        showPanel("showLostUI");
    }, 1, "RL");
}

void registerRuleCheck(ScreenServices& services) {
    services.unloadAtTeardown<RuleCheck>();
    LevelSeams& s = seams();
    s.setRuleCheck = [](bool on) { require<RuleCheck>()->setRuleCheck(on); };
    s.lostCondition = [] {
        // Asks for the module only if it is already loaded; without one the caller gets an empty
        // handle.
        auto rc = Game::current().modules.loaded<RuleCheck>();
        return rc ? rc->listener() : engine::ListenerHandle();
    };
    s.cleanStage = [] { require<RuleCheck>()->cleanStage(); };
    s.GAMEOVER = [] { GAMEOVER(); };
}

} // namespace game::level
