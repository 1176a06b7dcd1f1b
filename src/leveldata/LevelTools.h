#pragma once
// The level tools of the command line, dispatched by the composition root.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Options.h"

namespace game::leveldata {

// --check-level FILE...: checks level files against the art of the resource
// directory (--resources, else the build's) without starting the game; one
// line per problem on stdout. Exit status 0, 1 with errors, 2 for a file that
// cannot be read.
int runLevelCheck(const engine::Options& options);

// --show-level NAME: the game with nothing but one level. No logo, front end
// or save file; level files are read as with --dev. On the first frame
// makeLayers makes the play layers, which show at alpha 1 with the root at
// home, gravity (0, 10) and physics running, and the level is read in play
// mode. A script runs as usual.
int runShowLevel(const std::vector<std::string>& args, const std::function<void()>& makeLayers);

// --levels-dir DIR --resave-level NAME, always headless: no start-up and no
// save file; makeLayers makes the editor's layers, the level is read in editor
// mode and written back with editSave into DIR (never the resource
// directory). Exit status 0, 1 on any failure, 2 (with the usage line)
// without --levels-dir.
int runResaveLevel(const std::vector<std::string>& args, const engine::Options& options,
                   const std::function<void()>& makeLayers);

} // namespace game::leveldata
