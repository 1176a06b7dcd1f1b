#pragma once
// The game's audio: 32 channels numbered 1..32, whole decoded sounds and
// streams, plays with repeats, a longest duration, a fade-in and a pitch, and
// per-channel state kept exactly in our layer on the frame clock:
// - volumes (channel and master) are the doubles last set, clamped to [0, 1],
//   never read back from SDL's 0..128 steps;
// - a channel's heard level is its volume times its fade (and the master);
// - fade-outs, fade-ins and play-length expiry run on the frame clock in the
//   audio phase, before timers, and a pause holds them;
// - active means playing or paused; playing excludes paused.
// A channel number outside 1..32 is refused with a log line.
// Backends are made with std::make_shared: sources refer to them weakly.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/Sound.h"
#include "engine/audio/Source.h"

namespace engine::audio {

struct PlayOptions {
    std::optional<int> channel;       // absent: the lowest free channel above the reserved ones
    int loops = 0;                    // extra repeats; -1 (any negative) repeats without end
    std::optional<double> durationMs; // the longest play; absent: the sound with its repeats
    double fadeInMs = 0;              // rises from silence to the channel's volume
    double pitch = 1;                 // see pitchKey
};

struct PlayResult {
    int channel = 0;  // 0: nothing plays
    Source source;
};

// A channel as our layer holds it.
struct ChannelState {
    bool active = false, playing = false, paused = false;
    double volume = 1;     // as last set
    double master = 1;
    double fade = 1;       // the fade factor now: 0..1, 1 when not fading
    bool fadingOut = false;
    std::string sound;     // the file name of what plays, "" when idle
    int loops = 0;
    double pitch = 1, pan = 0;
};

class IAudio : public std::enable_shared_from_this<IAudio> {
public:
    virtual ~IAudio() = default;

    // Keeps the lowest n channels (clamped to 0..32) from findFreeChannel;
    // they are still played by number. Returns the number kept.
    virtual int reserveChannels(int n) = 0;
    virtual int reservedChannels() const = 0;
    // The lowest inactive channel above the reserved ones, or 0.
    virtual int findFreeChannel() const = 0;

    // A file in the resource directory, decoded whole at its first play (or
    // getDuration); an empty handle, with a log line, when the name is refused
    // or the file is missing. One that does not decode logs a line then, lasts
    // 0 ms and plays nothing. Sounds and streams differ only in what the game
    // calls them.
    virtual Sound loadSound(std::string_view name) = 0;
    virtual Sound loadStream(std::string_view name) = 0;
    // One pass of the sound in ms (0 for an empty handle).
    virtual double getDuration(const Sound& sound) const = 0;
    // Empties the handle; the sound is freed once no handle or play holds it.
    virtual void dispose(Sound& sound) = 0;

    // Plays on the given channel, or the free one. A busy or paused channel is
    // taken over and the new play starts unpaused, at the channel's volume,
    // centred. An empty sound, a refused channel or no free one plays nothing.
    virtual PlayResult play(const Sound& sound, const PlayOptions& options = {}) = 0;

    // Volumes, clamped to [0, 1]; not-a-number is refused.
    virtual void setVolume(int ch, double v) = 0;
    virtual double getVolume(int ch) const = 0;
    virtual void setMasterVolume(double v) = 0;
    virtual double getMasterVolume() const = 0;
    // Stored only: the desktop has no separate media volume.
    virtual void setMediaVolume(double v) = 0;
    virtual double getMediaVolume() const = 0;

    // Lowers an active channel to silence over ms from its level now, then
    // stops it and leaves its volume at 0. Works at volume 0; a later fade-out
    // replaces a running one. Nothing on an idle channel; ms <= 0 stops at once.
    virtual void fadeOut(int ch, double ms) = 0;
    virtual void pause(int ch) = 0;
    virtual void resume(int ch) = 0;
    virtual void stop(int ch) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;

    virtual bool isChannelActive(int ch) const = 0;
    virtual bool isChannelPlaying(int ch) const = 0;
    virtual bool isChannelPaused(int ch) const = 0;
    virtual ChannelState channelState(int ch) const = 0;

    // Through Source.
    virtual bool isCurrent(const PlayId& id) const = 0;
    virtual void setPitch(const PlayId& id, double pitch) = 0;
    virtual void setPosition(const PlayId& id, double x) = 0;

    // Run by the Audio service: natural ends, expiry, fades and levels in the
    // audio phase; plays begun this frame are handed to the mixer at its end.
    virtual void updateAudio(double nowMs) = 0;
    // While the application is suspended no frames run; a live mixer must stop
    // sounding too. Channel states are untouched.
    virtual void suspendDevice(bool suspended) { (void)suspended; }
    virtual void endFrame() = 0;
};

} // namespace engine::audio
