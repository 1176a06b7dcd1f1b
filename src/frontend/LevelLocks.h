#pragma once
// The progress locks of the carousel and the level grids, read from the save
// records and the level files at each front-end build.
#include <functional>
#include <string>

namespace game {

// "ep_E_lvl_N", the LevelName of level n of episode e.
std::string levelName(int episode, int level);

// Whether the level's file is where the level reader finds it: the resource
// directory, and in a developer build with desktop file access first the
// levels directory. Not through Exist of file, which answers only with
// desktop file access and would lock every level but the first in a shipped
// build.
bool levelFileExists(const std::string& levelName);

// bestHighScore and MaxStars of a level's record; 0 for a record the save lacks.
double bestScore(int episode, int level);
double maxStars(int episode, int level);

// Cards 2 and 3 open once any of their levels or level 30 of the episode
// before has a best score, or with levelLock or unlockAllLevels; card 1 always.
bool episodeOpen(int episode);

// Level n of episode e in its grid: level 1 always; a level without a file
// never; otherwise with its own best score, the best score of the level
// before (when that one's file exists), levelLock 1, or unlockAllLevels.
using FileExists = std::function<bool(const std::string&)>;
bool levelOpen(int episode, int level, const FileExists& exists = levelFileExists);

} // namespace game
