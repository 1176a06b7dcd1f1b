/*
 * Turns taps on the level's HUD and its win and loss panels into actions, chosen by the id that
 * tapId gives. Handlers test their guards first, then change shared state: POP_GEAR and GUI_MODE
 * describe the gear panel, and a tween flag on a panel or button marks it as busy. Delayed steps
 * take the level from their argument or from current() and look the HUD up again, since either may
 * have changed. Requests for the level grid or the next level come last, after the stage is
 * cleaned and the runtime listeners are dropped.
 */
#include "level/ButtonRouter.h"

#include "engine/Engine.h"
#include "engine/core/TextLines.h"
#include "engine/physics/World.h"
#include "engine/system/System.h"
#include "engine/timer/Timer.h"
#include "engine/timer/Transition.h"
#include "level/GearMenu.h"
#include "level/HudSteps.h"
#include "level/LevelMarks.h"
#include "level/LevelSeams.h"
#include "level/LevelTicks.h"
#include "level/SpiritBomb.h"
#include "level/TimeFreeze.h"
#include "level/level.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/Trace.h"
#include "shell/l_gameMain.h"
#include "shell/l_jointSounds.h"
#include "shell/music.h"
#include "shell/sound.h"

namespace game::level {
namespace {

void click() {
    const long n = engine::Engine::current().random().random(3);
    require<sound>()->playSound({.soundName = "click_" + std::to_string(n), .volume = globals().sVol.ui});
}

// With no isReplaying seam set, the level counts as not replaying.
bool replaying() { return seams().isReplaying && seams().isReplaying(); }

// comReplay and comNextLvl set this flag before they send the panel away, so it blocks taps that
// arrive during the slide.
bool winSliding() { return globals().gameWin_dis && globals().gameWin_dis->tween; }

// Removes the level's four runtime listeners: the mover, the rule check, the
// particle tick and the collision dispatcher.
void dropRuntimeListeners(level& l) {
    l.state().EventMover(false);
    l.setRuleCheck(false);
    if (LevelRootFields* root = rootFields()) root->particlesTimer.cancel();
    if (auto pe = screenServices().pluseEvents.get()) pe->runtime_onCollision(false);
}

void destroySlashLines() {
    auto ground = globals().ground_dis;
    if (!ground) return;
    auto kids = ground->children();
    // Walked from the back, so that removing a line does not shift the children still to be
    // visited.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->name == "line") (*it)->removeSelf();
}

// The escape counter and the gem box go; leaving the level also takes the
// counter away and hides the score board.
void hideScoreExtras(bool leaving) {
    auto ui = globals().gameUI_dis;
    if (!ui) return;
    ScoreBoardFields& sb = ui->data<ScoreBoardFields>();
    if (sb.SEXCAPE) {
        if (leaving) sb.SEXCAPE->removeSelf();
        else sb.SEXCAPE->isVisible = false;
    }
    if (leaving) sb.SEXCAPE.reset();
    for (auto& slot : sb.GEMBOX)
        if (slot) slot->isVisible = false;
    if (leaving && sb.score_board) sb.score_board->isVisible = false;
}

void core(const std::string& command, const std::string& arg = {}) {
    if (arg.empty()) require<l_gameMain>()->CoreScreens(command);
    else require<l_gameMain>()->CoreScreens(command, ScreenArgument(arg));
}

} // namespace

// "ep_1_lvl_7" gives "ep_1_lvl_8"; "ep_1_lvl_30" counts up to 31 and so rolls over to
// "ep_2_lvl_1"; "ep_3_lvl_30" gives "credits". A name with fewer than four parts, or without
// numbers in the second and fourth, gives an empty string.
std::string nextLevelName(const std::string& name) {
    const auto parts = engine::text::split(name, "_");
    if (parts.size() < 4) return {};
    const auto ep = engine::text::toInt(parts[1]);
    const auto lv = engine::text::toInt(parts[3]);
    if (!ep || !lv) return {};
    int e = *ep, n = *lv + 1;
    if (n > 30) {
        if (e >= 3) return "credits";
        ++e;
        n = 1;
    }
    return "ep_" + std::to_string(e) + "_lvl_" + std::to_string(n);
}

// Open when there are at least 10 points and something left to spend them on: 10 points with one
// skill at 990 opens it, but 10 points with all three at 1000 does not, nor do 9 points.
bool skillGateOpen() {
    const GlobalSaveRecord& s = settings();
    return s.skill_points.num() >= 10 &&
           (s.skill_time.num() < 1000 || s.skill_power.num() < 1000 || s.skill_speed.num() < 1000);
}

void ButtonRouter::tap(engine::Event& event) {
    // The click sounds before the tap count is tested, so the second tap of a double tap is heard
    // but does nothing more.
    click();
    if (event.numTaps != 1) return;
    const std::string id = tapId(event);
    trace("level", "tap " + id);
    if (id == "pause_in") pauseIn();
    else if (id == "sound") toggleSound(event.target);
    else if (id == "music") toggleMusic(event.target);
    else if (id == "num") toLevelGrid();
    else if (id == "avatar") avatar();
    else if (id == "replay") replay();
    else if (id == "com_replay") comReplay(event.target);
    else if (id == "com_nextLvl") comNextLvl();
    else if (id == "com_lvlmenu") comLvlmenu();
    else if (id == "timefreeze") timeFreeze(owner_);
    else if (id == "TFExit") timeFreezeExit(owner_);
    else if (id == "bomb") bombItem(owner_);
    else if (id == "usebomb") useBomb(owner_);
    else if (id == "bombexit") bombExit(owner_);
}

void ButtonRouter::showStop(const engine::ObjRef<>& mark) {
    if (!mark) return;
    mark->isVisible = true;
    plainAfter(owner_, 240, [mark](level&) {
        if (mark) mark->isVisible = false;
    });
}

// Opens only while the level is played, closes only from "paused": a gear
// tap during the start, a replay, a loss or after a win does nothing.
void ButtonRouter::pauseIn() {
    // The point texts go on every gear tap, even one that the guards below then turn away.
    owner_.ticks().clearPointTexts();
    LevelHudFields* hud = hudFields();
    LevelRootFields* root = rootFields();
    LevelDisplayFields* d = displayFields();
    if (!hud || !root || !d || !hud->myRec) {
        trace("level", "pause_in: no HUD");
        return;
    }
    if (bombMoving()) return showStop(hud->gearStop);
    if (panelMoving()) return;
    if (root->POP_GEAR == 0 && owner_.isPlaying() && !replaying()) openPanel();
    else if (root->POP_GEAR == 1 && d->GUI_MODE == "paused") closePanel();
}

void ButtonRouter::openPanel() {
    // Dereferenced untested here and in closePanel, because pauseIn has already checked the HUD,
    // its myRec, the root and the display fields.
    LevelHudFields& hud = *hudFields();
    GearPanelMarks& marks = hud.myRec->data<GearPanelMarks>();
    // closePanel hides the panel 310 ms after it starts to close. If that step were left pending,
    // it would hide the reopened panel and clear GUI_MODE, and pauseIn would then refuse to close
    // it.
    engine::timer::cancel(marks.closeStep);
    hud.myRec->isVisible = true;
    resizePanel(true, 200);
    showGearItems(owner_);
    rootFields()->POP_GEAR = 1;
    if (hud.gear) {
        engine::TransitionParams turn;
        turn.rotation = hud.gear->rotation + 90;
        turn.xScale = hud.gear->xScale + 0.1;
        turn.yScale = hud.gear->yScale + 0.1;
        turn.time = 150;
        // The resting pose is read before the turn starts, so the second half returns to it
        // exactly: a gear at rotation 0 goes to 90 and back to 0.
        const double r = hud.gear->rotation, sx = hud.gear->xScale, sy = hud.gear->yScale;
        turn.onComplete = [r, sx, sy](engine::DisplayObject& g) {
            engine::TransitionParams back;
            back.rotation = r;
            back.xScale = sx;
            back.yScale = sy;
            back.time = 150;
            // The callback receives a plain reference, while the transition needs a handle.
            engine::transition::to(engine::ObjRef<>(g.shared_from_this()), back);
        };
        engine::transition::to(hud.gear, turn);
    }
    overlay(owner_, true);
    fade(hud.screen_overlay, 0.8, 20);
    owner_.levelPause();
    // pauseIn closes the panel only while this value stands.
    displayFields()->GUI_MODE = "paused";
    if (hud.timefreeze_dis && hud.timefreeze_dis->isVisible) hud.timefreeze_dis->isVisible = false;
}

void ButtonRouter::closePanel() {
    LevelHudFields& hud = *hudFields();
    overlay(owner_, false);
    GearPanelMarks& marks = hud.myRec->data<GearPanelMarks>();
    if (hud.gear) {
        engine::TransitionParams turn;
        turn.rotation = hud.gear->rotation - 180;
        turn.time = 300;
        engine::transition::to(hud.gear, turn);
    }
    resizePanel(false, 200);
    auto rec = hud.myRec;
    hideGearItems(owner_);
    fade(hud.screen_overlay, 0, 20);
    rootFields()->POP_GEAR = 0;
    // The 310 ms outlast the 200 ms fold, so the panel is hidden once it has finished shrinking.
    // The handle is stored so that openPanel can cancel the step.
    marks.closeStep = plainAfter(owner_, 310, [rec](level&) {
        if (rec) rec->isVisible = false;
        if (LevelDisplayFields* d = displayFields()) d->GUI_MODE.reset();
    });
    displayFields()->GUI_MODE.reset();
    owner_.levelResume();
    owner_.state().levelRunning = true;
    owner_.state().levelPaused = false;
}

void ButtonRouter::toggleSound(const engine::ObjRef<>& button) {
    LevelHudFields* hud = hudFields();
    LevelRootFields* root = rootFields();
    if (!hud || !root || !button || root->POP_GEAR == 0 || button->tween) return;
    // The off mark's alpha serves as the switch's state: visible means sound is off, stored as 1.
    // The fades take 300 ms and bounce keeps the button busy for 400, so the next accepted tap
    // reads a settled alpha.
    if (hud->offObj && hud->offObj->alpha > 0) {
        fade(hud->offObj, 0, 300);
        settings().sound_setting = 0;
    } else {
        fade(hud->offObj, 1, 300);
        stopAll();
        settings().sound_setting = 1;
    }
    bounce(hud->buttonimage, 0.05, button);
}

// The switch's picture springs back from a little larger over 400 ms; the
// button is busy meanwhile.
void ButtonRouter::bounce(const engine::ObjRef<>& picture, double by, const engine::ObjRef<>& button) {
    // A missing picture skips the spring, but the button is still made busy and released. With a
    // scale of 1 and a step of 0.05 the picture jumps to 1.05 and eases back to 1.
    if (picture) {
        const double sx = picture->xScale, sy = picture->yScale;
        picture->xScale = sx + by;
        picture->yScale = sy + by;
        engine::TransitionParams back;
        back.xScale = sx;
        back.yScale = sy;
        back.time = 400;
        engine::transition::to(picture, back);
    }
    button->tween = true;
    plainAfter(owner_, 400, [button](level&) {
        if (button) button->tween = false;
    });
}

void ButtonRouter::toggleMusic(const engine::ObjRef<>& button) {
    LevelHudFields* hud = hudFields();
    LevelRootFields* root = rootFields();
    if (!hud || !root || !button || root->POP_GEAR == 0 || button->tween) return;
    if (hud->myOff && hud->myOff->alpha > 0) {
        fade(hud->myOff, 0, 300);
        settings().music_setting = 0;
    } else {
        stopGameMusic();
        // This fade outlasts the button's busy time by 100 ms, but the mark is already partly
        // visible by then, so the next tap still reads it as off.
        fade(hud->myOff, 1, 500);
        settings().music_setting = 1;
    }
    bounce(hud->myOff, 0.1, button);
}

void ButtonRouter::toLevelGrid() {
    // The rule check stops before the stage is emptied, so it does not judge a half-cleared level;
    // dropRuntimeListeners later switches it off again with the rest.
    owner_.setRuleCheck(false);
    stopGameMusic();
    owner_.cleanStage();
    dropRuntimeListeners(owner_);
    core("GameToLevel");
}

void ButtonRouter::avatar() {
    core("showSkillUI");
    if (auto ui = globals().gameUI_dis) ui->isVisible = false;
}

// Unlike closePanel, this neither resumes the level nor clears GUI_MODE, because a replay is about
// to reset the level. A panel that is already folded is left alone.
void ButtonRouter::foldPanel(double ms) {
    LevelHudFields* hud = hudFields();
    LevelRootFields* root = rootFields();
    if (!hud || !root || root->POP_GEAR == 0 || !hud->myRec) return;
    root->POP_GEAR = 0;
    resizePanel(false, ms);
    hideGearItems(owner_);
    fade(hud->screen_overlay, 0, 20);
}

// Physics is paused before the level is reset. Without a resetLevel seam it stays paused and only
// a trace is written.
void ButtonRouter::startReplay() {
    engine::physics::pause();
    if (seams().resetLevel) seams().resetLevel();
    else trace("level", "replay: no resetLevel");
}

// A HUD replay waits for the level's start to finish (not for a drawn
// particle, which a level without a catcher never has).
void ButtonRouter::replay() {
    LevelHudFields* hud = hudFields();
    if (!hud) return;
    if (winSliding()) return;
    if (hud->replayBase && hud->replayBase->tween) return;
    if (!owner_.state().levelRunning || !owner_.state().levelStarted) return;
    if (bombMoving()) return showStop(hud->replayStop);
    foldPanel(200);
    overlay(owner_, true);
    fade(hud->screen_overlay, 0.8, 20);
    // The busy flag turns further replay taps away until the delayed step below clears it after
    // 1800 ms, well past the 1200 ms turn of the picture.
    if (hud->replayBase) hud->replayBase->tween = true;
    if (hud->replayImage) {
        engine::TransitionParams turn;
        turn.rotation = hud->replayImage->rotation - 180;
        turn.time = 1200;
        engine::transition::to(hud->replayImage, turn);
    }
    plainAfter(owner_, 1800, [](level& l) {
        LevelHudFields* h = hudFields();
        if (!h) return;
        if (h->replayBase) h->replayBase->tween = false;
        overlay(l, false);
    });
    startReplay();
    destroySlashLines();
}

// The bomb guard comes first, and a tap while the failed panel slides out or
// while a replay runs does nothing: a double tap starts one replay.
void ButtonRouter::comReplay(const engine::ObjRef<>& target) {
    LevelHudFields* hud = hudFields();
    if (bombMoving()) {
        if (hud) showStop(hud->replayStop);
        return;
    }
    if (replaying()) return;
    Globals& g = globals();
    auto lost = g.gameLost_dis;
    // A button whose parent is the loss panel came from a loss; anything else is treated as a tap
    // on the win panel.
    const bool fromLost = target && target->parent() && lost && target->parent() == lost.get();
    if (fromLost && lost->tween) return;
    particles().clear();
    if (LevelDisplayFields* d = displayFields()) d->GUI_MODE.reset();
    hideScoreExtras(false);
    if (fromLost) {
        lost->tween = true;
        engine::TransitionParams out;
        out.y = owner_.state().H;
        out.alpha = 0;
        out.time = 500;
        // The panel must be gone before the replay starts. The callback does not capture this
        // router, which may not live that long, but builds a new one on the current level.
        out.onComplete = [](engine::DisplayObject&) {
            auto l = current();
            if (!l) return;
            Globals& gg = globals();
            if (gg.gameLost_dis) gg.gameLost_dis->removeSelf();
            gg.gameLost_dis.reset();
            fade(gg.gameUI_dis, 1, 500);
            overlay(*l, true);
            if (LevelHudFields* h = hudFields(); h && h->screen_overlay) h->screen_overlay->alpha = 0.8;
            ButtonRouter(*l).startReplayFromPanel();
        };
        engine::transition::to(lost, out);
    }
    foldPanel(300);
    auto won = g.gameWin_dis;
    // A replay from the loss panel also falls through to here, and ends here when there is no win
    // panel.
    if (!won || won->tween) return;
    won->tween = true;
    // The negative height sends the win panel up and out, where the loss panel slides down.
    require<LG>()->_translate(won, std::nullopt, -owner_.state().H, 600, [] {
        auto l = current();
        if (!l) return;
        Globals& gg = globals();
        if (gg.gameWin_dis) gg.gameWin_dis->removeSelf();
        gg.gameWin_dis.reset();
        require<LG>()->unrequire("gameWin_dis");
        require<LG>()->cleanimageSheets();
        fade(gg.gameUI_dis, 1, 500);
        ButtonRouter(*l).startReplayFromPanel();
        overlay(*l, true);
        if (LevelHudFields* h = hudFields()) {
            auto ov = h->screen_overlay;
            // The overlay darkens in 20 ms, stays for another 1200 ms while the level resets, and
            // then lifts.
            fade(ov, 0.8, 20, [](engine::DisplayObject&) {
                if (auto lv = current())
                    plainAfter(*lv, 1200, [](level& x) {
                        if (LevelHudFields* hh = hudFields()) fade(hh->screen_overlay, 0, 20);
                        overlay(x, false);
                    });
            });
        }
        destroySlashLines();
    });
}

void ButtonRouter::startReplayFromPanel() { startReplay(); }

// There are three ways on: straight to the next level when the skill gate is shut, through the
// skill screen when it is open, or to the credits after the last level.
void ButtonRouter::comNextLvl() {
    Globals& g = globals();
    auto won = g.gameWin_dis;
    if (!won) {
        trace("level", "com_nextLvl: no level-complete panel");
        return;
    }
    if (won->tween) return;
    // Everything pending is cancelled before the panel's own slide is started, which would
    // otherwise be cancelled with the rest.
    tnt()->cancelAllTimers();
    tnt()->cancelAllTransitions();
    require<l_jointSounds>()->resetJointList();
    won->tween = true;
    hideScoreExtras(true);
    const std::string next = nextLevelName(owner_.state().getLevel());
    if (!skillGateOpen()) return nextWithoutGate(next);
    if (next != "credits") {
        // The name is kept here because the skill screen comes between this tap and the next
        // level.
        g.nextLevel = next;
        core("showSkillUI", "avatar_nextlevel");
        // The screen is built with its way back showing; between levels the
        // only way is on, so its next-level button takes that place.
        if (SkillScreenFields* skills = fieldsOf<SkillScreenFields>(g.gameSkill_dis)) {
            if (skills->NLEVELGRP) skills->NLEVELGRP->isVisible = true;
            if (skills->BKBUTGRP) skills->BKBUTGRP->isVisible = false;
        }
        if (LevelDisplayFields* d = displayFields()) d->GUI_MODE.reset();
        require<LG>()->_translate(won, owner_.state().W, std::nullopt, 600);
        return;
    }
    // Nothing follows the last level, so the stored name goes back to the first one.
    g.nextLevel = "ep_1_lvl_1";
    if (g.level_display) g.level_display->isVisible = false;
    owner_.cleanStage();
    openCredits(won);
}

void ButtonRouter::openCredits(const engine::ObjRef<>& won) {
    if (auto credits = screenServices().credits.get()) credits->createUI(true);
    else trace("level", "credits: no credits screen");
    fade(won, 0, 20);
    if (LevelDisplayFields* d = displayFields()) d->GUI_MODE = "credits_ingame";
    globals().BackTween = false;
    // nextWithoutGate pauses physics on its way here, so it is started again.
    engine::physics::start();
}

// The panel slides out to the right in 600 ms and the change follows 500 ms later, 1100 ms after
// the tap in all. The level is looked up after the slide, and if it has gone by then nothing more
// happens.
void ButtonRouter::nextWithoutGate(const std::string& next) {
    if (LevelRootFields* root = rootFields()) root->POP_GEAR = 0;
    engine::physics::pause();
    globals().switches.gamePhysics = false;
    auto won = globals().gameWin_dis;
    require<LG>()->_translate(won, owner_.state().W, std::nullopt, 600, [next] {
        auto l = current();
        if (!l) return;
        plainAfter(*l, 500, [next](level& lv) {
            if (LevelDisplayFields* d = displayFields()) d->lvlPointValue = 0;
            lv.state().lvlGhostExcaped = false;
            lv.cleanStage();
            lv.state().removeAlltrackedObjects();
            // The credits are shown over the cleaned level, so this branch leaves before the
            // request for a new level.
            if (next == "credits") {
                if (globals().level_display) globals().level_display->isVisible = false;
                ButtonRouter(lv).openCredits(globals().gameWin_dis);
                return;
            }
            require<LG>()->dumpAllEventListObjects();
            lv.cleanStage();
            dropRuntimeListeners(lv);
            core("nextlevel", next);
        });
    });
}

void ButtonRouter::comLvlmenu() {
    if (winSliding()) return;
    tnt()->cancelAllTimers();
    tnt()->cancelAllTransitions();
    stopGameMusic();
    owner_.cleanStage();
    // Must come before the two modules are unloaded below: the collision listener is removed
    // through pluseEvents, which asks levelEvents for its handle and gives up if that is not
    // loaded.
    dropRuntimeListeners(owner_);
    particles().clear();
    if (auto ev = screenServices().levelEvents.get()) ev->nilEVT();
    if (auto pe = screenServices().pluseEvents.get()) pe->nilPULS();
    tnt()->nilTNT();
    // The level is let go last, and owner_ is not used after this; the screen request needs
    // nothing from the router.
    owner_.nilLVL();
    core("GameToLevel");
}

} // namespace game::level
