/*
 * Builds the spirit-bomb pop-up and leaves its answers to the level. Both buttons use the toLevel
 * listener, which passes the event on unchanged, or drops it when no level module is there. The
 * group is stored and the level's GUI_MODE set once the panel is complete.
 */
#include "frontend/l_spiritBombUI.h"

#include "engine/core/Log.h"
#include "frontend/PopupPanel.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/cleangroup.h"

namespace game {
namespace {

constexpr int kTitleLine = 39;
constexpr double kButtonSize = 48, kButtonOffset = 44;

// The tap goes to the level as it came, so the router sees its count.
engine::ListenerHandle toLevel() {
    return engine::makeListener([](engine::Event& e) {
        if (auto level = screenServices().level.get()) level->LevelGUItap(e);
        return true;
    });
}

} // namespace

void l_spiritBombUI::createUI() {
    Globals& g = globals();
    if (!g.level_display) {
        engine::log("Spirit bomb pop-up asked for without a level");
        return;
    }
    // The old group is removed before its handle is overwritten below; otherwise it would stay on
    // screen with nothing pointing to it.
    if (g.gameBombUI_dis) cleanGroup(g.gameBombUI_dis);
    auto group = newPopupPanel(kTitleLine);
    group->name = "gameBombUI_dis";
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    const auto glow = "btn_config_base_sqr_highlit";
    // The plus icon turned by 45 degrees makes the cross. Only this button is kept in the pop-up's
    // fields.
    auto cancel = addPopupButton(
        sheet, group, {"bombexit", "btn-back-base", "btn_plus", glow, {255, 0, 0, 255}, kPopupX - kButtonOffset,
                       kButtonSize, 45},
        toLevel());
    addPopupButton(sheet, group,
                   {"usebomb", "btn-back-base", "check", glow, {0, 255, 0, 255}, kPopupX + kButtonOffset, kButtonSize},
                   toLevel());
    group->data<BombPopupFields>().Button = cancel;
    group->toFront();
    g.gameBombUI_dis = group;
    g.level_display->data<LevelDisplayFields>().GUI_MODE = "spiritBomb";
}

} // namespace game
