#pragma once
// How many level pages and levels each episode has, and the sprite of each
// page's level buttons.
#include <optional>
#include <string>

#include "engine/modules/Module.h"

namespace game {

struct EpLvlMenuData {
    int num_of_sliders = 0;  // level pages
    int num_of_levels = 0;   // 15 level buttons per page
    std::string slider_1_sprite, slider_2_sprite, slider_3_sprite, slider_4_sprite;
};

class leveldata : public engine::Module {
public:
    static constexpr const char* kName = "leveldata";

    // Made new at each call: the same layout for episodes 1 to 3, none for any
    // other episode.
    static std::optional<EpLvlMenuData> getEP_Lvl_menu_Data(int episode);
};

} // namespace game
