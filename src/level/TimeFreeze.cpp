/*
 * Stops the level so the player can draw paths, and undoes that stop in two ways. timeFreeze takes
 * one from the stock, sets isTimeFreeze on the root, pauses the level and swaps the HUD for an
 * exit button. timeFreezeExit and endFreezeByPaths both act only while that flag is set and both
 * finish in afterFreeze, which clears it along with GUI_MODE.
 */
#include "level/TimeFreeze.h"

#include "engine/display/Display.h"
#include "level/HudSteps.h"
#include "level/LevelMarks.h"
#include "level/level.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/Trace.h"
#include "shell/cleangroup.h"

namespace game::level {
namespace {

// An empty count and a count of 0 both mean that no spirit is waiting.
bool spiritsWaiting(level& l) {
    const auto n = l.state().getPathingSpirits();
    return n && *n > 0;
}

// The exit over the HUD's replay button: a blue base that takes the taps,
// a mirrored next arrow pointing back, and the highlight on top.
void buildExit(LevelHudFields& hud) {
    auto group = engine::display::newGroup();
    hud.TFExitDis = group;
    const double x = hud.REPLAY ? hud.REPLAY->x : 455, y = hud.REPLAY ? hud.REPLAY->y : 295;
    auto base = uiImage("btn_blue_bk", 42, 42, x, y, group);
    // uiImage places by the centre and newRect by the top left corner, hence the 21: around (455,
    // 295) the rectangle starts at (434, 274).
    if (!base) base = engine::display::newRect(x - 21, y - 21, 42, 42, group);
    base->id = "TFExit";
    auto onTap = engine::makeListener([](engine::Event& e) {
        // Looks the level up at the time of the tap, so a tap after the level is gone does
        // nothing.
        if (auto l = current()) l->LevelGUItap(e);
        return true;
    });
    base->addEventListener("tap", onTap);
    require<LG>()->addEventListObject(base, "tap", engine::Listener{onTap, {}});
    hud.FREEZEBACK = base;
    if (auto arrow = uiImage("btn_next", 24, 24, x - 2, y, group)) arrow->xScale = -1;
    uiImage("btn_config_base_sqr_highlit", 42, 42, x, y, group);
}

// Every end of a freeze: GUI_MODE nil, the button back only while it may freeze again.
void afterFreeze(level& l) {
    if (LevelRootFields* root = rootFields()) root->isTimeFreeze = false;
    if (LevelDisplayFields* d = displayFields()) d->GUI_MODE.reset();
    if (LevelHudFields* hud = hudFields(); hud && hud->timefreeze_dis)
        hud->timefreeze_dis->isVisible = l.state().canTimeFreeze() && spiritsWaiting(l);
}

} // namespace

// The stock is checked here too: the button's visibility alone must not let
// it go below 0.
void timeFreeze(level& l) {
    LevelHudFields* hud = hudFields();
    LevelRootFields* root = rootFields();
    if (!hud || !root) return trace("level", "timefreeze: no HUD");
    if (!spiritsWaiting(l) || !l.state().canTimeFreeze()) {
        // A refused tap also hides the button, which should not have been showing.
        if (hud->timefreeze_dis) hud->timefreeze_dis->isVisible = false;
        return;
    }
    tnt()->pauseAllTransitions();
    GlobalSaveRecord& s = settings();
    s.skill_totemtime = s.skill_totemtime.num() - 1;
    setCount(hud->FT_TEXT, s.skill_totemtime.num());
    for (const auto& border : hud->BORDER)
        if (border) border->isVisible = true;
    root->isTimeFreeze = true;
    // Hides the whole HUD; the exit stays visible because buildExit puts it in a group of its own.
    if (auto ui = globals().gameUI_dis) ui->alpha = 0;
    l.levelPause(true);
    buildExit(*hud);
    if (LevelDisplayFields* d = displayFields()) d->GUI_MODE = "ftime";
}

void timeFreezeExit(level& l) {
    LevelRootFields* root = rootFields();
    // A second exit tap ends here, so the level isn't resumed twice.
    if (!root || !root->isTimeFreeze) return trace("level", "TFExit: no freeze");
    l.levelResume();
    root->isTimeFreeze = false;
    plainAfter(l, 100, [](level&) { fade(globals().gameUI_dis, 1, 150); });
    LevelHudFields* hud = hudFields();
    if (hud && hud->TFExitDis) {
        cleanGroup(hud->TFExitDis);
        hud->TFExitDis.reset();
    }
    if (hud) {
        // The handle points at the exit's base, which went with its group above.
        hud->FREEZEBACK.reset();
        constexpr engine::GradientDirection dirs[] = {engine::GradientDirection::Down, engine::GradientDirection::Up,
                                                      engine::GradientDirection::Left,
                                                      engine::GradientDirection::Right};
        for (int i = 0; i < 4; ++i) {
            if (!hud->BORDER[i]) continue;
            hud->BORDER[i]->isVisible = false;
            // Repaints each strip from opaque blue to clear, with dirs in the same order as
            // BORDER.
            hud->BORDER[i]->setFillGradient({0, 0, 255, 255}, {0, 0, 0, 0}, dirs[i]);
        }
    }
    afterFreeze(l);
}

void endFreezeByPaths(level& l) {
    LevelRootFields* root = rootFields();
    if (!root || !root->isTimeFreeze || spiritsWaiting(l)) return;
    // The level may have been resumed already, so the pause is tested first.
    if (l.isLevelPaused()) l.levelResume();
    afterFreeze(l);
    if (LevelHudFields* hud = hudFields(); hud && hud->timefreeze_dis) hud->timefreeze_dis->isVisible = false;
}

} // namespace game::level
