#pragma once
// Loaded sounds. Sounds and streams alike are whole files decoded into one
// SDL_mixer chunk in the device's format (any format SDL_mixer recognises by
// content), so several streams can play at once on numbered channels. One
// decoded copy per file is shared by every load of it and freed when the last
// handle or play that holds it lets go.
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
    SoundData(std::string name, Mix_Chunk* chunk, std::shared_ptr<MixerDevice> device);
    ~SoundData();
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    // The file name it was loaded by.
    const std::string& name() const { return name_; }
    // The chunk that plays at a pitch key (see pitchKey): a cached copy, or
    // the decoded sound itself at key 100.
    Mix_Chunk* chunk(int key = 100);
    // Sample frames and milliseconds of one pass at a pitch key, from the
    // chunk's length and the device's rate.
    std::size_t frames(int key = 100);
    double durationMs(int key = 100);

private:
    std::shared_ptr<MixerDevice> device_;  // first in, last out: outlives the chunks
    std::string name_;
    Mix_Chunk* chunk_;
    PitchCache pitched_;
};

// Loads sounds by file name from one directory (the resource directory).
class SoundStore {
public:
    // device may be null: it is then acquired at the first load.
    explicit SoundStore(std::string dir, std::shared_ptr<MixerDevice> device = nullptr);

    // The shared sound of a file; empty, with a log line, when the name is not
    // a plain file name, the file is missing, or it does not decode to sound.
    Sound load(std::string_view name);

private:
    std::shared_ptr<MixerDevice> device();

    std::string dir_;
    std::shared_ptr<MixerDevice> device_;
    bool triedDevice_ = false;
    std::unordered_map<std::string, std::weak_ptr<SoundData>> loaded_;
};

} // namespace engine::audio
