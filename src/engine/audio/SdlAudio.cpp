/*
 * Drives SDL_mixer from the channel model. Control calls change the model first; sync then
 * compares it with mixed_, the record of what the mixer was last told, and sends just the
 * differences. A new play stays pending until endFrame passes it to startInMixer. updateAudio
 * starts pending plays, collects finished ones, advances fades and expiries and then syncs the
 * channels, in that order. Until hasDevice opens the device, settings stay in the model.
 */
#include "engine/audio/detail/SdlAudio.h"

#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/Pan.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

int mixerLevel(double v) { return static_cast<int>(std::lround(MIX_MAX_VOLUME * v)); }

} // namespace

SdlAudio::SdlAudio(Engine& engine) : engine_(engine), store_(engine.config().resourceDir) {}

bool SdlAudio::hasDevice() {
    // The device is tried once; after a failure, later plays return empty without probing again.
    if (triedDevice_) return device_ != nullptr;
    triedDevice_ = true;
    device_ = MixerDevice::acquire();
    if (!device_) return false;
    // The device may have been opened by an earlier backend: start clean, then
    // take what the game set before it opened.
    Mix_HaltChannel(-1);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_MasterVolume(mixerLevel(model_.master()));
    syncAll();
    return true;
}

SdlAudio::~SdlAudio() {
    // Sound handles held elsewhere can keep the device open after this backend is gone, so its
    // channels would otherwise play on.
    if (device_) Mix_HaltChannel(-1);
}

double SdlAudio::now() const { return engine_.clock().now(); }

SdlAudio::MixerChannel SdlAudio::mixerChannel(int ch) const {
    if (!device_ || !checkChannel(ch, "mixerChannel")) return {};
    const int s = toSdl(ch);
    MixerChannel m;
    m.playing = Mix_Playing(s) != 0;
    m.paused = Mix_Paused(s) != 0;
    m.volume = Mix_Volume(s, -1);
    // Mix_GetChunk still returns the last chunk of a stopped channel, which may be freed by then,
    // so it is asked just while playing.
    if (const Mix_Chunk* chunk = m.playing ? Mix_GetChunk(s) : nullptr)
        m.frames = chunk->alen / static_cast<std::size_t>(device_->spec().frameBytes());
    return m;
}

int SdlAudio::mixerChannels() const { return device_ ? Mix_AllocateChannels(-1) : 0; }

double SdlAudio::getDuration(const Sound& sound) const { return sound ? sound.data()->durationMs() : 0.0; }

PlayResult SdlAudio::play(const Sound& sound, const PlayOptions& options) {
    if (options.channel && !checkChannel(*options.channel, "play")) return {};
    const int ch = options.channel.value_or(model_.findFree());
    // A sound is decoded at its first play; one that does not decode plays nothing.
    if (!sound || ch == 0 || !hasDevice() || !sound.data()->decode()) return {};
    // A sound that failed to decode does not get here, so it leaves the channel's current play
    // running. The new serial makes sync halt that play at once, while the new one waits for
    // endFrame.
    const PlayId id = model_.start(ch, sound.data(), options, now());
    sync(ch);
    return {ch, Source(weak_from_this(), id)};
}

void SdlAudio::setVolume(int ch, double v) {
    model_.setVolume(ch, v);
    // sync indexes arrays by channel, so a number out of range must not reach it.
    if (isChannel(ch)) sync(ch);
}

void SdlAudio::setMasterVolume(double v) {
    model_.setMaster(v);
    if (device_) Mix_MasterVolume(mixerLevel(model_.master()));
}

void SdlAudio::fadeOut(int ch, double ms) {
    model_.fadeOut(ch, ms, now());
    if (isChannel(ch)) sync(ch);
}

void SdlAudio::pause(int ch) {
    model_.pause(ch, now());
    if (isChannel(ch)) sync(ch);
}

void SdlAudio::resume(int ch) {
    model_.resume(ch, now());
    if (isChannel(ch)) sync(ch);
}

void SdlAudio::stop(int ch) {
    model_.stop(ch);
    if (isChannel(ch)) sync(ch);
}

