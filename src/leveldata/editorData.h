#pragma once
// The object catalogue: the fixed table of the kinds of object a level holds,
// in named lists, with the editor's pick lists of categories, episodes and
// levels. Data only: every call builds its rows afresh and nothing is kept, so
// a caller may change what it gets without touching any other call's result.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modules/Module.h"
#include "leveldata/CatalogueRow.h"

namespace game::leveldata {

// One entry of a pick list; "" is a spacer. Category rows also carry type "".
struct PickerRow {
    std::string name;
    std::optional<std::string> type;
    bool operator==(const PickerRow&) const = default;
};

class editorData : public engine::Module {
public:
    static constexpr const char* kName = "editorData";

    // The 25 categories of the editor's "Level Objects" picker.
    std::vector<PickerRow> getLevelTypeObjests() const;
    // The rows of one of the 22 lists (case and blanks count); empty for
    // "bouncers" and for any other name.
    std::vector<CatalogueRow> getLevelObjests(std::string_view category) const;
    // "", "Episode 1", "Episode 2", "Episode 3".
    std::vector<PickerRow> getEpisodes() const;
    // 87 rows: "", the level names ep_E_lvl_1 to ep_E_lvl_84, "", "" (blank
    // rows only for a name other than the three episodes).
    std::vector<PickerRow> getLevel(std::string_view episodeName) const;
};

// The lists themselves, split by what they hold; each gives nothing for a
// name that is not one of its own.
namespace catalogue {
std::vector<CatalogueRow> decorList(std::string_view category);
std::vector<CatalogueRow> kindList(std::string_view category);
std::vector<CatalogueRow> playList(std::string_view category);
} // namespace catalogue

} // namespace game::leveldata
