#pragma once
// Makes the fresh save of a first start.
#include "engine/modules/Module.h"

namespace game {

class l_saveLevelData : public engine::Module {
public:
    static constexpr const char* kName = "l_saveLevelData";

    // Fills g_saveData and ep_ with fresh records, replacing any there, and
    // writes them as the main save file (no backup: the first save makes it).
    // The records exist even when the file cannot be written; that is logged.
    void createGameData();
};

} // namespace game
