#include "engine/audio/detail/MixerDevice.h"

#include <SDL_mixer.h>

#include <string>
#include <string_view>

#include "engine/audio/Channels.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

std::weak_ptr<MixerDevice>& openDevice() {
    static std::weak_ptr<MixerDevice> device;
    return device;
}

// SDL's audio thread waits out two buffers when the device closes. Nobody
// hears the dummy driver (tests, headless runs), so it gets a short buffer and
// a run's exit does not wait 46 ms for it; a real device keeps 1024 frames.
int bufferFrames() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::string_view(driver) == "dummy" ? 256 : 1024;
}

bool open(DeviceSpec& spec) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("Audio could not start: ") + SDL_GetError());
        return false;
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted) log(std::string("Audio decoders missing: ") + Mix_GetError());
    // The format is fixed (rate and channel count may differ on odd hardware),
    // so resampled copies can assume signed samples.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, bufferFrames()) != 0) {
        log(std::string("Audio device could not open: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&spec.frequency, &format, &spec.channels);
    spec.format = format;
    return true;
}

} // namespace

std::shared_ptr<MixerDevice> MixerDevice::acquire() {
    if (auto held = openDevice().lock()) return held;
    DeviceSpec spec;
    if (!open(spec)) return nullptr;
    std::shared_ptr<MixerDevice> made(new MixerDevice(spec));
    openDevice() = made;
    return made;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine::audio
