// Saves the game over and over until it is killed: the crash-safe save check
// (tests/shell/SaveKillTest.cpp) runs it and kills it at random moments.
//
//   sp_save_loop DOCUMENTS_DIR
//
// It loads the save in DOCUMENTS_DIR as the game does at start-up, reads the
// marker N it carries (the global record's skill_points, which every level
// record's bestHighScore repeats), and then saves N+1, N+2, ... in a loop. It
// reports on stdout, one line each, unbuffered so that a kill loses none:
//   loaded N    the save read at start
//   saving N    before saveAllData writes state N
//   saved N     after it returned
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "shell/l_loadLevelData.h"
#include "shell/l_saveDataExit.h"

namespace {

void report(const char* what, double n) {
    char line[64];
    const int len = std::snprintf(line, sizeof line, "%s %.0f\n", what, n);
    if (::write(1, line, static_cast<std::size_t>(len)) != len) ::_exit(3);
}

void mark(game::Globals& g, double n) {
    g.g_saveData[1].skill_points = n;
    for (std::string_view key : game::EpisodeSaves::kKeys)
        for (auto& level : g.ep_[key]) level.bestHighScore = n;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sp_save_loop DOCUMENTS_DIR\n");
        return 2;
    }
    engine::LogQuiet quiet;
    engine::TestApp app({.documentsDir = argv[1]});
    game::Game game;
    game::require<game::l_loadLevelData>()->removeUnfinishedSaves();
    game::require<game::l_loadLevelData>()->loadLevelData();
    double n = game.g.g_saveData[1].skill_points.num();
    report("loaded", n);
    for (;;) {
        ++n;
        mark(game.g, n);
        report("saving", n);
        game::require<game::l_saveDataExit>()->saveAllData();
        report("saved", n);
    }
}
