#pragma once
// The level grids: for each episode two pages of 15 level buttons on the
// level pager. An open level shows its number and up to three stars; a
// locked one a closed look. A tap on an open level remembers the player's
// place, darkens the page for 1.5 s while the menu music fades, then asks the
// screen switch for the level. Unloaded at every teardown.
#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"
#include "shell/ScreenServices.h"

namespace game {

// The holder of one level button: the open image, the gloss and the number
// text, and the three stars (star1 lowest).
struct LevelButton : engine::Component {
    engine::ObjRef<> rndBase, HL, number;
    engine::ObjRef<> stars[3];
    engine::ObjRef<> closed;  // the locked look, beside the holder in the page
};

class l_ep_level_menu : public engine::Module, public LevelMenu {
public:
    static constexpr const char* kName = "l_ep_level_menu";
    static constexpr int kPerPage = 15;
    static constexpr double kDarkenMs = 1500;

    // Builds episode e's grid into levelMenu_dis[e] and sets its _slider.
    void newGrid(int episode) override;
    // The tap of an open level image (its id is the LevelName).
    void onLevelTap(engine::Event& event);
};

// How many stars a MaxStars value shows: 1 to 3, anything else none.
int starsShown(double maxStars);

} // namespace game
