#pragma once
// Device profiles: what the game sees of the device it runs on. The Linux
// desktop is the default; the others let tests and players try the paths the
// game takes on phones, tablets and the desktop simulators.
#include <string>
#include <string_view>
#include <vector>

namespace engine::system {

struct DeviceProfile {
    std::string name;  // as given to --device
    std::string platformName, model, environment;
    int screenWidth = 0, screenHeight = 0;  // landscape pixels: the default window size

    // The key listener is added, Escape/Backspace are "back", +/- the volume keys.
    bool hardwareKeys = false;
    // Suspend pauses a running level and resume restores its captured background.
    bool suspendPausesLevel = false;
    // Level files resolve in the levels directory even without developer switches
    // (the desktop simulators); elsewhere only with them.
    bool fileAccessWithoutSwitches = false;
};

// Every profile, the default ("linux") first.
const std::vector<DeviceProfile>& profiles();
// The profile of that name, or null.
const DeviceProfile* findProfile(std::string_view name);
// The names, for usage text and error messages: "linux, android, ...".
std::string profileNames();

// Whether the game may look up level files in the levels directory: always on
// the simulators, elsewhere only with useEditor or useTester on.
inline bool desktopFileAccess(const DeviceProfile& p, bool developerSwitches) {
    return p.fileAccessWithoutSwitches || developerSwitches;
}

} // namespace engine::system
