/*
 * Turns developer options into build switches and picks the art scale for a device.
 */
#include "shell/config.h"

namespace game {

BuildSwitches buildSwitches(const DeveloperOptions& options) {
    BuildSwitches s;
    // Naming a level to edit brings in the tester and editor even without dev.
    const bool editor = !options.editor.empty();
    s.useTester = options.dev || editor;
    s.useEditor = options.dev || editor;
    s.LoadEditor = editor;
    s.unlockAllLevels = options.unlock;
    if (options.dev) s.levelSeed = options.seed;
    return s;
}

DisplayScale chooseDisplayScale(double contentScale, std::string_view model) {
    // Tested first, so these models get base art even at 0.5.
    if (model == "BNRV200" || model == "Nook Color") return {"", 1};
    if (contentScale < 0.599) return {"@15x", 0.5};
    return {"", 1};
}

} // namespace game
