/*
 * Brings the saved game into the globals. readSaveText fetches a file's text, chooseSave makes one
 * set of records out of the main file and the backup, and keep moves that set into g_saveData and
 * ep_. If chooseSave yields nothing, l_saveLevelData creates the data instead.
 * removeUnfinishedSaves works on the files alone and touches no globals.
 */
#include "shell/l_loadLevelData.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "shell/Game.h"
#include "shell/SaveFormat.h"
#include "shell/file.h"
#include "shell/l_saveLevelData.h"

namespace game {
namespace files = engine::files;

namespace {

// A whole save is about 10 KB; a file far larger is not one, and reading it
// whole could exhaust memory.
constexpr std::uintmax_t kMaxSaveBytes = 1 << 20;

// Absent when the file cannot be read; empty when it is too large to be a save.
std::optional<std::string> readSaveText(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    std::error_code ec;
    // Only a size that is known and above 1048576 bytes is refused; if the size cannot be had,
    // readAll decides.
    if (const std::uintmax_t size = std::filesystem::file_size(*path, ec); !ec && size > kMaxSaveBytes) {
        engine::log("Save file too large, not read: " + *path);
        return std::string();
    }
    return files::readAll(*path);
}

// Moves the records out, so the caller's set is spent afterwards. The global record and every
// level must be filled, as each optional is dereferenced unchecked.
void keep(SaveFileContents& records) {
    Globals& g = globals();
    g.g_saveData.clear();
    g.g_saveData.push_back(std::move(*records.global));
    g.ep_.clear();
    for (int e = 0; e < kSavedEpisodes; ++e)
        for (auto& level : records.levels[e]) g.ep_[EpisodeSaves::kKeys[e]].push_back(std::move(*level));
}

} // namespace

void l_loadLevelData::loadLevelData() {
    const std::optional<std::string> mainPath = require<file>()->getPath(kSaveFileName);
    const std::optional<std::string> backupPath = files::pathFor(kSaveBackupName, files::Dir::Documents);
    // The backup is passed as a callback, so it is read only if chooseSave asks for it.
    std::optional<LoadedSave> loaded = chooseSave(readSaveText(mainPath), [&] { return readSaveText(backupPath); });
    if (!loaded) {
        require<l_saveLevelData>()->createGameData();
        return;
    }
    if (loaded->fromOther || loaded->fresh) {
        // The other file is the one not chosen as the main source.
        const char* other = loaded->fromBackup ? kSaveFileName : kSaveBackupName;
        engine::log("Save file incomplete: " + std::to_string(loaded->fromOther) + " records from " + other + ", " +
                    std::to_string(loaded->fresh) + " fresh");
    }
    keep(loaded->records);
}

void l_loadLevelData::removeUnfinishedSaves() {
    for (const char* name : {kSaveFileName, kSaveBackupName}) {
        const std::optional<std::string> path = files::pathFor(name, files::Dir::Documents);
        if (!path) continue;
        if (const int removed = files::removeWriteLeftovers(*path))
            engine::log("Removed " + std::to_string(removed) + " unfinished save file(s) of " + name);
    }
}

} // namespace game
