/*
 * Keeps the state of the channels and works out play ends and fade levels from the times callers
 * pass in, without sounding anything itself. start fills a channel and returns a PlayId whose
 * serial tells that play from later ones on the same channel. Pauses and fades are stored as
 * times, which advance compares with the frame's time to find what has ended. A channel that ends
 * goes through clear, which leaves it idle.
 */
#include "engine/audio/detail/ChannelModel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Pan.h"
#include "engine/audio/detail/SoundStore.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// Frame times are k x 1000/30 in doubles, so a fade of exactly 15 frames may
// come out a hair short; this keeps ends on the frame they belong to.
constexpr double kEpsMs = 1e-6;

bool reached(double t, double end) { return t >= end - kEpsMs; }

bool checkVolume(double v, std::string_view op) {
    if (!std::isnan(v)) return true;
    log("Audio: " + std::string(op) + " refused: volume is not a number");
    return false;
}

} // namespace

int ChannelModel::reserve(int n) {
    reserved_ = std::clamp(n, 0, kChannels);
    return reserved_;
}

int ChannelModel::findFree() const {
    // With 2 channels reserved the search starts at 3; with all 32 reserved the loop does not run
    // and the answer is 0.
    for (int ch = reserved_ + 1; ch <= kChannels; ++ch)
        if (!channel(ch).active) return ch;
    return 0;
}

// The caller must have checked the channel number and that sound is not null, as its length is
// read here.
PlayId ChannelModel::start(int ch, std::shared_ptr<SoundData> sound, const PlayOptions& options, double now) {
    Channel& c = at(ch);
    // Resetting the whole channel drops the old play's pause, pan and fade; the volume alone
    // carries over to the new play.
    const double volume = c.volume;
    c = Channel{};
    c.volume = volume;
    c.sound = std::move(sound);
    c.serial = nextSerial_++;
    c.active = true;
    c.pending = true;
    c.loops = options.loops < 0 ? -1 : options.loops;
    // A not-a-number limit counts as none; a negative one becomes 0 and ends the play at the next
    // advance.
    if (options.durationMs && !std::isnan(*options.durationMs)) c.durationMs = std::max(0.0, *options.durationMs);
    c.pitchKey = pitchKey(options.pitch);
    c.passMs = c.sound->durationMs(c.pitchKey);
    c.startedAt = now;
    if (options.fadeInMs > 0) c.fade = {Fade::Kind::In, 0, 0, options.fadeInMs};
    return {ch, c.serial};
}

bool ChannelModel::isCurrent(const PlayId& id) const {
    // A channel number is reused, so the serial must match too: an old id stops being current once
    // its channel is taken over.
    return isChannel(id.channel) && id.serial != 0 && channel(id.channel).active &&
           channel(id.channel).serial == id.serial;
}

bool ChannelModel::setPitch(const PlayId& id, double pitch) {
    // Pitch can change only until the play is marked as mixed. passMs depends on the key, so both
    // are updated together.
    if (!isCurrent(id) || !channel(id.channel).pending) return false;
    Channel& c = at(id.channel);
    c.pitchKey = pitchKey(pitch);
    c.passMs = c.sound->durationMs(c.pitchKey);
    return true;
}

bool ChannelModel::setPan(const PlayId& id, double x) {
    if (!isCurrent(id)) return false;
    Channel& c = at(id.channel);
    c.pan = clampPan(x);
    c.positioned = true;
    return true;
}

void ChannelModel::stop(int ch) {
    if (checkChannel(ch, "stop")) clear(at(ch));
}

void ChannelModel::pause(int ch, double now) {
    if (!checkChannel(ch, "pause")) return;
    Channel& c = at(ch);
    // A second pause must not move pausedAt, or the time already spent paused would count as
    // played.
    if (!c.active || c.paused) return;
    c.paused = true;
    c.pausedAt = now;
}

void ChannelModel::resume(int ch, double now) {
    if (!checkChannel(ch, "resume")) return;
    Channel& c = at(ch);
    if (!c.paused) return;
    c.heldMs += now - c.pausedAt;
    c.paused = false;
}

void ChannelModel::fadeOut(int ch, double ms, double now) {
    if (!checkChannel(ch, "fadeOut")) return;
    Channel& c = at(ch);
    if (!c.active) return;
    // Written as a negation so that not-a-number also stops at once.
    if (!(ms > 0)) {
        clear(c);
        c.volume = 0;
        return;
    }
    // The fade starts from the present factor, so one that replaces a half-done fade-in falls from
    // 0.5 without a jump. Its start is in played time, which is why a pause holds it.
    c.fade = {Fade::Kind::Out, fadeFactor(c, now), elapsed(c, now), ms};
}

