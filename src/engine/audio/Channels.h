#pragma once
// Audio channels are numbered 1..32 at our API, as the game counts them;
// SDL_mixer numbers them from 0. toSdl is the one place that converts.
#include <string_view>

namespace engine::audio {

inline constexpr int kChannels = 32;

constexpr bool isChannel(int ch) { return ch >= 1 && ch <= kChannels; }
constexpr int toSdl(int ch) { return ch - 1; }

// True for 1..32; otherwise logs that op was refused and returns false.
bool checkChannel(int ch, std::string_view op);

} // namespace engine::audio
