/*
 * Supplies the pieces that front-end screens share: a dark full-height side panel, a back button
 * in the lower right corner and the fade that brings the main menu back. The first two draw into
 * the caller's group and return what they made, even when an image sheet is missing. The fade
 * works on the menu group in the globals and does nothing without one.
 */
#include "frontend/ScreenChrome.h"

#include "engine/display/Display.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "shell/Game.h"
#include "shell/LG.h"

namespace game {
namespace {
namespace d = engine::display;
namespace sys = engine::system;
constexpr double kBorderW = 12, kBackInset = 35;
} // namespace

ObjRef<> addDarkPanel(const ObjRef<Group>& parent) {
    const double top = sys::screenOriginY(), h = sys::viewableHeight();
    auto panel = d::newRect(kPanelLeft, top, kPanelWidth, h, parent);
    panel->setFillColor(20, 12, 36);
    panel->alpha = 0.95;
    if (auto sheet = require<LG>()->getImageSheet("is_lm_level_ui")) {
        // One border for each vertical edge of the panel. Images are placed by their centre, so
        // each 12 wide strip lies half inside the panel and half outside.
        for (double x : {kPanelLeft, kPanelLeft + kPanelWidth}) {
            auto border = d::newImageRect(sheet->obj, sheet->frame("bdr_vert"), kBorderW, h, parent);
            border->x = x;
            border->y = top + h / 2;
        }
    }
    return panel;
}

ObjRef<Group> addBackButton(const ObjRef<Group>& parent, const char* id, double size,
                            const engine::ListenerHandle& onTap) {
    auto button = d::newGroup(parent);
    button->id = id;
    // Measured from the visible screen's edges, so the button's centre stays 35 from the right on
    // any aspect ratio; yOffSet then shifts it vertically.
    button->x = sys::screenOriginX() + sys::viewableWidth() - kBackInset;
    button->y = sys::screenOriginY() + sys::viewableHeight() - kBackInset + globals().yOffSet;
    auto level = require<LG>()->getImageSheet("is_lm_level_ui");
    auto front = require<LG>()->getImageSheet("is_lm_front_end_ui");
    if (level) {
        d::newImageRect(level->obj, level->frame("btn-back-base"), size, size, button);
        d::newImageRect(level->obj, level->frame("btn_config_arrow"), 24, 28, button);
    }
    if (front) {
        auto glow = d::newImageRect(front->obj, front->frame("btn_config_base_sqr_highlit"), size, size, button);
        glow->alpha = 0.35;
    }
    button->addEventListener("tap", onTap);
    require<LG>()->addEventListObject(button, "tap", engine::Listener{onTap, {}});
    return button;
}

void fadeInMenu(double ms) {
    auto& menu = globals().mainMenu_dis;
    if (!menu) return;
    // Alpha goes to 0 before the group is made visible, so the menu does not flash at full
    // strength before the fade.
    menu->alpha = 0;
    menu->isVisible = true;
    engine::TransitionParams p;
    p.alpha = 1;
    p.time = ms;
    engine::transition::to(menu, p);
}

} // namespace game
