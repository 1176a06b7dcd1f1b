#pragma once
// The command line of spiritportal.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string script;
    std::optional<std::uint64_t> seed;
    std::string documentsDir;
    std::string resourceDir;
    std::string levelsDir;
    std::string device = "linux";
    std::string uiLanguage;  // "fr-FR"; empty: the user's locale
    // --window, else the device profile's screen size.
    int windowWidth = 960, windowHeight = 640;
    bool help = false;
    // Developer switches, off in a shipped build: --dev (tester panel and
    // editor), --unlock (progress locks ignored).
    bool dev = false;
    bool unlock = false;
    // Level tools: --check-level FILE... (the rest of the command line) checks
    // level files and exits; --show-level NAME builds one level with nothing
    // else (developer builds).
    std::vector<std::string> checkLevels;
    std::string showLevel;
    // --level NAME (with --dev): that level is started directly 5.5 s into
    // the run. --trace FILE: the game's trace lines are written there.
    std::string level;
    std::string trace;
    // --editor LEVEL (with --levels-dir): the developer switches and the
    // editor on, and LEVEL ("ep_E_lvl_N", E 1 to 3, N 1 to 84) opened in the
    // editor 5.5 s into the run.
    std::string editor;
    // --resave-level NAME: reads a level in editor mode and writes it back
    // into the --levels-dir directory (developer builds).
    std::string resaveLevel;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
// "ep_E_lvl_N" with E 1 to 3 and N 1 to 84, written without leading zeros.
bool isEditorLevel(const std::string& name);
std::string usage();

} // namespace engine
