#pragma once
// The quit pop-up: a dark panel in the lower middle that asks whether to
// leave, with a cross (keep playing) and a tick (quit). gameExit is set
// exactly while it is open; its controls are its ExitPopupFields.
#include "engine/runtime/Event.h"
#include "engine/modules/Module.h"
#include "shell/ScreenServices.h"

namespace game {

class l_exitGameUI : public engine::Module, public ExitGameUI {
public:
    static constexpr const char* kName = "l_exitGameUI";

    // Builds the pop-up into a new gameExit and brings it to the front; the
    // callers test whether one is open already.
    void createUI() override;
    // A tap on one of its buttons, by tapId: "check" quits where the platform
    // lets a game quit (through the exit event, so the save is written);
    // "cancel" closes the pop-up while it is open.
    void onbutton(const engine::Event& tap) override;
};

} // namespace game
