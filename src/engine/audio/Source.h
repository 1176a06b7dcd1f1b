#pragma once
// The sound source of one play: its pitch and stereo position. It refers to
// the play, not to the channel: once the channel stops or another play takes
// it, the source reads invalid and its setters do nothing. It holds its
// backend weakly, so it may outlive the engine.
#include <cstdint>
#include <memory>

namespace engine::audio {

class IAudio;

// Which play: its channel and the serial number the backend gave it.
struct PlayId {
    int channel = 0;
    std::uint64_t serial = 0;
};

class Source {
public:
    Source() = default;
    Source(std::weak_ptr<IAudio> backend, PlayId id) : backend_(std::move(backend)), id_(id) {}

    // The play still holds its channel (playing or paused).
    bool isValid() const;
    int channel() const { return id_.channel; }
    const PlayId& id() const { return id_; }

    // Takes effect only in the frame of the play, before it is mixed: the
    // pitched copy replaces the sound. Later calls are ignored, since a play's
    // pitch is fixed for its life (the game sets it right after the play).
    void setPitch(double pitch);
    // Stereo position on x, -1 left to 1 right; the game passes no y or z.
    void setPosition(double x);

private:
    std::weak_ptr<IAudio> backend_;
    PlayId id_;
};

} // namespace engine::audio
