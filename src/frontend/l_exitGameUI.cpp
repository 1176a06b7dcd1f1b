/*
 * Opens the quit pop-up and acts on its two buttons. createUI builds the panel, keeps both buttons
 * in its ExitPopupFields and stores the finished group in gameExit. Taps come back through the
 * shared listener to onbutton, which either asks for the exit or removes the group and empties
 * gameExit.
 */
#include "frontend/l_exitGameUI.h"

#include "engine/display/Display.h"
#include "engine/native/Native.h"
#include "engine/system/System.h"
#include "frontend/PopupPanel.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/ScreenServices.h"
#include "shell/cleangroup.h"

namespace game {
namespace {

constexpr double kButtonSize = 54;
constexpr int kTitleLine = 38;

// Quitting is the platform's to allow: the simulators and the devices with a
// back key (Android, the desktop) do; elsewhere the tick does nothing.
bool quitAllowed() { return engine::system::environment() == "simulator" || engine::system::hardwareKeys(); }

ObjRef<Group> addButton(const std::shared_ptr<ImageSheetEntry>& sheet, const ObjRef<Group>& parent, const char* id,
                        const char* icon, const engine::Color& tint, double x, double iconTurn) {
    auto onTap = engine::makeListener([](engine::Event& e) {
        require<l_exitGameUI>()->onbutton(e);
        return true;
    });
    return addPopupButton(sheet, parent,
                          {id, "btn_config_base", icon, "btn_config_base_highlit", tint, x, kButtonSize, iconTurn},
                          onTap);
}

} // namespace

void l_exitGameUI::createUI() {
    auto& g = globals();
    auto group = newPopupPanel(kTitleLine);
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    // The cross is the plus icon turned by 45 degrees. The two buttons sit 44 either side of
    // kPopupX.
    auto cancel = addButton(sheet, group, "cancel", "btn_plus", {255, 0, 0, 255}, kPopupX - 44, 45);
    auto check = addButton(sheet, group, "check", "check", {0, 255, 0, 255}, kPopupX + 44, 0);
    auto& controls = group->data<ExitPopupFields>();
    controls.menuButton = cancel;
    controls.replayButton = check;
    group->toFront();
    g.gameExit = group;
}

void l_exitGameUI::onbutton(const engine::Event& tap) {
    auto& g = globals();
    const std::string id = tapId(tap);
    if (id == "check") {
        if (!quitAllowed()) return;
        // The editor first asks whether unsaved changes may go.
        auto& editor = screenServices().editorHooks;
        // The exit is handed over as a callback. When holdQuit returns true the quit is left to
        // the editor, and the direct request below must not run as well.
        if (editor.isLoaded() && editor.get()->holdQuit([] { engine::native::requestExit(); })) return;
        engine::native::requestExit();
    } else if (id == "cancel" && g.gameExit) {
        // The back button returns to what lies under the pop-up: the game when gameUI_dis exists,
        // otherwise the main menu.
        g.BackButton = g.gameUI_dis ? "game_a" : "main";
        cleanGroup(g.gameExit);
        // Clearing the handle marks the pop-up as closed, so a second "cancel" fails the test
        // above and does nothing.
        g.gameExit.reset();
    }
}

} // namespace game
