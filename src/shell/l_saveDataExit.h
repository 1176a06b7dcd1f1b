#pragma once
// Writes the save file from memory: after a won level, at exit and at the
// developer panel's exit button.
#include <string>

#include "engine/modules/Module.h"

namespace game {

class l_saveDataExit : public engine::Module {
public:
    static constexpr const char* kName = "l_saveDataExit";

    // Rewrites the main save file from g_saveData and ep_, then copies it to
    // the backup. The main file is replaced in one step, so a failed write
    // leaves it whole, and the backup is copied only once the main file is
    // written: a failure never costs both files. Failures are logged; the
    // records in memory stay as they are.
    void saveAllData();

private:
    static void copyToBackup(const std::string& mainPath);
};

} // namespace game
