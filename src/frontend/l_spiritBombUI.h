#pragma once
// The spirit-bomb pop-up over a paused level: the shared pop-up panel asking
// whether to drop a bomb, a tick ("usebomb") and a cross ("bombexit", the
// Button of gameBombUI_dis). Its buttons hand their taps to the level's tap
// router, which acts on single taps and removes the pop-up.
#include "engine/modules/Module.h"
#include "shell/ScreenServices.h"

namespace game {

class l_spiritBombUI : public engine::Module, public SpiritBombUI {
public:
    static constexpr const char* kName = "l_spiritBombUI";

    // Builds gameBombUI_dis in front and sets GUI_MODE "spiritBomb"; a pop-up
    // still open is replaced. Without a level it builds nothing.
    void createUI() override;
};

} // namespace game
