#pragma once
// Loaded sounds. Sounds and streams alike are whole files decoded into one
// SDL_mixer chunk in the device's format (any format SDL_mixer recognises by
// content), so several streams can play at once on numbered channels. One
// decoded copy per file is shared by every load of it and freed when the last
// handle or play that holds it lets go.
//
// A load only checks the name and that the file is there; the file is decoded
// when first played or measured. The game loads every effect at start-up and
// plays a few of them in a session, and decoding them all was most of what a
// headless run spent.
#include <SDL_mixer.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/Sound.h"
#include "engine/audio/detail/MixerDevice.h"
#include "engine/audio/detail/PitchCache.h"

namespace engine::audio {

class SoundData {
public:
    // device may be null: it is then acquired when the file is decoded.
    SoundData(std::string name, std::string path, std::shared_ptr<MixerDevice> device);
    ~SoundData();
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    // The file name it was loaded by.
    const std::string& name() const { return name_; }
    // Decodes the file the first time; false, with one log line, when there
    // is no audio device or the file does not decode to sound (or to none).
    bool decode();
    // The chunk that plays at a pitch key (see pitchKey): a cached copy, or
    // the decoded sound itself at key 100; null when it does not decode.
    Mix_Chunk* chunk(int key = 100);
    // Sample frames and milliseconds of one pass at a pitch key, from the
    // decoded length and the device's rate (0 when it does not decode). A
    // pitched length is the resampled copy's, worked out without making it.
    std::size_t frames(int key = 100);
    double durationMs(int key = 100);

private:
    enum class State { Undecoded, Decoded, Failed };

    std::shared_ptr<MixerDevice> device_;  // first in, last out: outlives the chunks
    std::string name_, path_;
    Mix_Chunk* chunk_ = nullptr;
    State state_ = State::Undecoded;
    PitchCache pitched_;
};

// Loads sounds by file name from one directory (the resource directory).
class SoundStore {
public:
    // device may be null: it is then acquired at the first load.
    explicit SoundStore(std::string dir, std::shared_ptr<MixerDevice> device = nullptr);

    // The shared sound of a file; empty, with a log line, when the name is not
    // a plain file name or the file is missing. Whether it decodes shows at
    // its first play.
    Sound load(std::string_view name);

private:
    std::string dir_;
    std::shared_ptr<MixerDevice> device_;
    std::unordered_map<std::string, std::weak_ptr<SoundData>> loaded_;
};

} // namespace engine::audio
