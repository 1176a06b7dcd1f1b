/*
 * Works out how many volume dots to light and which modules a screen teardown unloads.
 */
#include "shell/ScreenServices.h"

#include <algorithm>
#include <cmath>

namespace game {

int litDots(double volume) {
    if (!(volume > 0)) return 0;
    // The tiny lift keeps 0.3 * 10 = 2.9999... from losing a dot.
    return std::clamp(static_cast<int>(std::floor(volume * kVolumeDots + 1e-9)), 0, kVolumeDots);
}

std::vector<std::string> ScreenServices::teardownModuleNames() const {
    std::vector<std::string> names;
    // Testing the slot only checks that it has a loader, so collecting names loads no module.
    const auto add = [&](const auto& slot) {
        if (slot && !slot.keptAcrossTeardown) names.push_back(slot.name);
    };
    add(level);
    add(levelEvents);
    add(pluseEvents);
    add(levelUI);
    add(tutorials);
    add(skillUI);
    add(levelCompleteUI);
    add(levelFailUI);
    add(mainMenu);
    add(epMenu);
    add(levelMenu);
    add(volUI);
    add(exitGameUI);
    add(cutScene);
    add(credits);
    add(gameNetworkUI);
    add(leaderboard);
    add(editLoadLevel);
    names.insert(names.end(), teardownModules.begin(), teardownModules.end());
    return names;
}

} // namespace game
