#pragma once
// The effect table: 89 effect names over 79 sound files in the resource
// directory. Read once by sound::loadSounds, which unloads this module after.
#include <map>
#include <string>

#include "engine/modules/Module.h"

namespace game {

struct SoundEntry {
    std::string file;
    double volMod = 0;  // added to the volume a request asks for
    double pitch = 0;   // added to the pitch a request asks for (or to 1)
};

class soundList : public engine::Module {
public:
    static constexpr const char* kName = "soundList";

    // A fresh copy of the table, by effect name.
    std::map<std::string, SoundEntry> getSNDSounds() const;
};

} // namespace game
