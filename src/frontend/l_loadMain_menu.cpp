/*
 * Draws the main menu and routes the taps of its controls. addMenuTap gives a control its id and
 * sends its tap to onConfig, which runs the action a moment later on the state that loadMenuONE
 * filled.
 */
#include "frontend/l_loadMain_menu.h"

#include "engine/system/System.h"
#include "frontend/FrontEndTaps.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"

namespace game {

engine::ObjRef<engine::Group> l_loadMain_menu::loadMenuONE() {
    // Emptied first, so handles from an earlier build don't linger in the new menu.
    state_ = {};
    buildMainMenu(state_);
    return globals().mainMenu_dis;
}

void l_loadMain_menu::onConfig(engine::Event& event) {
    Globals& g = globals();
    playClick();
    if (g.gameExit) return;
    if (!takeFocus()) return;
    // Cancelled, the handle stays: a later suspension still pays the reward.
    if (g.rTimer) g.rTimer->cancel();
    const std::string id = tapId(event);
    // The action runs after this event is over, so the id, target and time are copied into the
    // callback.
    const engine::ObjRef<> target = event.target;
    const double tapTime = engine::system::getTimer();
    after(2, [id, target, tapTime] {
        // The menu may have been unloaded during the delay, so it is looked up again rather than
        // captured.
        auto menu = Game::current().modules.loaded<l_loadMain_menu>();
        if (!menu) return;
        if (!devAction(id, target)) menuAction(menu->state(), id, target, tapTime);
    });
}

void addMenuTap(const engine::ObjRef<>& control, const std::string& id) {
    if (!control) return;
    control->id = id;
    addTap(control, [](engine::Event& e) { require<l_loadMain_menu>()->onConfig(e); });
}

} // namespace game
