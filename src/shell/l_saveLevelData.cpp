/*
 * Builds a new save in memory, one global record and a list of level records per episode, then
 * writes it in the format later saves use.
 */
#include "shell/l_saveLevelData.h"

#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/files/Files.h"
#include "shell/Game.h"
#include "shell/SaveFormat.h"
#include "shell/file.h"
#include "shell/leveldata.h"

namespace game {

void l_saveLevelData::createGameData() {
    Globals& g = globals();
    g.g_saveData.clear();
    g.ep_.clear();
    g.g_saveData.push_back(GlobalSaveRecord::fresh());
    // kSavedEpisodes must not pass 3, where the layouts end; 30 levels each give keys "1" onward
    // with 30 records.
    for (int e = 1; e <= kSavedEpisodes; ++e) {
        const std::optional<EpLvlMenuData> layout = leveldata::getEP_Lvl_menu_Data(e);
        auto& list = g.ep_[engine::numToText(e)];
        for (int n = 1; n <= layout->num_of_levels; ++n) list.push_back(LevelSaveRecord::fresh(e, n));
    }
    const std::optional<std::string> path = require<file>()->getPath(kSaveFileName);
    if (!path || !engine::files::writeAll(*path, formatSaveFile(g.g_saveData, g.ep_)))
        engine::log("writeFileName open error!");
}

} // namespace game
