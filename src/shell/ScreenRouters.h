#pragma once
// What the hardware keys and the system events reach on screens that the
// level runtime, the in-level screens and the front end own: their tap
// routers, the level's state and their named controls. The shell's key and
// system-event handlers talk to them only through this, so a test puts fakes
// in their place; the default goes to the screen switch and to the modules
// registered in the screen services.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ObjRef.h"
#include "engine/runtime/Event.h"

namespace game {

class ScreenRouters {
public:
    virtual ~ScreenRouters() = default;

    // The screen switch of l_gameMain.
    virtual void CoreScreens(const std::string& command, const std::string& argument = {});

    // A level is up: level_display exists and the level runtime is loaded.
    virtual bool levelUp();
    // The in-level panel that is up (absent while playing) and the win flag.
    virtual std::optional<std::string> GUI_MODE();
    virtual bool levelWon();
    virtual void levelPause();
    virtual void levelResume();

    // The routers a FakeTap goes to.
    virtual void LevelGUItap(engine::Event& event);
    virtual void skillTap(engine::Event& event);
    virtual void onConfig(engine::Event& event);
    virtual void creditsTap(engine::Event& event);
    virtual void cutSceneExit(engine::Event& event);
    virtual void updateStats();

    // A control a screen group keeps under a field name ("mainMenu_dis",
    // "backbutton"); absent when the group or the control is.
    virtual engine::ObjRef<> control(std::string_view group, std::string_view field);
};

} // namespace game
