/*
 * Runs the skill screen, where points are spent on three tracks and on bombs. Buys change only
 * staging_, a working copy of the save record; confirm writes it back, and updateStats reloads it,
 * dropping what was not confirmed. Controls arrive at skillTap, which lets one through at a time
 * and passes its id to act. Whether buys are waiting is not stored separately but read from the
 * visible check mark, so setStagedFaces is part of the logic and not only of the looks. The
 * screen's mode decides whether leaving leads to the main menu or back into the level.
 */
#include "ingame/l_skillUI.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/timer/Transition.h"
#include "ingame/ScreenArt.h"
#include "ingame/SkillScreenLayout.h"
#include "ingame/l_infoUI.h"
#include "shell/Game.h"
#include "shell/FakeTap.h"
#include "shell/LG.h"
#include "shell/cleangroup.h"
#include "shell/l_gameMain.h"
#include "shell/sound.h"

namespace game {
namespace {

constexpr double kFocusMs = 10, kResetFadeMs = 240, kCloseFadeMs = 20, kSlideMs = 600, kBackIdleMs = 1000;
constexpr double kNextLevelDelayMs = 5;
const engine::Color kWhite{255, 255, 255, 255}, kGrey{98, 98, 98, 255};

double viewW() { return engine::Engine::current().viewport().viewableWidth(); }

// Null while no save is loaded. It points into g_saveData, so fetch it anew rather than keeping
// it.
GlobalSaveRecord* saveRecord() {
    auto& g = globals();
    return g.g_saveData.empty() ? nullptr : &g.g_saveData[1];
}

// A missing object, or one that is not a bitmap text, is passed over.
void setText(const engine::ObjRef<>& obj, const TextArg& text) {
    if (auto* t = dynamic_cast<BitmapText*>(obj.get())) t->setText(text);
}

void show(const engine::ObjRef<>& obj, bool shown) {
    if (obj) obj->isVisible = shown;
}

// Does nothing when no level is on display, as when the screen was opened from the main menu.
void setGuiMode(std::optional<std::string> mode) {
    if (auto* f = fieldsOf<LevelDisplayFields>(globals().level_display)) f->GUI_MODE = std::move(mode);
}

void playClick() {
    const long n = engine::Engine::current().random().random(3);
    require<sound>()->playSound({.soundName = "click_" + std::to_string(n), .volume = globals().sVol.ui});
}

} // namespace

SkillScreenFields* skillScreen() { return fieldsOf<SkillScreenFields>(globals().gameSkill_dis); }

void popImage(const engine::ObjRef<>& image) {
    // The tween mark keeps pops from overlapping. A second one started halfway would take the
    // momentary scale, say 1.05, as its end, and the image would stay enlarged.
    if (!image || image->tween) return;
    image->tween = true;
    engine::TransitionParams p;
    p.xScale = image->xScale + 0.1;
    p.yScale = image->yScale + 0.1;
    p.time = 240;
    p.onComplete = [](engine::DisplayObject& o) { o.tween = false; };
    engine::transition::from(image, p);
}

l_skillUI::l_skillUI() {
    if (auto* rec = saveRecord()) staging_ = stagingFrom(*rec);
}

void l_skillUI::createUI(const std::string& mode) {
    auto& g = globals();
    if (!g.gameSkill_dis || g.gameSkill_dis->isRemoved()) {
        g.gameSkill_dis = newCleanGroup();
        g.gameSkill_dis->name = "gameSkill_dis";
    }
    auto group = g.gameSkill_dis;
    // A second build into the same group starts over, so no control is doubled.
    for (long i = group->numChildren(); i >= 1; --i) cleanGroup(group->child(i));
    auto& f = group->data<SkillScreenFields>();
    // Orgin outlives the reset of the fields, since leaveToMainMenu slides the screen to it.
    const double orgin = f.Orgin;
    f = SkillScreenFields{};
    f.Orgin = orgin;
    buildSkillScreen(group, f);
    group->y = g.yOffSet;
    f.mode = mode;
    // Opened from a level, the screen starts one view width to the left, out of sight.
    if (mode == "game") group->x = -viewW();
    updateStats();
    show(f.NLEVELGRP, false);
}

// Puts the saved values into staging_ and on the screen. Staged buys are lost here, which is what
// discard wants and why confirm must come first elsewhere.
void l_skillUI::updateStats() {
    if (auto* rec = saveRecord()) staging_ = stagingFrom(*rec);
    auto* f = skillScreen();
    if (!f || !f->SKILLPOINTS) return;
    setText(f->SKILLPOINTS, staging_.points);
    for (int i = 0; i < kTrackCount; ++i) {
        setText(f->trackText[i], trackText(staging_.track[i]));
        if (f->BAR[i]) f->BAR[i]->x = barX(f->barOrgX[i], staging_.track[i]);
    }
    setText(f->BOMBPOINTS, staging_.bombs);
    // Judges the pluses by points and tracks together, unlike the colouring after a buy.
    colourPluses(plusesWhite(staging_.points, staging_.track));
}

// The entries follow the tracks 0 to 2, with the bomb's plus as the fourth.
void l_skillUI::colourPluses(const std::array<bool, 4>& white) {
    auto* f = skillScreen();
    if (!f) return;
    for (std::size_t i = 0; i < white.size(); ++i)
        if (f->PLUS[i]) f->PLUS[i]->setFillColor(white[i] ? kWhite : kGrey);
}

void l_skillUI::skillTap(engine::Event& event) {
    auto& g = globals();
    playClick();
    // The clear of an earlier call that is due runs before this tap: input
    // comes before the timers in a frame, so a tap a frame later would
    // otherwise meet a guard that is already 10 ms old.
    const double now = engine::Engine::current().clock().now();
    // After a tap at 1000 ms the clear is due at 1010. A tap at 1005 is dropped; one at 1016 acts,
    // even if the timer has not run yet.
    if (g.focus && focusClearDue_ && now >= *focusClearDue_) g.focus = false;
    focusClearDue_ = now + kFocusMs;
    if (!g.focus) {
        g.focus = true;
        act(tapId(event), event.target);
    }
    // Every call, a dropped or refused one too, lets the next frame's tap through.
    afterMs(kFocusMs, [] { globals().focus = false; });
}

// The three track ids stand for the indexes 0 to 2 used throughout staging_ and the screen's
// arrays. An id that matches nothing is ignored.
void l_skillUI::act(const std::string& id, const engine::ObjRef<>& control) {
    if (id == "power") buyTrack(0);
    else if (id == "speed") buyTrack(1);
    else if (id == "time") buyTrack(2);
    else if (id == "bomb") buyBombTap();
    else if (id == "reset") discard();
    else if (id == "exit") exitTap();
    else if (id == "nextLevel") nextLevelTap();
    else if (id.starts_with("info")) openInfo(id, control);
    else if (id == "exitInfo" || id == "exitBomb") require<l_infoUI>()->close(control);
}

bool l_skillUI::staged() const {
    const auto* f = skillScreen();
    return f && f->MENUCHECK && f->MENUCHECK->isVisible;
}

bool l_skillUI::nextLevelShown() const {
    const auto* f = skillScreen();
    return f && f->NLEVELGRP && f->NLEVELGRP->isVisible;
}

void l_skillUI::setStagedFaces(bool on) {
    auto* f = skillScreen();
    if (!f) return;
    // The check and arrow of the next-level control change only while that control is shown; the
    // menu's pair always changes.
    if (nextLevelShown()) {
        show(f->CHECK, on);
        show(f->ARROW, !on);
    }
    show(f->MENUCHECK, on);
    show(f->MENUARROW, !on);
}

void l_skillUI::buyTrack(int track) {
    // A refused step ends here, with nothing redrawn. An accepted one has already changed
    // staging_, while the record stays as it was until confirm.
    if (!buyStep(staging_, track)) return;
    auto* f = skillScreen();
    if (!f) return;
    setText(f->trackText[track], trackText(staging_.track[track]));
    if (f->BAR[track]) f->BAR[track]->x = barX(f->barOrgX[track], staging_.track[track]);
    afterBuy(f->PLUS[track]);
}

void l_skillUI::buyBombTap() {
    if (!buyBomb(staging_)) return;
    auto* f = skillScreen();
    if (!f) return;
    setText(f->BOMBPOINTS, staging_.bombs);
    afterBuy(f->PLUS[3]);
}

// What every accepted buy shows: the points, the pluses by the points alone
// (so a full track's plus turns white again), the reset control, the pop and
// the check marks.
void l_skillUI::afterBuy(const engine::ObjRef<>& plus) {
    // Used without a check, because both callers have just found the screen.
    auto* f = skillScreen();
    setText(f->SKILLPOINTS, staging_.points);
    colourPluses(plusesWhiteByPoints(staging_.points));
    fadeTo(f->RESET_DIS, 1, kResetFadeMs);
    popImage(plus);
    setStagedFaces(true);
}

// Reloading the record is the whole undo; the rest takes away the reset control and the check
// marks.
void l_skillUI::discard() {
    updateStats();
    if (auto* f = skillScreen()) fadeTo(f->RESET_DIS, 0, kResetFadeMs);
    setStagedFaces(false);
}

void l_skillUI::confirm() {
    auto& g = globals();
    auto* rec = saveRecord();
    if (!rec) return;
    // Compared before writeStaging, after which the two values would agree and the spirit bar
    // would not be refreshed.
    const bool powerChanged = rec->skill_power.num() != static_cast<double>(staging_.track[0]);
    writeStaging(staging_, *rec);
    reportSkillAchievements();
    const auto* f = skillScreen();
    if (f && f->mode == "mainMenu") return;
    if (auto bombs = control(g.gameUI_dis, &LevelHudFields::bombText)) setText(bombs, staging_.bombs);
    // The spirit bar's limit follows the power the path now has.
    if (powerChanged && g.level_display)
        if (auto hud = screenServices().levelUI.get()) hud->refreshSpiritBar();
}

void l_skillUI::reportSkillAchievements() {
    auto& g = globals();
    auto* episode = g.ep_.find("1");
    if (!episode || episode->empty()) return;
    // The flags for these achievements are kept in the first level of episode "1"; without that
    // record nothing is reported.
    LevelSaveRecord& first = (*episode)[1];
    struct Row {
        SaveField LevelSaveRecord::*flag;
        const char* name;
        long value;
    };
    const Row rows[] = {{&LevelSaveRecord::Achievements_20, "Shaman", staging_.track[0]},
                        {&LevelSaveRecord::Achievements_21, "Swiftness", staging_.track[1]},
                        {&LevelSaveRecord::Achievements_22, "TimeKeeper", staging_.track[2]}};
    for (const Row& row : rows) {
        // Needs a full track whose flag is still 0. Setting the flag keeps later confirms from
        // reporting the same track again.
        if ((first.*row.flag).num() != 0 || row.value < kTrackMax) continue;
        first.*row.flag = 1;
        if (auto network = screenServices().leaderboard.get()) network->unlockAchie(row.name, 100);
    }
}

void l_skillUI::exitTap() {
    const auto* f = skillScreen();
    if (!f) return;
    // Between levels an exit (only the back key sends one) leads on too:
    // closing into a won level would leave it with no panel.
    if (nextLevelShown()) return nextLevelTap();
    globals().isSkills = false;
    if (f->mode == "game") {
        // Leaving for the level keeps staged buys; only the reset control drops them. confirm must
        // run before updateStats, which would otherwise reload the old record over them.
        if (staged()) {
            confirm();
            updateStats();
            setStagedFaces(false);
        }
        closeIntoLevel();
    } else if (f->mode == "mainMenu") {
        leaveToMainMenu();
    }
}

void l_skillUI::leaveToMainMenu() {
    auto& g = globals();
    auto screen = g.gameSkill_dis;
    auto* f = skillScreen();
    const double W = viewW();
    if (staged()) {
        confirm();
        updateStats();
        setStagedFaces(false);
        fadeTo(f->RESET_DIS, 0, kResetFadeMs);
        // The back key has no target and counts as busy until the timer at the end gives it "main"
        // again after 1000 ms, well past the 600 ms slide.
        g.BackTween = true;
        g.BackButton.clear();
        // Busy until the slide ends, so the main menu's skills control waits.
        screen->tween = true;
        engine::TransitionParams menu;
        menu.x = 0;
        menu.time = kSlideMs;
        if (g.mainMenu_dis) engine::transition::to(g.mainMenu_dis, menu);
        engine::TransitionParams away;
        away.x = f->Orgin;
        away.time = kSlideMs;
        away.onComplete = [](engine::DisplayObject& o) { o.tween = false; };
        engine::transition::to(screen, away);
    } else {
        g.BackTween = true;
        g.BackButton.clear();
        auto lg = require<LG>();
        screen->tween = true;
        // Goes 20 beyond the view's width, so a 480-wide view sends the screen to -500, fully out
        // of sight.
        lg->_translate(screen, -(W + 20), std::nullopt, kSlideMs);
        if (g.mainMenu_dis) {
            g.mainMenu_dis->tween = true;
            lg->_translate(g.mainMenu_dis, 0, std::nullopt, kSlideMs);
        }
        updateStats();
    }
    afterMs(kBackIdleMs, [] {
        globals().BackButton = "main";
        globals().BackTween = false;
    });
}

// The screen is destroyed only once it has faded. The HUD is made visible at alpha 0 first, so it
// fades in instead of appearing at once. Resetting the handle makes skillScreen return null and
// the next createUI start a new group.
void l_skillUI::closeIntoLevel() {
    fadeTo(globals().gameSkill_dis, 0, kCloseFadeMs, [] {
        auto& g = globals();
        if (auto hud = g.gameUI_dis) {
            hud->alpha = 0;
            hud->isVisible = true;
            fadeTo(hud, 1, kCloseFadeMs);
        }
        cleanGroup(g.gameSkill_dis);
        g.gameSkill_dis.reset();
        g.BackTween = false;
        setGuiMode("paused");
    });
}

void l_skillUI::nextLevelTap() {
    if (!nextLevelShown()) return;
    auto& g = globals();
    g.isSkills = false;
    // Captures nothing and reads the globals when it runs, so the delayed call below does not
    // depend on this module still being loaded.
    const auto lead = [] {
        // Without a level to go to, leaving the stage cleaned would strand the player.
        if (!globals().nextLevel || globals().nextLevel->empty()) {
            engine::log("skill screen: no next level to start");
            return;
        }
        // The listeners and the old stage go before the next level is started, so the cleaning
        // cannot touch what the new level builds.
        require<LG>()->dumpAllEventListObjects();
        if (auto level = screenServices().level.get()) level->cleanStage();
        require<l_gameMain>()->CoreScreens("nextlevel", *globals().nextLevel);
    };
    auto* f = skillScreen();
    // A visible check mark means buys are waiting; they are written to the record before the next
    // level starts.
    if (f->CHECK && f->CHECK->isVisible) {
        confirm();
        fadeTo(f->RESET_DIS, 0, kResetFadeMs);
        afterMs(kNextLevelDelayMs, lead);
    } else {
        lead();
    }
}

void l_skillUI::openInfo(const std::string& id, const engine::ObjRef<>& control) {
    auto* f = skillScreen();
    if (!f) return;
    // Pops the picture linked to the tapped control; a control without a ControlImage skips the
    // effect and still opens its pop-up.
    if (const auto* c = control ? control->findData<ControlImage>() : nullptr) popImage(c->image);
    const std::string mode = f->mode;
    auto info = require<l_infoUI>();
    if (id == "infopower") info->infoPower(mode);
    else if (id == "infospeed") info->infoSpeed(mode);
    else if (id == "infotime") info->infoTime(mode);
    else if (id == "infobomb") info->infoBombs(mode);
}

} // namespace game
