/*
 * Audio for headless runs and tests: requests are logged as AudioCall entries with their time and
 * frame, then applied to a ChannelModel on the engine's clock, with no mixer behind it. Entries
 * hold the values as asked, before checks and clamping, so refused calls appear too. Plays end by
 * their computed length when updateAudio advances the model. Queries such as channelState and
 * getDuration leave no entry.
 */
#include "engine/audio/detail/RecordingAudio.h"

#include "engine/Engine.h"

namespace engine::audio {

const char* opName(Op op) {
    switch (op) {
    case Op::ReserveChannels: return "reserveChannels";
    case Op::LoadSound: return "loadSound";
    case Op::LoadStream: return "loadStream";
    case Op::Dispose: return "dispose";
    case Op::Play: return "play";
    case Op::SetPitch: return "setPitch";
    case Op::SetPosition: return "setPosition";
    case Op::SetVolume: return "setVolume";
    case Op::SetMasterVolume: return "setMasterVolume";
    case Op::SetMediaVolume: return "setMediaVolume";
    case Op::FadeOut: return "fadeOut";
    case Op::Pause: return "pause";
    case Op::Resume: return "resume";
    case Op::Stop: return "stop";
    case Op::PauseAll: return "pauseAll";
    case Op::ResumeAll: return "resumeAll";
    case Op::StopAll: return "stopAll";
    }
    return "?";
}

RecordingAudio::RecordingAudio(Engine& engine) : engine_(engine), store_(engine.config().resourceDir) {}

double RecordingAudio::now() const { return engine_.clock().now(); }

AudioCall& RecordingAudio::record(Op op, int channel, std::string sound) {
    // Callers add the fields of their own operation through the returned reference, and finish
    // with it before another call is recorded.
    AudioCall& c = calls_.emplace_back();
    c.time = now();
    c.frame = engine_.clock().frame();
    c.op = op;
    c.channel = channel;
    c.sound = std::move(sound);
    return c;
}

int RecordingAudio::reserveChannels(int n) {
    // The entry keeps the number asked for: for 40 it says 40, while the model reserves and
    // returns 32.
    record(Op::ReserveChannels).count = n;
    return model_.reserve(n);
}

Sound RecordingAudio::load(Op op, std::string_view name) {
    record(op, 0, std::string(name));
    return store_.load(name);
}

Sound RecordingAudio::loadSound(std::string_view name) { return load(Op::LoadSound, name); }
Sound RecordingAudio::loadStream(std::string_view name) { return load(Op::LoadStream, name); }

double RecordingAudio::getDuration(const Sound& sound) const { return sound ? sound.data()->durationMs() : 0.0; }

void RecordingAudio::dispose(Sound& sound) {
    // The name must be read before the reset empties the handle.
    record(Op::Dispose, 0, sound.name());
    sound.reset();
}

PlayResult RecordingAudio::play(const Sound& sound, const PlayOptions& options) {
    // The entry starts with channel 0 and gets its real channel only once the play is sure to
    // start, so 0 marks a play that was refused or found no channel, even if one was asked for.
    AudioCall& call = record(Op::Play, 0, sound.name());
    call.loops = options.loops;
    call.fadeMs = options.fadeInMs;
    call.durationMs = options.durationMs;
    call.pitch = options.pitch;
    if (options.channel && !checkChannel(*options.channel, "play")) return {};
    const int ch = options.channel.value_or(model_.findFree());
    // A sound is decoded at its first play; one that does not decode plays nothing.
    if (!sound || ch == 0 || !sound.data()->decode()) return {};
    call.channel = ch;
    call.volume = model_.volume(ch);
    const PlayId id = model_.start(ch, sound.data(), options, now());
    return {ch, Source(weak_from_this(), id)};
}

void RecordingAudio::setVolume(int ch, double v) {
    // A volume of 1.5 is logged as 1.5, while the model holds 1.
    record(Op::SetVolume, ch).volume = v;
    model_.setVolume(ch, v);
}

void RecordingAudio::setMasterVolume(double v) {
    record(Op::SetMasterVolume).volume = v;
    model_.setMaster(v);
}

void RecordingAudio::setMediaVolume(double v) {
    record(Op::SetMediaVolume).volume = v;
    model_.setMedia(v);
}

void RecordingAudio::fadeOut(int ch, double ms) {
    record(Op::FadeOut, ch).fadeMs = ms;
    model_.fadeOut(ch, ms, now());
}

void RecordingAudio::pause(int ch) {
    record(Op::Pause, ch);
    model_.pause(ch, now());
}

void RecordingAudio::resume(int ch) {
    record(Op::Resume, ch);
    model_.resume(ch, now());
}

void RecordingAudio::stop(int ch) {
    record(Op::Stop, ch);
    model_.stop(ch);
}

void RecordingAudio::pauseAll() {
    record(Op::PauseAll);
    // Goes to the model directly, so the log gets one entry and not 32. Idle channels are skipped
    // there, and those already paused keep their first pause time.
    for (int ch = 1; ch <= kChannels; ++ch) model_.pause(ch, now());
}

void RecordingAudio::resumeAll() {
    record(Op::ResumeAll);
    // This also resumes channels that were paused one by one.
    for (int ch = 1; ch <= kChannels; ++ch) model_.resume(ch, now());
}

void RecordingAudio::stopAll() {
    record(Op::StopAll);
    for (int ch = 1; ch <= kChannels; ++ch) model_.stop(ch);
}

ChannelState RecordingAudio::channelState(int ch) const { return model_.state(ch, now()); }

std::string RecordingAudio::soundOf(const PlayId& id) const {
    // An id whose play has ended or been replaced gives an empty name, so a late call can be told
    // apart in the log.
    return model_.isCurrent(id) ? model_.channel(id.channel).sound->name() : std::string();
}

void RecordingAudio::setPitch(const PlayId& id, double pitch) {
    record(Op::SetPitch, id.channel, soundOf(id)).pitch = pitch;
    // The model ignores this for a play that is already mixed or no longer current; the entry is
    // written either way.
    model_.setPitch(id, pitch);
}

void RecordingAudio::setPosition(const PlayId& id, double x) {
    record(Op::SetPosition, id.channel, soundOf(id)).pan = x;
    model_.setPan(id, x);
}

void RecordingAudio::updateAudio(double nowMs) {
    // Plays begun earlier in this frame count as mixed from here on, which fixes their pitch
    // before their lengths are compared.
    endFrame();
    // With no mixer to report a natural end, the model must end plays by length, hence true.
    model_.advance(nowMs, true);
}

void RecordingAudio::endFrame() {
    // Clearing pending is all the hand-over there is here; afterwards setPitch no longer changes
    // these plays.
    for (int ch = 1; ch <= kChannels; ++ch)
        if (model_.channel(ch).pending) model_.markMixed(ch);
}

} // namespace engine::audio
