#pragma once
// The backend for tests and headless runs: no sound is heard. It models every
// channel on the frame clock (a play ends when its decoded, pitched sound has
// run through its repeats, as the mixer would end it) and records every call
// with the frame time, so tests assert on what the game asked for.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/IAudio.h"
#include "engine/audio/detail/ChannelModel.h"
#include "engine/audio/detail/SoundStore.h"

namespace engine {
class Engine;
}

namespace engine::audio {

enum class Op {
    ReserveChannels, LoadSound, LoadStream, Dispose, Play, SetPitch, SetPosition, SetVolume, SetMasterVolume,
    SetMediaVolume, FadeOut, Pause, Resume, Stop, PauseAll, ResumeAll, StopAll
};
const char* opName(Op op);

// One call. Fields an operation does not have keep their defaults.
struct AudioCall {
    double time = 0;        // frame clock, ms
    long frame = 0;
    Op op = Op::Play;
    int channel = 0;        // as named; for a play the channel it took (0: nothing plays)
    std::string sound;      // file name
    double volume = 0;      // set volumes; for a play the channel's volume then
    int loops = 0;
    double fadeMs = 0;      // a play's fade-in, a fade-out's time
    std::optional<double> durationMs;
    double pitch = 1;
    double pan = 0;
    int count = 0;          // reserveChannels: the number asked for
};

class RecordingAudio final : public IAudio {
public:
    explicit RecordingAudio(Engine& engine);

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    int reserveChannels(int n) override;
    int reservedChannels() const override { return model_.reserved(); }
    int findFreeChannel() const override { return model_.findFree(); }

    Sound loadSound(std::string_view name) override;
    Sound loadStream(std::string_view name) override;
    double getDuration(const Sound& sound) const override;
    void dispose(Sound& sound) override;

    PlayResult play(const Sound& sound, const PlayOptions& options = {}) override;

    void setVolume(int ch, double v) override;
    double getVolume(int ch) const override { return model_.volume(ch); }
    void setMasterVolume(double v) override;
    double getMasterVolume() const override { return model_.master(); }
    void setMediaVolume(double v) override;
    double getMediaVolume() const override { return model_.media(); }

    void fadeOut(int ch, double ms) override;
    void pause(int ch) override;
    void resume(int ch) override;
    void stop(int ch) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;

    bool isChannelActive(int ch) const override { return model_.active(ch); }
    bool isChannelPlaying(int ch) const override { return model_.playing(ch); }
    bool isChannelPaused(int ch) const override { return model_.paused(ch); }
    ChannelState channelState(int ch) const override;

    bool isCurrent(const PlayId& id) const override { return model_.isCurrent(id); }
    void setPitch(const PlayId& id, double pitch) override;
    void setPosition(const PlayId& id, double x) override;

    void updateAudio(double nowMs) override;
    void endFrame() override;

private:
    double now() const;
    AudioCall& record(Op op, int channel = 0, std::string sound = {});
    Sound load(Op op, std::string_view name);
    // The file name of a play that still holds its channel, else "".
    std::string soundOf(const PlayId& id) const;

    Engine& engine_;
    SoundStore store_;
    ChannelModel model_;
    std::vector<AudioCall> calls_;
};

} // namespace engine::audio
