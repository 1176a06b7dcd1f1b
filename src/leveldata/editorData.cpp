/*
 * Answers the editor's pick lists from fixed names and looks up catalogue rows by category.
 */
#include "leveldata/editorData.h"

namespace game::leveldata {

std::vector<PickerRow> editorData::getLevelTypeObjests() const {
    std::vector<PickerRow> rows;
    // "bamboo" and "gears" each stand twice and two spacers close the list, so a row's position,
    // not its name, tells entries apart.
    for (const char* name :
         {"bamboo", "bamboo_dynamic", "bamboo", "backgrnd_objects", "trees", "foliage&Grnd", "Brick&Stone",
          "s_objects_ep1", "dynamic", "gears", "backgrounds", "bouncers", "platforms", "widget", "spawn objects",
          "link", "bkgrndColors", "collision", "gears", "camera", "triggers", "mover", "tutorial", "", ""})
        rows.push_back({name, std::string()});
    return rows;
}

std::vector<CatalogueRow> editorData::getLevelObjests(std::string_view category) const {
    // The three lists are asked in turn and the first with rows wins; an unknown name ends with an
    // empty result.
    if (auto rows = catalogue::playList(category); !rows.empty()) return rows;
    if (auto rows = catalogue::decorList(category); !rows.empty()) return rows;
    return catalogue::kindList(category);
}

std::vector<PickerRow> editorData::getEpisodes() const { return {{""}, {"Episode 1"}, {"Episode 2"}, {"Episode 3"}}; }

std::vector<PickerRow> editorData::getLevel(std::string_view episodeName) const {
    std::string episode;
    for (const char* e : {"1", "2", "3"})
        if (episodeName == std::string("Episode ") + e) episode = e;
    std::vector<PickerRow> rows{{""}};
    // Row n holds level n because a blank row comes first. An unknown episode gets as many rows,
    // all blank.
    for (int level = 1; level <= 84; ++level)
        rows.push_back({episode.empty() ? "" : "ep_" + episode + "_lvl_" + std::to_string(level)});
    rows.push_back({""});
    rows.push_back({""});
    return rows;
}

} // namespace game::leveldata