void ChannelModel::setVolume(int ch, double v) {
    if (checkChannel(ch, "setVolume") && checkVolume(v, "setVolume")) at(ch).volume = std::clamp(v, 0.0, 1.0);
}

double ChannelModel::volume(int ch) const { return checkChannel(ch, "getVolume") ? channel(ch).volume : 0.0; }

void ChannelModel::setMaster(double v) {
    if (checkVolume(v, "setMasterVolume")) master_ = std::clamp(v, 0.0, 1.0);
}

void ChannelModel::setMedia(double v) {
    if (checkVolume(v, "setMediaVolume")) media_ = std::clamp(v, 0.0, 1.0);
}

bool ChannelModel::active(int ch) const { return checkChannel(ch, "isChannelActive") && channel(ch).active; }

bool ChannelModel::playing(int ch) const {
    return checkChannel(ch, "isChannelPlaying") && channel(ch).active && !channel(ch).paused;
}

bool ChannelModel::paused(int ch) const { return checkChannel(ch, "isChannelPaused") && channel(ch).paused; }

double ChannelModel::level(int ch, double now) const {
    const Channel& c = channel(ch);
    return c.active ? c.volume * fadeFactor(c, now) : c.volume;
}

ChannelState ChannelModel::state(int ch, double now) const {
    if (!checkChannel(ch, "channelState")) return {};
    const Channel& c = channel(ch);
    ChannelState s;
    s.active = c.active;
    s.playing = c.active && !c.paused;
    s.paused = c.paused;
    s.volume = c.volume;
    s.master = master_;
    s.fade = c.active ? fadeFactor(c, now) : 1.0;
    s.fadingOut = c.active && c.fade.kind == Fade::Kind::Out;
    if (c.sound) s.sound = c.sound->name();
    s.loops = c.loops;
    s.pitch = c.pitchKey / 100.0;
    s.pan = c.pan;
    return s;
}

void ChannelModel::advance(double now, bool endByLength) {
    for (Channel& c : channels_)
        if (c.active && !c.paused) advanceOne(c, now, endByLength);
}

void ChannelModel::advanceOne(Channel& c, double now, bool endByLength) {
    const double t = elapsed(c, now);
    // A fade-out that completes in the frame the sound would end anyway still
    // leaves its silence: it is checked first.
    if (c.fade.kind == Fade::Kind::Out && reached(t, c.fade.startMs + c.fade.lengthMs)) {
        clear(c);
        c.volume = 0;
        return;
    }
    // loops counts the extra passes: a 400 ms pass with loops = 2 runs out at 1200 ms. Endless
    // plays have loops = -1 and skip this test, but a duration limit still ends them.
    const bool ranOut = endByLength && c.loops >= 0 && reached(t, c.passMs * (static_cast<double>(c.loops) + 1));
    const bool expired = c.durationMs && reached(t, *c.durationMs);
    if (ranOut || expired) {
        clear(c);
        return;
    }
    if (c.fade.kind == Fade::Kind::In && reached(t, c.fade.startMs + c.fade.lengthMs)) c.fade = {};
}

double ChannelModel::elapsed(const Channel& c, double now) {
    // Played time, without pauses. A play started at 1000, paused at 1500 and resumed at 4500 has
    // heldMs = 3000, so at 5000 it has played 1000 ms. While paused, the time stands still at
    // pausedAt.
    return (c.paused ? c.pausedAt : now) - c.startedAt - c.heldMs;
}

double ChannelModel::fadeFactor(const Channel& c, double now) {
    if (c.fade.kind == Fade::Kind::None) return 1.0;
    // Stored fades have a length above 0, so the division is defined. A 1000 ms fade-out from 0.8
    // has f = 0.25 after 250 ms and gives 0.6.
    const double f = std::clamp((elapsed(c, now) - c.fade.startMs) / c.fade.lengthMs, 0.0, 1.0);
    return c.fade.kind == Fade::Kind::In ? f : c.fade.from * (1.0 - f);
}

void ChannelModel::clear(Channel& c) {
    const double volume = c.volume;
    // The serial stays, but isCurrent also asks for active, so the ended play's id is no longer
    // current.
    const std::uint64_t serial = c.serial;
    c = Channel{};
    c.volume = volume;
    c.serial = serial;
}

} // namespace engine::audio
