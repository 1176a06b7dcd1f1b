#pragma once
// The 32 channels as both backends hold them: what plays, the exact volumes,
// pause, fades and play-length expiry on the frame clock. Each play keeps its
// own clock, which stands still while the channel is paused, so a pause holds
// the play's fade and its longest duration. SdlAudio makes the mixer follow
// this state; RecordingAudio also ends plays when their sound has run out.
// Every operation that names a channel refuses one outside 1..32.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/Channels.h"
#include "engine/audio/IAudio.h"

namespace engine::audio {

class ChannelModel {
public:
    struct Fade {
        enum class Kind { None, In, Out };
        Kind kind = Kind::None;
        double from = 1;      // the factor when it began
        double startMs = 0;   // on the play's clock
        double lengthMs = 0;
    };
    struct Channel {
        std::shared_ptr<SoundData> sound;  // null when idle
        std::uint64_t serial = 0;          // the play's; 0 before the first
        bool active = false, paused = false;
        bool pending = false;              // begun this frame, not yet mixed
        int loops = 0;
        std::optional<double> durationMs;
        int pitchKey = 100;
        double passMs = 0;                 // one pass of the (pitched) sound
        double pan = 0;
        bool positioned = false;
        double volume = 1;
        double startedAt = 0, pausedAt = 0, heldMs = 0;
        Fade fade;
    };

    int reserve(int n);
    int reserved() const { return reserved_; }
    int findFree() const;

    // A new play on a valid channel (taking it over).
    PlayId start(int ch, std::shared_ptr<SoundData> sound, const PlayOptions& options, double now);
    bool isCurrent(const PlayId& id) const;
    // Only while the play is pending: its sound has not been mixed yet.
    bool setPitch(const PlayId& id, double pitch);
    bool setPan(const PlayId& id, double x);
    // Marks a pending play as handed to the mixer.
    void markMixed(int ch) { at(ch).pending = false; }

    void stop(int ch);
    void pause(int ch, double now);
    void resume(int ch, double now);
    void fadeOut(int ch, double ms, double now);
    void setVolume(int ch, double v);
    double volume(int ch) const;
    void setMaster(double v);
    double master() const { return master_; }
    void setMedia(double v);
    double media() const { return media_; }

    bool active(int ch) const;
    bool playing(int ch) const;
    bool paused(int ch) const;
    // volume x fade, before the master volume.
    double level(int ch, double now) const;
    ChannelState state(int ch, double now) const;
    // A valid channel's record.
    const Channel& channel(int ch) const { return channels_[static_cast<std::size_t>(toSdl(ch))]; }

    // Ends what is due by now: completed fade-outs (volume left at 0), expired
    // plays and, with endByLength, plays whose sound has run out.
    void advance(double now, bool endByLength);
    // An end the mixer reported.
    void finish(int ch) { clear(at(ch)); }

private:
    Channel& at(int ch) { return channels_[static_cast<std::size_t>(toSdl(ch))]; }
    static double elapsed(const Channel& c, double now);
    static double fadeFactor(const Channel& c, double now);
    static void clear(Channel& c);
    void advanceOne(Channel& c, double now, bool endByLength);

    std::array<Channel, kChannels> channels_{};
    std::uint64_t nextSerial_ = 1;
    int reserved_ = 0;
    double master_ = 1, media_ = 1;
};

} // namespace engine::audio
