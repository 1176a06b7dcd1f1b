#pragma once
// The level-failed panel: a small box in the lower middle with its title and
// two buttons, the level grid (left) and a replay in place (right), in
// gameLost_dis. It stays loaded across teardowns and keeps nothing but the
// group it last built.
#include "engine/modules/Module.h"
#include "shell/ScreenServices.h"

namespace game {

class l_levelFailUI : public engine::Module, public LevelFailUI {
public:
    static constexpr const char* kName = "l_levelFailUI";

    // Builds gameLost_dis afresh (a panel that still exists is destroyed
    // first) and brings it to the front.
    void createUI() override;
};

} // namespace game
