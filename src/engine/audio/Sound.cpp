/*
 * Turns file names into shared sounds and decodes them on demand. SoundStore tracks each SoundData
 * weakly by path, so a repeated load finds the one still in use. chunk, frames and durationMs go
 * through decode, which keeps its result, so callers need not decode first. Lengths are worked out
 * from the chunk's byte count and the device format.
 */
#include "engine/audio/detail/SoundStore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/files/Files.h"

namespace engine::audio {

SoundData::SoundData(std::string name, std::string path, std::shared_ptr<MixerDevice> device)
    : device_(std::move(device)), name_(std::move(name)), path_(std::move(path)) {}

// Mix_FreeChunk halts any channel still on the chunk, but a play holds its
// sound, so by now none is.
SoundData::~SoundData() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

bool SoundData::decode() {
    if (state_ != State::Undecoded) return state_ == State::Decoded;
    // Set before the attempt, so each early return below leaves the sound failed and later calls
    // neither retry nor log again.
    state_ = State::Failed;
    // Mix_LoadWAV converts to the open device's format, so the device has to come first.
    if (!device_) device_ = MixerDevice::acquire();
    if (!device_) {
        log("Sound not decoded, no audio device: " + name_);
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path_.c_str());
    if (!chunk) {
        log("Sound could not be decoded: " + name_ + " (" + Mix_GetError() + ")");
        return false;
    }
    // An empty chunk would make an endless loop spin in the mixer.
    if (chunk->alen < static_cast<Uint32>(device_->spec().frameBytes())) {
        Mix_FreeChunk(chunk);
        log("Sound is empty: " + name_);
        return false;
    }
    chunk_ = chunk;
    state_ = State::Decoded;
    return true;
}

Mix_Chunk* SoundData::chunk(int key) { return decode() ? pitched_.get(chunk_, key, device_->spec()) : nullptr; }

std::size_t SoundData::frames(int key) {
    if (!decode()) return 0;
    const std::size_t whole = chunk_->alen / static_cast<std::size_t>(device_->spec().frameBytes());
    // In 16-bit stereo a frame is 4 bytes: 176400 bytes are 44100 frames, and key 200 gives 22050.
    return key == 100 ? whole : resampledFrames(whole, key / 100.0);
}

double SoundData::durationMs(int key) {
    return static_cast<double>(frames(key)) * 1000.0 / (device_ ? device_->spec().frequency : 1);
}

const std::string& Sound::name() const {
    static const std::string none;
    return data_ ? data_->name() : none;
}

SoundStore::SoundStore(std::string dir, std::shared_ptr<MixerDevice> device)
    : dir_(std::move(dir)), device_(std::move(device)) {}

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
    auto data = std::make_shared<SoundData>(n, path, device_);
    // Overwrites an expired entry when the file was loaded before and has since been released.
    loaded_[path] = data;
    return Sound(data);
}

} // namespace engine::audio
