/*
 * Builds the tutorial overlays, turns their pages and closes them. Each create method calls begin,
 * which installs a new overlay group and resets the page state, then adds frames and texts, and
 * ends in finishPager or finishOnePage, which add the controls. begin has to come first, because
 * pages and controls attach to the group it puts in globals. Taps on the controls come back
 * through tapListener to onTap, which turns a page with showPage or ends the overlay with
 * closeOverlay. The page list, the control handles and n_/p_ are shared by all these steps.
 */
#include "ingame/l_tutorial.h"

#include "engine/Engine.h"
#include "engine/display/Display.h"
#include "ingame/ScreenArt.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"

namespace game {
namespace {

namespace d = engine::display;

// A page shares the panel's centre, which leaves 60 points of panel at either side ((400 - 280) /
// 2) and 19 above and below ((234 - 196) / 2). The drag overlay sits 10 points higher, and its
// second text goes below at y 275.
constexpr double kPanelX = 238, kPanelY = 160, kDragPanelY = 150, kPanelW = 400, kPanelH = 234;
constexpr double kPageW = 280, kPageH = 196;
const engine::Color kOrange{255, 150, 30, 255}, kRed{255, 0, 0, 255};

std::shared_ptr<ImageSheetEntry> tutorialSheet() {
    // Always the base art, whatever the screen.
    return require<LG>()->getImageSheet("is_lm_tutorial", false, true);
}

std::shared_ptr<ImageSheetEntry> uiSheet() { return require<LG>()->getImageSheet("is_lm_level_ui"); }

// The module is looked up on each tap, so the controls hold no pointer to it.
bool tapListener(engine::Event& e) { return require<l_tutorial>()->onTap(e); }

void setTutorialMode() {
    if (auto* f = fieldsOf<LevelDisplayFields>(globals().level_display)) f->GUI_MODE = "turorial";
}

} // namespace

engine::ObjRef<Group> l_tutorial::begin(double panelY) {
    auto& g = globals();
    // An overlay left by an earlier call is cleaned while globals still refer to it; after the
    // assignment below it could no longer be reached from here.
    if (g.tutorial_dis) cleanGroup(g.tutorial_dis);
    const auto& view = engine::Engine::current().viewport();
    auto overlay = newCleanGroup();
    overlay->name = "tutorial_dis";
    g.tutorial_dis = overlay;
    auto dim = d::newRect(view.screenOriginX(), view.screenOriginY(), view.viewableWidth(), view.viewableHeight(),
                          overlay);
    dim->setFillColor(0, 0, 0);
    dim->alpha = 0.8;
    drawFrame(tutorialSheet(), "info_blank", kPanelW, kPanelH, overlay, kPanelX, panelY, &reported_);
    // These handles belong to the previous overlay. Dropping them keeps showPage and onTap off its
    // objects; both test for null, so a one-page overlay can leave the pager handles empty.
    pages_.clear();
    counter_ = forward_ = backward_ = close_ = {};
    n_ = 0;
    p_ = 1;
    return overlay;
}

// Gives the page a group of its own, so that one visibility flag covers all it holds. The order of
// the calls is the page order: the first group pushed is page 1.
engine::ObjRef<Group> l_tutorial::pageFrame(const std::string& frame, double w, double h, double x, double y) {
    auto page = d::newGroup(globals().tutorial_dis);
    drawFrame(tutorialSheet(), frame, w, h, page, x, y, &reported_);
    pages_.push_back(page);
    return page;
}

void l_tutorial::createSlashUI() {
    begin(kPanelY);
    for (const char* frame : {"chain_break_1", "chain_break_2"}) pageFrame(frame, kPageW, kPageH, kPanelX, kPanelY);
    finishPager(2, kPanelY);
}

void l_tutorial::createDragUI() {
    auto overlay = begin(kDragPanelY);
    for (const char* frame : {"spirit_cap_1", "spirit_cap_2", "spirit_cap_3"})
        pageFrame(frame, kPageW, kPageH, kPanelX, kDragPanelY);
    boxText(line(56), 10, 0, 460, 32, overlay);
    boxText(line(57), 10, 275, 460, 24, overlay);
    // Set as the overlay is built, so it holds even if the player has not yet paged through or
    // closed it.
    if (auto* f = fieldsOf<LevelDisplayFields>(globals().level_display)) f->lvl1Played = true;
    finishPager(3, kDragPanelY);
}

void l_tutorial::createGlassUI() {
    begin(kPanelY);
    auto page = pageFrame("glass_block_2", 198, 45, kPanelX, 80);
    // Drawn into the group pageFrame returned, so both pictures make up a single page.
    drawFrame(tutorialSheet(), "glass_block_1", 198, 139, page, kPanelX, 180, &reported_);
    boxText(line(74), 10, 10, 460, 32, globals().tutorial_dis);
    finishOnePage();
}

void l_tutorial::createCannonUI() {
    begin(kPanelY);
    pageFrame("fire_cannon", kPageW, kPageH, kPanelX, kPanelY);
    boxText(line(75), 10, 10, 460, 32, globals().tutorial_dis);
    finishOnePage();
}

namespace {

// A pager arrow: the square base, the orange arrow (mirrored for backward), the highlight.
engine::ObjRef<Group> arrowControl(const char* id, double x, double y, bool mirrored) {
    // One frame serves both directions: a negative xScale flips it for backward. Just the arrow is
    // tinted and flipped, and only if its frame could be drawn; base and highlight stay as they
    // are.
    auto sheet = uiSheet();
    auto c = newControl(globals().tutorial_dis, id, x, y, tapListener);
    drawFrame(sheet, "btn-back-base", 42, 39, c, 0, 0);
    if (auto arrow = drawFrame(sheet, "btn_next", 26, 36, c, 0, 0)) {
        arrow->setFillColor(kOrange);
        if (mirrored) arrow->xScale = -1;
    }
    drawFrame(sheet, "btn_config_base_sqr_highlit", 42, 39, c, 0, 0);
    return c;
}

engine::ObjRef<Group> closeControl(double x, double y) {
    auto sheet = uiSheet();
    auto c = newControl(globals().tutorial_dis, "exit", x, y, tapListener);
    drawFrame(sheet, "btn_config_base", 50, 50, c, 0, 0);
    if (auto cross = drawFrame(sheet, "btn_plus", 38, 38, c, 0, 0)) {
        // An eighth of a turn makes the plus a cross, so no separate picture is needed.
        cross->rotation = 45;
        cross->setFillColor(kRed);
    }
    drawFrame(sheet, "btn_config_base_highlit", 50, 50, c, 0, 0);
    return c;
}

} // namespace

// Expects the pages to be pushed already and their number passed in. The controls follow panelY:
// for 160 the arrows sit at y 140 and the close control at 234, for 150 at 130 and 224.
void l_tutorial::finishPager(int pages, double panelY) {
    auto& g = globals();
    n_ = pages;
    p_ = 1;
    counter_ = boxText("", 380, 54, 40, 26, g.tutorial_dis);
    forward_ = arrowControl("forward", 374, panelY - 20, false);
    backward_ = arrowControl("backward", 45, panelY - 20, true);
    backward_->isVisible = false;
    close_ = closeControl(400, panelY + 74);
    // Close stays hidden until onTap reaches the last page, so the player has to page through once
    // before leaving by it.
    close_->isVisible = false;
    // Needs counter_ and the pages in place, since it writes "1/2" or "1/3" and hides the pages
    // after the first.
    showPage(1);
    setTutorialMode();
    g.tutorial_dis->isVisible = true;
    g.tutorial_dis->alpha = 1;
    g.BackTween = false;
    if (auto level = screenServices().level.get()) level->levelPause(true);
    if (g.gameUI_dis) g.gameUI_dis->isVisible = false;
}

void l_tutorial::finishOnePage() {
    // With no pages to turn, the close control is visible at once. n_ stays 0 from begin, so the
    // arrow branches of onTap cannot apply.
    close_ = closeControl(400, 238);
    // As the pagers do: the back key then toggles the quit pop-up instead of
    // opening the pause slide-out under the overlay.
    setTutorialMode();
}

void l_tutorial::showPage(int page) {
    p_ = page;
    // Pages count from 1 and the vector from 0: page 2 shows pages_[1] and hides the others.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]) pages_[i]->isVisible = static_cast<int>(i) + 1 == page;
    if (auto* t = dynamic_cast<BitmapText*>(counter_.get()))
        t->setText(std::to_string(p_) + "/" + std::to_string(n_));
}

// The range is part of each condition, so a tap past either end changes nothing but is still
// consumed. With three pages, forward from page 2 shows page 3, reveals close and hides forward;
// backward then returns to page 2 and restores forward, while close stays.
bool l_tutorial::onTap(engine::Event& event) {
    const std::string id = tapId(event);
    if (id == "forward" && p_ + 1 <= n_) {
        if (backward_) backward_->isVisible = true;
        showPage(p_ + 1);
        // showPage has already moved p_, so this tests the page now on display.
        if (p_ == n_) {
            if (close_) close_->isVisible = true;
            if (forward_) forward_->isVisible = false;
        }
    } else if (id == "backward" && p_ - 1 >= 1) {
        showPage(p_ - 1);
        if (forward_) forward_->isVisible = true;
        if (p_ == 1 && backward_) backward_->isVisible = false;
    } else if (id == "exit") {
        closeOverlay();
    }
    return true;
}

void l_tutorial::closeOverlay() {
    auto& g = globals();
    auto& s = screenServices();
    if (auto level = s.level.get()) level->tut_resume();
    if (auto pulse = s.pluseEvents.get()) pulse->slashLineMode(true);
    if (g.gameUI_dis) g.gameUI_dis->isVisible = true;
    // With n_ at 0 and p_ at 1 neither arrow condition can hold, so a late pager tap turns
    // nothing.
    pages_.clear();
    counter_ = forward_ = backward_ = close_ = {};
    n_ = 0;
    p_ = 1;
}

} // namespace game
