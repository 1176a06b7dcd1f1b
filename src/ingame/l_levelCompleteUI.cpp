/*
 * Takes a won level from its freshly built panel to the last star. The calls must come in order:
 * createUI fills panel_, tallyPoints writes its texts and computes result_, and tallyScore then
 * only reveals what has already been rated and saved. The reveal is a chain in which each step
 * starts its animations and books the next step through later, so the order and the timing live in
 * the steps themselves. They share panel_, result_, the running sums and run_, the number by which
 * a callback finds out that its tally has been stopped.
 */
#include "ingame/l_levelCompleteUI.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "ingame/WinReadings.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"
#include "shell/l_saveDataExit.h"
#include "shell/sound.h"

namespace game {
namespace {

using ingame::Row;

void say(const char* soundName) {
    require<sound>()->playSound({.soundName = soundName, .volume = globals().sVol.gameEvent});
}

void show(const engine::ObjRef<>& o, bool on = true) {
    if (o) o->isVisible = on;
}

std::string plus(double n) { return "+" + engine::numToText(n); }

// Records in g_saveData are counted from 1, so [1] is the first one; with no save loaded the
// answer is 0.
double savedNumber(SaveField GlobalSaveRecord::*field) {
    const auto& saves = globals().g_saveData;
    return saves.empty() ? 0 : (saves[1].*field).num();
}

} // namespace

// ---- the panel and the rating ----

engine::ObjRef<engine::Group> l_levelCompleteUI::createUI() {
    Globals& g = globals();
    // Comes before the new panel is stored: a step left over from an earlier tally would otherwise
    // find panel_ and gameWin_dis in agreement again and act on the new panel.
    cancelTally();
    if (g.gameWin_dis) cleanGroup(g.gameWin_dis);
    const double H = engine::Engine::current().viewport().viewableHeight();
    auto group = engine::display::newGroup();
    g.gameWin_dis = group;
    ingame::FrameArt art("is_lm_level_ui");
    panel_ = ingame::buildCompletePanel(group, art, savedNumber(&GlobalSaveRecord::skill_points));
    // Kept in the group's own data, so code that has only gameWin_dis can reach the button.
    group->data<LevelCompleteFields>().nextLevelBut = panel_.nextLevelBut;
    group->y = -H;
    group->toFront();
    group->isVisible = true;
    return group;
}

// Reads the inputs, makes sure there is a record to raise, rates, writes the texts, reports, and
// saves last, so that the file holds what the rating changed.
void l_levelCompleteUI::tallyPoints() {
    Globals& g = globals();
    std::string episode;
    int level = 0;
    if (auto& lvl = screenServices().level) {
        episode = lvl.get()->getEP();
        level = lvl.get()->getLV();
    } else {
        engine::log("result: no level runtime to name the level");
    }
    ingame::setText(panel_.levelInfo, episode + "-" + engine::numToText(level));
    const ingame::WinInputs in = ingame::readWinInputs(episode, level);
    if (ScoreBoardFields* board = ingame::scoreBoard(); board && board->score_board) {
        auto& text = *board->score_board;
        // Place and scale are noted in the board's fields before the text is hidden.
        board->orgX = text.x;
        board->orgY = text.y;
        board->orgXS = text.xScale;
        board->orgYS = text.yScale;
        text.toFront();
        text.isVisible = false;
    }
    if (g.g_saveData.empty()) {
        engine::log("result: no global save record; a blank one stands in");
        // The pushed record becomes number 1, which the rating below reads and would not find in
        // an empty list.
        g.g_saveData.push_back(GlobalSaveRecord::fresh());
    }
    ingame::WinOutcome outcome = ingame::rateWin(in, g.g_saveData[1], g.ep_);
    result_ = outcome.result;
    gems_ = in.gems;
    freezeValue_ = in.timeFreezeValue;
    // Starts at the play's own score; timeRow and gemRow add their points as their rows appear.
    runningScore_ = result_.score;
    gemValue_ = 0;
    ingame::setText(panel_.obj_score, runningScore_);
    ingame::setText(panel_.title, stringLine(30 + result_.stars));
    ingame::setText(panel_.num_highscore, result_.previousBest);
    sendReports(outcome.reports);
    require<l_saveDataExit>()->saveAllData();
}

// Without a leaderboard the reports are dropped and the win goes on. A report that is not an
// achievement counts as a high score for its episode.
void l_levelCompleteUI::sendReports(const std::vector<ingame::ResultReport>& reports) {
    auto& slot = screenServices().leaderboard;
    if (!slot) return;
    for (const ingame::ResultReport& r : reports) {
        if (r.kind == ingame::ResultReport::Kind::Achievement) slot.get()->unlockAchie(r.name, r.value);
        else slot.get()->updateHighScore(r.episode, r.value);
    }
}

// Stops the tally before letting go of the handles. With panel_ empty, panelIsOurs stays false
// until the next createUI.
void l_levelCompleteUI::nilLC() {
    cancelTally();
    panel_ = {};
    result_ = {};
    gems_.clear();
    freezeValue_.reset();
    runningScore_ = gemValue_ = 0;
}

void l_levelCompleteUI::onUnload() { cancelTally(); }

// ---- the tally's own timers ----

bool l_levelCompleteUI::panelIsOurs() const {
    // Compares identity, not mere presence: a different group in gameWin_dis counts as gone just
    // as a missing one does.
    const auto& shown = globals().gameWin_dis;
    return shown && panel_.group && shown.get() == panel_.group.get();
}

// The callback keeps no pointer to the module but looks it up when due, so after an unload it
// finds nothing and the chain ends. The run number is taken now: a timer booked in run 4 does
// nothing once cancelTally has made it 5.
void l_levelCompleteUI::later(double ms, std::function<void(l_levelCompleteUI&)> act) {
    const long run = run_;
    timers_.push_back(tnt()->newTimer(ms, [run, act = std::move(act)](TimerEvent&) {
        auto self = Game::current().modules.loaded<l_levelCompleteUI>();
        if (self && self->run_ == run && self->panelIsOurs()) act(*self);
    }));
}

// Lets a step name its successor directly; it passes through the other overload, so the same
// checks apply.
void l_levelCompleteUI::later(double ms, Step step) {
    later(ms, [step](l_levelCompleteUI& self) { (self.*step)(); });
}

// With isFrom the params are the starting values and the target's present ones the end. The handle
// is kept so that cancelTally can stop it.
void l_levelCompleteUI::animate(const engine::ObjRef<>& target, engine::TransitionParams params, bool isFrom) {
    if (target) transitions_.push_back(tnt()->newTransition(target, std::move(params), {}, isFrom));
}

// The new run number makes callbacks booked earlier stale even if one should still fire, so a stop
// does not rest on the cancels alone.
void l_levelCompleteUI::cancelTally() {
    ++run_;
    for (TimerHandle& t : timers_) t.cancel();
    for (TransitionHandle& t : transitions_) t.cancel();
    timers_.clear();
    transitions_.clear();
}

void l_levelCompleteUI::endUI() {
    cancelTally();
    globals().BackTween = false;
}

// Starts the target larger by a fixed amount and lets it settle at its present scale: by 0.2, a
// scale of 1 runs from 1.2 back to 1.
void l_levelCompleteUI::pop(const engine::ObjRef<>& target, double by, double ms) {
    if (!target) return;
    animate(target, {.xScale = target->xScale + by, .yScale = target->yScale + by, .time = ms}, true);
}

// The image jumps to full size and opacity, then sinks back within 400 ms to the scale and alpha
// it had.
void l_levelCompleteUI::flash(const engine::ObjRef<>& flashImage, const engine::ObjRef<>& label) {
    animate(flashImage, {.xScale = 1.0, .yScale = 1.0, .alpha = 1.0, .time = 400}, true);
    pop(label, 0.03, 400);
}

void l_levelCompleteUI::tallyScore() {
    if (!panelIsOurs()) {
        engine::log("tally: the panel is gone; nothing to reveal");
        return;
    }
    // A second call restarts the reveal instead of running two chains. From here flyGems falls at
    // 250 ms, scoreRow at 750, timeRow at 1150, star1 at 1450, gemRow at 1700, star2 at 2000,
    // skillRow at 2250, star3 at 2550, flourish at 3050 and endUI at 3300.
    cancelTally();
    later(250, &l_levelCompleteUI::flyGems);
}

void l_levelCompleteUI::spawnStar(int n) {
    const auto& shown = globals().gameWin_dis;
    // The range check also protects the index n - 1 used below and in the flare's callback.
    if (n < 1 || n > 3 || !shown || shown->tween || !panelIsOurs()) return;
    ingame::StarPlace& star = panel_.stars[n - 1];
    if (!star.gold) return;
    star.gold->xScale = star.gold->yScale = star.orgScale * 0.01;
    star.gold->alpha = 1;
    star.gold->toFront();
    animate(star.gold, {.xScale = star.orgScale, .yScale = star.orgScale, .time = n == 1 ? 500.0 : 350.0});
    const char* names[] = {"star_1", "star_2", "star_3"};
    say(names[n - 1]);
    // Due before the star has finished growing (500 ms for the first, 350 for the others), so the
    // flare lights up during the growth.
    later(250, [n](l_levelCompleteUI& self) { self.animate(self.panel_.stars[n - 1].flare, {.alpha = 0.5, .time = 250}); });
}

// ---- the steps, each started by the one before ----

void l_levelCompleteUI::flyGems() {
    const auto slots = ingame::gemSlotsInUse();
    const double yOff = globals().yOffSet;
    // Brought forward from last to first, so the first slot of the list ends on top of the pile.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) (*it)->toFront();
    for (const auto& slot : slots) {
        animate(slot, {.x = panel_.GemRec->x - 23, .y = panel_.GemRec->y - 34 + yOff, .xScale = slot->xScale * 2,
                       .yScale = slot->yScale * 2, .time = 340});
    }
    // 250 ms after they land only the first slot stays, standing for them all.
    if (!slots.empty()) {
        // Runs beside the chain: it fires 590 ms after this step, when scoreRow has already begun,
        // and reads the slots afresh.
        later(340 + 250, [](l_levelCompleteUI&) {
            for (const auto& slot : ingame::gemSlotsInUse())
                if (const GemSlotFields* f = ingame::gemSlot(slot); f && f->myIndex != 1) slot->isVisible = false;
        });
    }
    later(250, &l_levelCompleteUI::holdScoreRow);
}

// The score board's empty 250 ms transition of the original, as a timer: a
// transition whose target is gone never completes and would end the tally.
void l_levelCompleteUI::holdScoreRow() { later(250, &l_levelCompleteUI::scoreRow); }

void l_levelCompleteUI::scoreRow() {
    flash(panel_.scoreFlash, panel_.scoreLabel);
    later(400, &l_levelCompleteUI::timeRow);
}

void l_levelCompleteUI::timeRow() {
    const ingame::TallyRow& row = panel_.rows[Row::TimeRow];
    flash(row.flash, row.label);
    // A bonus below 1 adds nothing; the board's SEXCAPE, if there is one, then gives way to the
    // panel's spiritExcape.
    if (result_.timeBonus >= 1) {
        ingame::setText(row.value, result_.timeBonus);
        runningScore_ += result_.timeBonus;
        ingame::setText(panel_.obj_score, runningScore_);
    } else if (ScoreBoardFields* board = ingame::scoreBoard(); board && board->SEXCAPE) {
        board->SEXCAPE->isVisible = false;
        show(panel_.spiritExcape);
    }
    later(300, &l_levelCompleteUI::star1);
}

void l_levelCompleteUI::star1() {
    spawnStar(1);
    later(250, &l_levelCompleteUI::gemRow);
}

void l_levelCompleteUI::gemRow() {
    const ingame::TallyRow& row = panel_.rows[Row::GemRow];
    const ingame::TallyRow& freezes = panel_.rows[Row::FreezeRow];
    flash(row.flash, row.label);
    const auto slots = ingame::gemSlotsInUse();
    // Adds up the gems the rating read, not the slots on screen now. A gem without a value is
    // passed over; one worth 100 with a count of 3 adds 300 to both sums.
    for (const ingame::GemTally& gem : gems_) {
        if (!gem.value) continue;
        const double points = *gem.value * gem.count;
        runningScore_ += points;
        gemValue_ += points;
        ingame::setText(panel_.obj_score, runningScore_);
        ingame::setText(row.value, gemValue_);
        ingame::setText(freezes.value, plus(freezeValue_.value_or(0)));
    }
    const auto* hud = fieldsOf<LevelHudFields>(globals().gameUI_dis);
    for (const auto& slot : slots) {
        if (hud) ingame::setText(hud->FT_TEXT, savedNumber(&GlobalSaveRecord::skill_totemtime));
        pop(slot, 0.2, 300);
    }
    // With no slot in use, dashes replace whatever the loop above wrote.
    if (slots.empty()) {
        ingame::setText(row.value, " - ");
        ingame::setText(freezes.value, " - ");
    }
    later(300, &l_levelCompleteUI::star2);
}

void l_levelCompleteUI::star2() {
    // The flag lets a result draw this star once; the chain goes on whether or not it is drawn.
    if (result_.stars >= 2 && !result_.secondStarShown) {
        result_.secondStarShown = true;
        spawnStar(2);
    }
    later(250, &l_levelCompleteUI::skillRow);
}

void l_levelCompleteUI::skillRow() {
    const ingame::TallyRow& row = panel_.rows[Row::SkillRow];
    flash(row.flash, row.label);
    // The rating has already raised the record, so a new best reads back equal to the total and
    // needs the "or equal". With a total of 5200, a stored 5200 shows as the new best and a stored
    // 6000 leaves the old figure standing.
    if (storedBest() <= result_.total) {
        if (panel_.newBest) panel_.newBest->alpha = 1;
        if (panel_.bestLabel) panel_.bestLabel->alpha = 0;
        ingame::setText(panel_.num_highscore, result_.total);
    }
    if (result_.skillPointsEarned >= 1) {
        ingame::setText(row.value, plus(result_.skillPointsEarned));
        ingame::setText(panel_.skillPointsBox, savedNumber(&GlobalSaveRecord::skill_points));
    } else {
        ingame::setText(row.value, " - ");
    }
    later(300, &l_levelCompleteUI::star3);
}

void l_levelCompleteUI::star3() {
    if (result_.stars == 3 && !result_.thirdStarShown) {
        // flourish reads this flag to decide whether the three stars get their finale.
        result_.thirdStarShown = true;
        spawnStar(3);
    }
    later(500, &l_levelCompleteUI::flourish);
}

void l_levelCompleteUI::flourish() {
    if (result_.thirdStarShown) {
        for (const ingame::StarPlace& star : panel_.stars) pop(star.gold, 0.3, 250);
        animate(panel_.centreFlash, {.xScale = 4.0, .yScale = 4.0, .alpha = 1.0, .time = 500}, true);
        say("highScore");
    }
    // Cut 250 ms into the centre flash's 500, which therefore stays half-way.
    later(250, &l_levelCompleteUI::endUI);
}

// Levels count from 1. Without a record for the level, the greater of the earlier best and the
// total is used, so the total still shows as best unless the earlier one was higher.
double l_levelCompleteUI::storedBest() const {
    auto* list = globals().ep_.find(result_.episode);
    if (list && result_.level >= 1 && result_.level <= static_cast<int>(list->size()))
        return (*list)[result_.level].bestHighScore.num();
    return std::max(result_.previousBest, result_.total);
}

} // namespace game
