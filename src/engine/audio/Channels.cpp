/*
 * Range check for channel numbers; its log text spells out 1-32 and must follow kChannels.
 */
#include "engine/audio/Channels.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::audio {

bool checkChannel(int ch, std::string_view op) {
    if (isChannel(ch)) return true;
    log("Audio: " + std::string(op) + " refused: channel " + std::to_string(ch) + " is outside 1-32");
    return false;
}

} // namespace engine::audio
