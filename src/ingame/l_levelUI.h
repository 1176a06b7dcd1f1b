#pragma once
// The level HUD: the pause gear with its slide-out (sound, music, level menu,
// skills, spirit bomb), the replay and time-freeze buttons, the level label
// and the screen overlay in gameUI_dis, and on the stage beside it the spirit
// bar and the four edge glows of a time freeze. It has no logic of its own:
// every control hands its id to the level's LevelGUItap, and the level and
// the touch input drive the parts through the group's LevelHudFields.
#include "engine/modules/Module.h"
#include "shell/ScreenServices.h"

namespace game {

namespace ingame {
class FrameArt;
}

class l_levelUI : public engine::Module, public LevelUI {
public:
    static constexpr const char* kName = "l_levelUI";

    // Takes the visible area as the module loads; every level teardown
    // unloads it, so each level reads it afresh.
    l_levelUI();

    engine::ObjRef<engine::Group> createlevelUI() override;
    void refreshSpiritBar() override;

    // The spirit bar's limit for a power skill: from 12/45.33 of the visible
    // width at 0 to the whole width at 1000.
    double spiritBarLimit(double power) const;

private:
    void makeLevelGroups();
    void buildGear(LevelHudFields& f, const engine::ObjRef<engine::Group>& hud);
    void buildSlideOut(LevelHudFields& f);
    void buildReplay(LevelHudFields& f, const engine::ObjRef<engine::Group>& hud);
    void buildSpiritBar(LevelHudFields& f);
    void buildTimeFreeze(LevelHudFields& f, const engine::ObjRef<engine::Group>& hud);
    void buildBorders(LevelHudFields& f);

    ingame::FrameArt* art_ = nullptr;  // the art of the build under way
    double originX_ = 0, originY_ = 0, W_ = 480, H_ = 320;
    double gearX_ = 32, gearY_ = 290;
};

} // namespace game
