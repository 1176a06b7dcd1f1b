#pragma once
// SDL_mixer cannot change pitch, so a play at pitch p uses a copy of its sound
// resampled from rate x p to the device rate: it sounds p times higher and
// lasts 1/p as long. Copies are keyed to 0.01 of pitch, made on first use and
// kept with their sound.
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/detail/MixerDevice.h"

namespace engine::audio {

// The key of a pitch: hundredths, with the pitch clamped to [0.1, 10] (a wider
// range than the game uses, narrow enough that no copy grows without bound);
// not-a-number plays at 1. Key 100 is the sound as loaded.
int pitchKey(double pitch);

// The length of a copy resampled for pitch: round(frames / pitch), at least one.
std::size_t resampledFrames(std::size_t frames, double pitch);
// pcm resampled for pitch: exactly resampledFrames frames.
std::vector<std::uint8_t> resample(const std::uint8_t* pcm, std::size_t bytes, const DeviceSpec& spec, double pitch);

class PitchCache {
public:
    PitchCache() = default;
    PitchCache(const PitchCache&) = delete;
    PitchCache& operator=(const PitchCache&) = delete;

    // The copy of original for key, made on first use; original for key 100.
    Mix_Chunk* get(Mix_Chunk* original, int key, const DeviceSpec& spec);

private:
    // Mix_FreeChunk of a quick-loaded chunk frees only its header (and halts
    // channels still playing it); the samples stay ours.
    struct Copy {
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
        ~Copy() {
            if (chunk) Mix_FreeChunk(chunk);
        }
    };
    std::map<int, std::unique_ptr<Copy>> copies_;
};

} // namespace engine::audio
