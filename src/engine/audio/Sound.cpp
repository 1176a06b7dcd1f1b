#include "engine/audio/detail/SoundStore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/files/Files.h"

namespace engine::audio {

SoundData::SoundData(std::string name, Mix_Chunk* chunk, std::shared_ptr<MixerDevice> device)
    : device_(std::move(device)), name_(std::move(name)), chunk_(chunk) {}

// Mix_FreeChunk halts any channel still on the chunk, but a play holds its
// sound, so by now none is.
SoundData::~SoundData() { Mix_FreeChunk(chunk_); }

Mix_Chunk* SoundData::chunk(int key) { return pitched_.get(chunk_, key, device_->spec()); }

std::size_t SoundData::frames(int key) {
    return chunk(key)->alen / static_cast<std::size_t>(device_->spec().frameBytes());
}

double SoundData::durationMs(int key) {
    return static_cast<double>(frames(key)) * 1000.0 / device_->spec().frequency;
}

const std::string& Sound::name() const {
    static const std::string none;
    return data_ ? data_->name() : none;
}

SoundStore::SoundStore(std::string dir, std::shared_ptr<MixerDevice> device)
    : dir_(std::move(dir)), device_(std::move(device)), triedDevice_(device_ != nullptr) {}

std::shared_ptr<MixerDevice> SoundStore::device() {
    if (!triedDevice_) {
        triedDevice_ = true;
        device_ = MixerDevice::acquire();
    }
    return device_;
}

Sound SoundStore::load(std::string_view name) {
    const std::string n(name);
    if (!files::isPlainName(name)) {
        log("Sound name refused: " + n);
        return {};
    }
    const std::string path = dir_ + "/" + n;
    if (auto it = loaded_.find(path); it != loaded_.end())
        if (auto held = it->second.lock()) return Sound(held);
    if (!files::exists(path)) {
        log("Sound file doesn't exist: " + n);
        return {};
    }
    auto dev = device();
    if (!dev) {
        log("Sound not loaded, no audio device: " + n);
        return {};
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("Sound could not be decoded: " + n + " (" + Mix_GetError() + ")");
        return {};
    }
    // An empty chunk would make an endless loop spin in the mixer.
    if (chunk->alen < static_cast<Uint32>(dev->spec().frameBytes())) {
        Mix_FreeChunk(chunk);
        log("Sound is empty: " + n);
        return {};
    }
    auto data = std::make_shared<SoundData>(n, chunk, std::move(dev));
    loaded_[path] = data;
    return Sound(data);
}

} // namespace engine::audio
