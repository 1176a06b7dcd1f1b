#pragma once
// The stereo position of a play, -1 (left) to 1 (right), as SDL_mixer's
// per-side levels: the near side stays at full level and the far side falls
// linearly to silence at the edge, so the centre plays at full volume.
#include <cstdint>

namespace engine::audio {

struct PanLevels {
    std::uint8_t left = 255, right = 255;
};

// p clamped to [-1, 1]; not-a-number is the centre.
double clampPan(double p);
// L = 255 * min(1, 1 - p), R = 255 * min(1, 1 + p), rounded.
PanLevels panLevels(double p);

} // namespace engine::audio
