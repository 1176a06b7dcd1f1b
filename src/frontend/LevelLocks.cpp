/*
 * Decides which episodes and levels are open from best scores, lock settings and level files.
 * Scores and stars are read through record, whose null for an unsaved level becomes 0, so a
 * missing record never opens anything. Nothing is cached, so each call sees the current save.
 */
#include "frontend/LevelLocks.h"

#include "engine/files/Files.h"
#include "shell/Game.h"
#include "shell/file.h"

namespace game {
namespace {

const LevelSaveRecord* record(int episode, int level) {
    if (episode < 1 || episode > kSavedEpisodes || level < 1) return nullptr;
    const auto* list = globals().ep_.find(std::to_string(episode));
    // Levels count from 1: with 30 records, level 30 is the last one found and 31 gives null.
    if (!list || level > static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(level)];
}

double levelLock() {
    const auto& saves = globals().g_saveData;
    return saves.empty() ? 0 : saves[1].levelLock.num();
}

} // namespace

std::string levelName(int episode, int level) {
    return "ep_" + std::to_string(episode) + "_lvl_" + std::to_string(level);
}

bool levelFileExists(const std::string& levelName) {
    const std::string name = levelName + ".lvl";
    if (!engine::files::isPlainName(name)) return false;
    auto f = require<file>();
    if (f->desktopFileAccess())
        if (auto path = f->getPath(name); path && engine::files::exists(*path)) return true;
    return engine::files::pathFor(name, engine::files::Dir::Resource).has_value();
}

double bestScore(int episode, int level) {
    const auto* r = record(episode, level);
    return r ? r->bestHighScore.num() : 0;
}

double maxStars(int episode, int level) {
    const auto* r = record(episode, level);
    return r ? r->MaxStars.num() : 0;
}

bool episodeOpen(int episode) {
    if (episode == 1) return true;
    if (levelLock() != 0 || globals().switches.unlockAllLevels) return true;
    // Episode 2, for example, opens with a score on the last level of episode 1.
    if (bestScore(episode - 1, kSavedLevels) > 0) return true;
    for (int n = 1; n <= kSavedLevels; ++n)
        if (bestScore(episode, n) > 0) return true;
    return false;
}

bool levelOpen(int episode, int level, const FileExists& exists) {
    if (level == 1) return true;
    // This stands before the unlock switches, so even they cannot open a level that has no file.
    if (!exists(levelName(episode, level))) return false;
    if (levelLock() == 1 || globals().switches.unlockAllLevels) return true;
    if (bestScore(episode, level) > 0) return true;
    // Level 5 without a score opens when level 4 has a file and a score above 0.
    return exists(levelName(episode, level - 1)) && bestScore(episode, level - 1) > 0;
}

} // namespace game
