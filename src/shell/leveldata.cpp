/*
 * Describes an episode's level menu with fixed values, refusing numbers outside the known
 * episodes.
 */
#include "shell/leveldata.h"

namespace game {

std::optional<EpLvlMenuData> leveldata::getEP_Lvl_menu_Data(int episode) {
    if (episode < 1 || episode > 3) return std::nullopt;
    EpLvlMenuData d;
    d.num_of_sliders = 2;
    // Two pages of 15 buttons make 30 levels.
    d.num_of_levels = d.num_of_sliders * 15;
    d.slider_1_sprite = "btn_purple";
    d.slider_2_sprite = "btn_ltblue";
    d.slider_3_sprite = "btn_yellow";
    d.slider_4_sprite = "btn_ltpurp";
    return d;
}

} // namespace game
