/*
 * Holds the fixed table of device profiles and looks entries up by exact name.
 */
#include "engine/system/Profile.h"

namespace engine::system {

const std::vector<DeviceProfile>& profiles() {
    // Built on the first call and kept until the program ends, so pointers from findProfile stay
    // usable. The linux entry has to stay first, because the fallback for an unknown name takes
    // front().
    static const std::vector<DeviceProfile> all = {
        {"linux", "Linux", "Linux desktop", "device", 960, 640, true, true, false},
        {"android", "Android", "Android device", "device", 800, 480, true, true, false},
        {"kindle-fire", "Android", "Kindle Fire", "device", 1024, 600, true, true, false},
        {"nook-color", "Android", "Nook Color", "device", 1024, 600, true, true, false},
        {"ios", "iOS", "iPhone", "device", 960, 640, false, false, false},
        {"win-simulator", "Win", "Simulator", "simulator", 480, 320, false, true, true},
        {"mac-simulator", "Mac OS X", "Simulator", "simulator", 960, 640, false, false, true},
    };
    return all;
}

const DeviceProfile* findProfile(std::string_view name) {
    for (const DeviceProfile& p : profiles())
        if (p.name == name) return &p;
    return nullptr;
}

std::string profileNames() {
    std::string out;
    for (const DeviceProfile& p : profiles()) {
        // out is empty only before the first name, so no comma leads.
        if (!out.empty()) out += ", ";
        out += p.name;
    }
    return out;
}

} // namespace engine::system
