/*
 * Runs the pause panel's items and backing, and brings the score board and a paused level back.
 * Showing and hiding items share one list of timers on the HUD group, so starting either run
 * cancels what is left of the other. A resize raises a moving mark that panelMoving reads; the end
 * of its transition lowers it, and so does avatarExit.
 */
#include "level/GearMenu.h"

#include <vector>

#include "engine/physics/World.h"
#include "engine/timer/Transition.h"
#include "level/LevelMarks.h"
#include "level/level.h"
#include "shell/Game.h"
#include "shell/music.h"

namespace game::level {
namespace {

constexpr double kPanelOpenWidth = 293, kPanelClosedWidth = 20, kPanelShift = 140;

// The pending item steps, on the HUD group.
struct GearItemSteps : engine::Component {
    std::vector<engine::TimerHandle> steps;
};

// Cancels the steps still pending and hands back the emptied list, or null without a HUD group.
GearItemSteps* freshSteps() {
    auto ui = globals().gameUI_dis;
    if (!ui) return nullptr;
    GearItemSteps& s = ui->data<GearItemSteps>();
    for (auto& t : s.steps) engine::timer::cancel(t);
    s.steps.clear();
    return &s;
}

void stepItems(level& l, bool show, double every) {
    GearItemSteps* s = freshSteps();
    LevelHudFields* hud = hudFields();
    if (!s || !hud) return;
    for (int k = 0; k < 5; ++k) {
        // Hiding walks backwards: k = 0 takes index 4 at 30 ms, k = 4 takes index 0 at 150 ms. An
        // empty slot is skipped but still uses up its delay, so the other items keep their times.
        const int i = show ? k : 4 - k;
        auto item = hud->GEAROBJECTS[i];
        if (!item) continue;
        s->steps.push_back(plainAfter(l, every * (k + 1), [item, show](level&) {
            if (item) item->isVisible = show;
        }));
    }
}

} // namespace

void showGearItems(level& l) { stepItems(l, true, 60); }
void hideGearItems(level& l) { stepItems(l, false, 30); }

void resizePanel(bool open, double ms, std::function<void()> done) {
    LevelHudFields* hud = hudFields();
    if (!hud || !hud->myRec) return;
    auto rec = hud->myRec;
    rec->data<GearPanelMarks>().moving = true;
    engine::TransitionParams p;
    p.width = open ? kPanelOpenWidth : kPanelClosedWidth;
    // The target counts from where the backing stands now: from x 100 an open ends at 240 and a
    // close from there returns to 100. Opens and closes must therefore alternate, each starting
    // after the last has ended, or the panel drifts.
    p.x = rec->x + (open ? kPanelShift : -kPanelShift);
    p.time = ms;
    p.onComplete = [rec, done = std::move(done)](engine::DisplayObject&) {
        rec->data<GearPanelMarks>().moving = false;
        if (done) done();
    };
    engine::transition::to(rec, p);
}

bool panelMoving() {
    LevelHudFields* hud = hudFields();
    // findData makes nothing, so a backing that was never resized has no marks and counts as
    // still.
    const GearPanelMarks* m = hud && hud->myRec ? hud->myRec->findData<GearPanelMarks>() : nullptr;
    return m && m->moving;
}

// A hide right after (the next-level button's) only meets an alpha fade later,
// so the board stays hidden.
void restoreScoreBoard(level& l) {
    auto ui = globals().gameUI_dis;
    ScoreBoardFields* sb = ui ? ui->findData<ScoreBoardFields>() : nullptr;
    if (!sb || !sb->score_board) return;
    auto board = sb->score_board;
    board->alpha = 0;
    board->x = sb->orgX;
    board->y = sb->orgY;
    board->xScale = sb->orgXS;
    board->yScale = sb->orgYS;
    plainAfter(l, 2000, [board](level&) {
        // The board can be removed during the two seconds, so it is tested again before the fade.
        if (!board) return;
        engine::TransitionParams p;
        p.alpha = 1;
        p.time = 300;
        engine::transition::to(board, p);
    });
}

void avatarExit(level& l) {
    Globals& g = globals();
    if (g.gameUI_dis) g.gameUI_dis->isVisible = true;
    if (LevelHudFields* hud = hudFields(); hud && hud->screen_overlay) {
        hud->screen_overlay->x = -2000;
        engine::TransitionParams p;
        p.alpha = 0;
        p.time = 150;
        engine::transition::to(hud->screen_overlay, p);
    }
    if (auto pe = screenServices().pluseEvents.get()) pe->slashLineMode(true);
    tnt()->resumeAllTimers();
    tnt()->resumeAllTransitions();
    l.setRuleCheck(true);
    l.state().levelPaused = false;
    engine::physics::start();
    g.switches.gamePhysics = true;
    resumeAll();
    // Lowers the mark directly instead of waiting for a resize to complete, so panelMoving answers
    // false until the next resize.
    if (LevelHudFields* hud = hudFields(); hud && hud->myRec) hud->myRec->data<GearPanelMarks>().moving = false;
}

} // namespace game::level
