#pragma once
// How the game reaches its audio: the engine service audio::Audio holds the
// backend in use, and audio::get() is the current engine's. A live engine
// starts on SdlAudio; a headless one on RecordingAudio, so game tests and
// headless runs are exact on the frame clock and hear nothing. use() picks the
// other (a test that plays through SDL's dummy driver). Switching drops the
// old backend with its plays, whose sources then read invalid; loaded sounds
// stay valid and play on the new one.
// The service runs the backend in the engine's audio phase (natural ends,
// expiry, fades) and at the end of each frame (plays handed to the mixer).
#include <memory>

#include "engine/audio/IAudio.h"
#include "engine/runtime/Event.h"

namespace engine {
class Engine;
}

namespace engine::audio {

class RecordingAudio;
class SdlAudio;

enum class Backend { Sdl, Recording };

class Audio {
public:
    explicit Audio(Engine& engine);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    IAudio& backend() { return *backend_; }
    Backend kind() const { return kind_; }
    void use(Backend kind);
    // The backend in use as its own type, or null when the other is in use.
    RecordingAudio* recording();
    SdlAudio* sdl();

private:
    Engine& engine_;
    std::shared_ptr<IAudio> backend_;
    Backend kind_;
    int audioHook_ = 0, endHook_ = 0;
    ListenerHandle systemListener_;
};

// The audio of Engine::current().
IAudio& get();

} // namespace engine::audio
