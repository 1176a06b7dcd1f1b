#pragma once
// Reads the save file at start-up and clears what an unfinished save left.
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
    // Deletes the temporary files a save killed half-way left beside the save
    // file and its backup, before either is read or written again. Called at
    // start-up whether or not a save exists: the first save can be the one cut.
    void removeUnfinishedSaves();
};

} // namespace game
