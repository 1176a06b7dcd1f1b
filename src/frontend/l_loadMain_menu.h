#pragma once
// The main menu: play, skills, the settings gear with its slide-out (sound,
// music, information), the rate-the-game heart, the social-page and
// game-network buttons, the front end's shared back button and, in a tester
// build, the developer panel. loadMenuONE draws it (MainMenuBuild, DevPanel);
// onConfig is the one tap router of all its controls (MainMenuRouter).
// Unloaded at every teardown, so its state starts fresh with each build.
#include <memory>

#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"
#include "frontend/MainMenuParts.h"
#include "shell/ScreenServices.h"

namespace game {

class l_loadMain_menu : public engine::Module, public MainMenu {
public:
    static constexpr const char* kName = "l_loadMain_menu";

    // Builds the menu into mainMenu_dis (the backdrop and the back button
    // into coreMenu_dis) and returns mainMenu_dis.
    engine::ObjRef<engine::Group> loadMenuONE() override;
    // The router: the click, the guards, then the control's action next frame.
    void onConfig(engine::Event& event) override;

    MenuState& state() { return state_; }

private:
    MenuState state_;
};

} // namespace game
