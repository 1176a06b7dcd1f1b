#pragma once
// The game-network screen over the main menu: the service's logo, the
// achievements and leaderboards bars, the on/off toggle and a back button, in
// gameNetwork_dis. Built on the first visit of a front-end life, re-shown on
// later ones with the toggle as it was left. The toggle keeps its state in a
// field set from useGameNetwork when built; its label only shows it.
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"
#include "shell/ScreenServices.h"

namespace game {

// The toggle's state and parts, and each pressable row's busy flag.
struct GameNetworkToggle : engine::Component {
    bool on = false;
    ObjRef<> myText, colourBase, bnwBase;
};
struct PulseBusy : engine::Component {
    bool tween = false;
};

class l_gameNetworkUI : public engine::Module, public GameNetworkUI {
public:
    static constexpr const char* kName = "l_gameNetworkUI";
    static constexpr double kFadeMs = 80, kPulseMs = 450;

    void createUI() override;
    // "back", "gamebut", "leader" or "AchieveBut", by tapId; the tap's target
    // is the control.
    void onbutton(const engine::Event& tap) override;

private:
    void build(const ObjRef<Group>& screen);
    void back();
    void toggle(const ObjRef<>& control);
    bool pulse(const ObjRef<>& control, double grow);
};

} // namespace game
