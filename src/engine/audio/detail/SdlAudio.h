#pragma once
// The live backend: SDL_mixer on the one process-wide device (SDL's dummy
// driver when headless). Our channel model is the truth and the mixer follows
// it: levels are pushed each audio phase as round(128 x volume x fade) and
// the master through Mix_MasterVolume; SDL's own fades and timed plays are
// never used, as they run on wall-clock ticks and end wrongly (at volume 0
// never, and restoring the old volume after). Natural ends come from
// Mix_Playing in the audio phase. A play is handed to the mixer at the end of
// its frame, so a pitch or position set just after it applies before a sample
// is mixed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/IAudio.h"
#include "engine/audio/detail/ChannelModel.h"
#include "engine/audio/detail/SoundStore.h"

namespace engine {
class Engine;
}

namespace engine::audio {

class SdlAudio final : public IAudio {
public:
    explicit SdlAudio(Engine& engine);
    ~SdlAudio() override;

    // The device opens at the first play (or this call), not with the
    // backend: opening it (the driver's probing of the system's sound) was a
    // good part of the start-up before the first frame. False when it could
    // not open: nothing sounds then.
    bool hasDevice();

    // What SDL_mixer itself holds for a channel, for tests.
    struct MixerChannel {
        bool playing = false, paused = false;
        int volume = 0;            // 0..128
        std::size_t frames = 0;    // of the chunk on the channel
    };
    MixerChannel mixerChannel(int ch) const;
    // The number of channels SDL_mixer mixes.
    int mixerChannels() const;

    int reserveChannels(int n) override { return model_.reserve(n); }
    int reservedChannels() const override { return model_.reserved(); }
    int findFreeChannel() const override { return model_.findFree(); }

    Sound loadSound(std::string_view name) override { return store_.load(name); }
    Sound loadStream(std::string_view name) override { return store_.load(name); }
    double getDuration(const Sound& sound) const override;
    void dispose(Sound& sound) override { sound.reset(); }

    PlayResult play(const Sound& sound, const PlayOptions& options = {}) override;

    void setVolume(int ch, double v) override;
    double getVolume(int ch) const override { return model_.volume(ch); }
    void setMasterVolume(double v) override;
    double getMasterVolume() const override { return model_.master(); }
    void setMediaVolume(double v) override { model_.setMedia(v); }
    double getMediaVolume() const override { return model_.media(); }

    void fadeOut(int ch, double ms) override;
    void pause(int ch) override;
    void resume(int ch) override;
    void stop(int ch) override;
    void pauseAll() override;
    void suspendDevice(bool suspended) override;
    void resumeAll() override;
    void stopAll() override;

    bool isChannelActive(int ch) const override { return model_.active(ch); }
    bool isChannelPlaying(int ch) const override { return model_.playing(ch); }
    bool isChannelPaused(int ch) const override { return model_.paused(ch); }
    ChannelState channelState(int ch) const override;

    bool isCurrent(const PlayId& id) const override { return model_.isCurrent(id); }
    void setPitch(const PlayId& id, double pitch) override { model_.setPitch(id, pitch); }
    void setPosition(const PlayId& id, double x) override;

    void updateAudio(double nowMs) override;
    void endFrame() override;

private:
    struct Mixed {
        std::uint64_t serial = 0;  // the play the mixer has on the channel, 0: none
        bool paused = false;
        int volume = -1;           // last pushed
    };
    double now() const;
    Mixed& mixed(int ch) { return mixed_[static_cast<std::size_t>(toSdl(ch))]; }
    // Makes the mixer's channel match the model (after any change to it).
    void sync(int ch);
    void startInMixer(int ch);
    void applyPan(int ch);
    void syncAll();

    Engine& engine_;
    std::shared_ptr<MixerDevice> device_;
    bool triedDevice_ = false;
    SoundStore store_;
    ChannelModel model_;
    std::array<Mixed, kChannels> mixed_{};
};

} // namespace engine::audio
