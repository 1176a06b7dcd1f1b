#pragma once
// Reads the save file at start-up.
#include "engine/modules/Module.h"

namespace game {

class l_loadLevelData : public engine::Module {
public:
    static constexpr const char* kName = "l_loadLevelData";

    // Fills g_saveData and ep_ from the main save file, or from its backup
    // when the main file does not hold exactly 91 lines (chooseSave has the
    // rules). When neither holds a record, makes a fresh save. Afterwards the
    // global record and the 90 level records always exist.
    void loadLevelData();
};

} // namespace game
