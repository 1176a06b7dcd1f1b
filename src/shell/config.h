#pragma once
// What the platform reads before the entry script runs (content area, scaling,
// frame rate, image suffixes), the build switches of a shipped and of a
// developer build, and the display-scale choice.
#include <string>
#include <string_view>

#include "shell/Globals.h"

namespace game {

struct AppConfig {
    // In portrait terms; the game lays itself out on the landscape 480 x 320.
    int contentWidth = 320, contentHeight = 480;
    std::string scale = "letterbox";
    bool antialias = false;
    int fps = 30;
    // The platform's own larger files for fixed-size images, by display scale factor.
    std::string suffix15 = "-x15", suffix2 = "-x2";
};
inline constexpr AppConfig kConfig{};

// The developer options of the command line; all off in a shipped build.
struct DeveloperOptions {
    bool dev = false;     // the tester panel and the editor button
    bool unlock = false;  // progress locks ignored
    std::string level;    // started directly 5.5 s into the run (with dev)
};

// Every switch as a shipped build has it, then what the options turn on.
BuildSwitches buildSwitches(const DeveloperOptions& options);

struct DisplayScale {
    std::string dis_scale;  // "" or "@15x"
    double img_scale = 1;
};

// From the horizontal content scale (points per pixel) and the device model.
// Below 0.599 takes the high-resolution art, every other scale base art, so
// img_scale always holds 1 or 0.5; the two e-reader models always take base art.
DisplayScale chooseDisplayScale(double contentScale, std::string_view model);

} // namespace game
