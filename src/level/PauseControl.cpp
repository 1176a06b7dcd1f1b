/*
 * Stops and restarts the parts of a running level together. levelPause and levelResume mirror each
 * other over input, rule check, timers, transitions, physics and particles; the playlist timer is
 * the exception, as playlistPaused_ remembers whether a pause here stopped it. Resuming also
 * tidies the HUD, and tut_resume removes the tutorial before it does the same.
 */
#include "level/PauseControl.h"

#include "engine/audio/Audio.h"
#include "engine/physics/World.h"
#include "engine/timer/Timer.h"
#include "level/LevelMarks.h"
#include "level/LevelTicks.h"
#include "level/level.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/cleangroup.h"
#include "shell/music.h"

namespace game::level {
namespace {

void slashLineMode(bool on) {
    if (auto pe = screenServices().pluseEvents.get()) pe->slashLineMode(on);
}

} // namespace

void PauseControl::levelPause(bool fxOnly) {
    Globals& g = globals();
    slashLineMode(false);
    // The flag is set for a running timer alone, so a timer paused elsewhere is not claimed. A
    // second pause skips this and keeps the flag.
    if (g.mDelayTimer.isValid() && !g.mDelayTimer.isPaused()) {
        engine::timer::pause(g.mDelayTimer);
        playlistPaused_ = true;
    }
    owner_.setRuleCheck(false);
    owner_.state().levelPaused = true;
    if (soundOn()) {
        if (fxOnly) pauseAllFX();
        else pauseAll();
    }
    engine::physics::pause();
    g.switches.gamePhysics = false;
    tnt()->pauseAllTimers();
    tnt()->pauseAllTransitions();
    particles().freeze();
}

void PauseControl::resumeAudio() {
    Globals& g = globals();
    // With the music off the flag stays set, and a later resume with music on restarts the
    // playlist timer.
    if (soundAndMusicOn()) {
        startGameMusic();
        if (playlistPaused_) {
            engine::timer::resume(g.mDelayTimer);
            playlistPaused_ = false;
        }
    }
    resumeAll();
}

void PauseControl::levelResume() {
    resumeAudio();
    auto& kit = particles();
    kit.wakeUp();
    slashLineMode(true);
    owner_.setRuleCheck(true);
    tnt()->resumeAllTimers();
    tnt()->resumeAllTransitions();
    owner_.state().levelPaused = false;
    engine::physics::start();
    globals().switches.gamePhysics = true;
    kit.wakeUp();
    // A replay cancels this timer; a tick that is still alive must not get a second one beside it.
    if (LevelRootFields* root = rootFields(); root && !root->particlesTimer.isValid())
        owner_.ticks().startParticleTick();
    restoreHud();
}

// What a time freeze left on the HUD goes, and a HUD hidden by anything comes back.
void PauseControl::restoreHud() {
    LevelHudFields* hud = hudFields();
    if (!hud) return;
    // The freeze button returns while spirits are on their way and a freeze is allowed; with none
    // pathing it is left as it is.
    const std::optional<int> pathing = owner_.state().getPathingSpirits();
    if (pathing && *pathing > 0 && owner_.state().canTimeFreeze() && hud->timefreeze_dis)
        hud->timefreeze_dis->isVisible = true;
    if (hud->TFExitDis) {
        cleanGroup(hud->TFExitDis);
        hud->TFExitDis.reset();
    }
    // The first border stands for the set: if it is hidden, the others are not looked at.
    if (hud->BORDER[0] && hud->BORDER[0]->isVisible)
        for (const auto& border : hud->BORDER)
            if (border) border->isVisible = false;
    if (auto group = globals().gameUI_dis; group && group->alpha == 0) group->alpha = 1;
}

void PauseControl::tut_resume() {
    Globals& g = globals();
    if (g.tutorial_dis) cleanGroup(g.tutorial_dis);
    g.tutorial_dis.reset();
    if (LevelDisplayFields* d = displayFields()) d->GUI_MODE.reset();
    levelResume();
}

} // namespace game::level
