#pragma once
// A handle to a loaded sound. What it holds (the decoded SDL_mixer chunk and
// its pitched copies) and the store that loads it are the backend's, in
// detail/SoundStore.h.
#include <memory>
#include <string>
#include <utility>

namespace engine::audio {

class SoundData;

// A handle to a loaded sound; empty when the load failed or after dispose.
// Copies share the sound.
class Sound {
public:
    Sound() = default;
    explicit Sound(std::shared_ptr<SoundData> data) : data_(std::move(data)) {}

    bool isValid() const { return data_ != nullptr; }
    explicit operator bool() const { return isValid(); }
    // The file name, or "" for an empty handle.
    const std::string& name() const;
    const std::shared_ptr<SoundData>& data() const { return data_; }
    void reset() { data_.reset(); }

private:
    std::shared_ptr<SoundData> data_;
};

} // namespace engine::audio
