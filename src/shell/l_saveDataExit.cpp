/*
 * Turns the records in memory into the main save file, then mirrors that file into the backup,
 * returning at the first step that fails.
 */
#include "shell/l_saveDataExit.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "shell/Game.h"
#include "shell/SaveFormat.h"
#include "shell/file.h"

namespace game {
namespace files = engine::files;

void l_saveDataExit::saveAllData() {
    const Globals& g = globals();
    // Before a load there is nothing to save, and writing would replace the
    // player's file with an empty one.
    if (g.g_saveData.empty()) {
        engine::log("No save records to write");
        return;
    }
    const std::optional<std::string> mainPath = require<file>()->getPath(kSaveFileName);
    // A missing path ends the test before anything is formatted, and the early return keeps the
    // backup from being touched.
    if (!mainPath || !files::writeAll(*mainPath, formatSaveFile(g.g_saveData, g.ep_))) {
        engine::log("writeFileName open error!");
        return;
    }
    copyToBackup(*mainPath);
}

void l_saveDataExit::copyToBackup(const std::string& mainPath) {
    const std::optional<std::string> backupPath = files::pathFor(kSaveBackupName, files::Dir::Documents);
    if (!backupPath) {
        engine::log("writeFileName open error!");
        return;
    }
    // The backup is taken from the bytes on disk, not from the records; an empty or unreadable
    // main file leaves the older backup alone.
    const std::optional<std::string> data = files::readAll(mainPath);
    if (!data || data->empty()) {
        engine::log("read error!");
        return;
    }
    if (!files::writeAll(*backupPath, *data)) engine::log("write error!");
}

} // namespace game
