#pragma once
// The process's one SDL_mixer device. SDL_mixer is process-global, so the
// backends and every loaded sound hold it through a shared_ptr: it opens for
// the first holder and closes after the last, never while a chunk lives.
// Headless engines select SDL's dummy audio driver before this opens.
#include <SDL.h>

#include <memory>

namespace engine::audio {

// The format every decoded sound and resampled copy is in.
struct DeviceSpec {
    int frequency = 44100;
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 2;
    int frameBytes() const { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }
};

class MixerDevice {
public:
    // The open device, opening it (with 32 mixing channels) when nobody holds
    // it; null, with a log line, when audio cannot start.
    static std::shared_ptr<MixerDevice> acquire();
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    const DeviceSpec& spec() const { return spec_; }

private:
    explicit MixerDevice(const DeviceSpec& spec) : spec_(spec) {}
    DeviceSpec spec_;
};

} // namespace engine::audio
