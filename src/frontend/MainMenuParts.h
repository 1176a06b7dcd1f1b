#pragma once
// The parts of the main menu module: what it keeps between build and taps,
// the fields its router reads on each control, and the functions of its
// builder, developer panel and router.
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/runtime/Event.h"

namespace game {

// The fields of a control the router pulses or flips.
struct MenuControl : engine::Component {
    engine::ObjRef<> myObj;        // the icon that pulses when tapped
    engine::ObjRef<> myOff;        // the music switch's red "off" overlay
    engine::ObjRef<> myflash, myHighLight;  // the play button's flash and glow
    engine::ObjRef<> text;         // a developer button's label
};

// The settings slide-out and the sound switch's overlay, kept by the module.
struct MenuState {
    engine::ObjRef<engine::Group> slideOut;
    engine::ObjRef<engine::RoundedRect> bar;
    bool barMoving = false;  // the bar's `moving`
    bool open = false;
    engine::ObjRef<> gear;   // the gear image
    bool gearBusy = false;   // the gear's `tweenLeft`
    engine::ObjRef<engine::Group> SOUND_BUT, MUSIC_BUT, INFO_BUT;
    engine::ObjRef<> soundOff;  // the sound switch's red overlay
    engine::ObjRef<> playLabel;
};

// The player's menu, steps 1 to 17 (the developer panel at step 7).
void buildMainMenu(MenuState& state);
// The developer panel at the top left (useTester builds only).
void buildDevPanel(const engine::ObjRef<engine::Group>& menu);
// The developer panel's actions; false for an id that is not one of them.
bool devAction(const std::string& id, const engine::ObjRef<>& target);
// A player's-menu action by id, run 2 ms after the tap made at tapTime.
void menuAction(MenuState& state, const std::string& id, const engine::ObjRef<>& target, double tapTime);

// The router as every control's tap listener.
void addMenuTap(const engine::ObjRef<>& control, const std::string& id);

} // namespace game
