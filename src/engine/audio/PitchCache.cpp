/*
 * Changes pitch by playing resampled copies of a decoded sound. A pitch becomes a whole-percent
 * key, and get returns the copy for that key, building it through resample on first use. Copies
 * are stored by key alone, so one cache must serve one original and one device format.
 */
#include "engine/audio/detail/PitchCache.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

int pitchKey(double pitch) {
    if (std::isnan(pitch)) return 100;
    // 1.257 becomes 126; the clamp keeps keys within 10 to 1000.
    return static_cast<int>(std::lround(std::clamp(pitch, 0.1, 10.0) * 100.0));
}

std::size_t resampledFrames(std::size_t frames, double pitch) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(frames) / pitch)));
}

std::vector<std::uint8_t> resample(const std::uint8_t* pcm, std::size_t bytes, const DeviceSpec& spec, double pitch) {
    const auto frameBytes = static_cast<std::size_t>(spec.frameBytes());
    const std::size_t frames = bytes / frameBytes;
    const std::size_t want = resampledFrames(frames, pitch);
    std::vector<std::uint8_t> out(want * frameBytes, 0);

    // The samples are declared to have a higher rate than they do: at pitch 2 and 44100 Hz they
    // pass as 88200, so half as many frames come out and the sound plays twice as fast.
    const int fromRate = static_cast<int>(std::lround(spec.frequency * pitch));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, static_cast<Uint8>(spec.channels), fromRate, spec.format,
                           static_cast<Uint8>(spec.channels), spec.frequency);
    if (!stream) return out;
    // A flush drops the resampler's last filter width (about 512 output frames),
    // so feed silence past the end and cut the result to its exact length.
    const auto padFrames = static_cast<std::size_t>(std::ceil(2048.0 * std::max(1.0, pitch)));
    const std::vector<std::uint8_t> silence(padFrames * frameBytes, 0);
    SDL_AudioStreamPut(stream, pcm, static_cast<int>(bytes));
    SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size()));
    SDL_AudioStreamFlush(stream);
    SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    SDL_FreeAudioStream(stream);
    return out;
}

Mix_Chunk* PitchCache::get(Mix_Chunk* original, int key, const DeviceSpec& spec) {
    if (key == 100 || !original) return original;
    auto& slot = copies_[key];
    if (!slot) {
        auto copy = std::make_unique<Copy>();
        copy->pcm = resample(original->abuf, original->alen, spec, key / 100.0);
        // The chunk points into pcm without copying it, so Copy must keep the two together.
        copy->chunk = Mix_QuickLoad_RAW(copy->pcm.data(), static_cast<Uint32>(copy->pcm.size()));
        // The slot stays empty on failure, so the next call tries again.
        if (!copy->chunk) return original;
        slot = std::move(copy);
    }
    return slot->chunk;
}

} // namespace engine::audio