void SdlAudio::pauseAll() {
    for (int ch = 1; ch <= kChannels; ++ch) model_.pause(ch, now());
    syncAll();
}

void SdlAudio::suspendDevice(bool suspended) {
    if (!device_) return;
    if (suspended) {
        Mix_Pause(-1);
        return;
    }
    // The suspension paused the mixer alone, so the model still knows which channels the game had
    // paused; those stay paused here.
    for (int ch = 1; ch <= kChannels; ++ch)
        if (model_.playing(ch)) Mix_Resume(toSdl(ch));
}

void SdlAudio::resumeAll() {
    for (int ch = 1; ch <= kChannels; ++ch) model_.resume(ch, now());
    syncAll();
}

void SdlAudio::stopAll() {
    for (int ch = 1; ch <= kChannels; ++ch) model_.stop(ch);
    syncAll();
}

ChannelState SdlAudio::channelState(int ch) const { return model_.state(ch, now()); }

void SdlAudio::setPosition(const PlayId& id, double x) {
    // For a pending play this just records the pan; startInMixer applies it.
    if (model_.setPan(id, x) && mixed(id.channel).serial == id.serial) applyPan(id.channel);
}

void SdlAudio::updateAudio(double nowMs) {
    endFrame();
    if (device_)
        for (int ch = 1; ch <= kChannels; ++ch) {
            const ChannelModel::Channel& c = model_.channel(ch);
            // The serial must match, or a play the mixer does not hold would read as finished.
            if (c.active && !c.paused && mixed(ch).serial == c.serial && !Mix_Playing(toSdl(ch))) {
                model_.finish(ch);
                mixed(ch).serial = 0;
            }
        }
    model_.advance(nowMs, false);
    syncAll();
}

void SdlAudio::endFrame() {
    for (int ch = 1; ch <= kChannels; ++ch)
        if (model_.channel(ch).pending) startInMixer(ch);
}

void SdlAudio::syncAll() {
    for (int ch = 1; ch <= kChannels; ++ch) sync(ch);
}

void SdlAudio::sync(int ch) {
    if (!device_) return;
    const ChannelModel::Channel& c = model_.channel(ch);
    Mixed& m = mixed(ch);
    const int s = toSdl(ch);
    if (m.serial != 0 && (!c.active || m.serial != c.serial)) {
        Mix_HaltChannel(s);
        m = {0, false, m.volume};
    }
    if (m.serial != 0 && m.paused != c.paused) {
        if (c.paused) Mix_Pause(s);
        else Mix_Resume(s);
        m.paused = c.paused;
    }
    // Volume 0.5 at fade factor 0.5 is level 0.25, pushed as 32.
    const int level = mixerLevel(model_.level(ch, now()));
    if (level != m.volume) {
        Mix_Volume(s, level);
        m.volume = level;
    }
}

// Halting first drops the previous play and the effects SDL keeps per channel;
// the pan is then registered before the play, so no sample is mixed centred.
void SdlAudio::startInMixer(int ch) {
    model_.markMixed(ch);
    if (!device_) return;
    const ChannelModel::Channel& c = model_.channel(ch);
    Mixed& m = mixed(ch);
    const int s = toSdl(ch);
    Mix_HaltChannel(s);
    m.volume = mixerLevel(model_.level(ch, now()));
    Mix_Volume(s, m.volume);
    if (c.positioned) applyPan(ch);
    if (Mix_PlayChannel(s, c.sound->chunk(c.pitchKey), c.loops) < 0) {
        log("Audio: play on channel " + std::to_string(ch) + " failed: " + Mix_GetError());
        // Without this the play could hold its channel for good, as updateAudio collects just
        // plays whose serial the mixer has.
        model_.finish(ch);
        m.serial = 0;
        return;
    }
    m.serial = c.serial;
    m.paused = false;
    // Applies a pause made between the play and this call.
    sync(ch);
}

void SdlAudio::applyPan(int ch) {
    const PanLevels p = panLevels(model_.channel(ch).pan);
    Mix_SetPanning(toSdl(ch), p.left, p.right);
}

} // namespace engine::audio
