/*
 * Keeps the loaded effects and plays them in two stages. loadSounds fills a bank of names that
 * share the sounds in loadedFiles_, and playSound only queues a request, which playNow later
 * checks against the sound switch and the bank before it picks a channel. Requests with a carrier
 * then pass through playCarried, which keeps its guard and its results on the carrier itself.
 */
#include "shell/sound.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/audio/Audio.h"
#include "engine/audio/Channels.h"
#include "engine/core/NumText.h"
#include "engine/timer/Timer.h"
#include "shell/Game.h"
#include "shell/Trace.h"
#include "shell/music.h"
#include "shell/soundList.h"

namespace game {
namespace {

constexpr double kDeferMs = 10;
constexpr double kGuardMs = 120;

// A carrier in the left third of the screen is heard on the left; the audio
// layer holds positions past the edges at full left or right.
double stereoPosition(double xMax) {
    // The sign changes just past 160: an edge at 120 gives -0.25, one at 240 gives 0.5.
    const double p = xMax / 480;
    return xMax <= 160 ? -p : p;
}

} // namespace

bool sound::loadSounds() {
    auto& audio = engine::audio::get();
    for (const auto& [name, entry] : require<soundList>()->getSNDSounds()) {
        auto known = std::find_if(loadedFiles_.begin(), loadedFiles_.end(),
                                  [&](const LoadedFile& f) { return f.file == entry.file; });
        // A file is recorded even if its load gave an empty sound, so a second name for it does
        // not try again.
        if (known == loadedFiles_.end()) {
            loadedFiles_.push_back({audio.loadSound(entry.file), entry.file});
            known = std::prev(loadedFiles_.end());
        }
        effectBank_[name] = {known->obj, entry.volMod, entry.pitch};
    }
    unrequire(soundList::kName);
    effectsUnloaded_ = false;
    return true;
}

void sound::unloadSoundFX() {
    effectsUnloaded_ = true;
    auto& audio = engine::audio::get();
    // Requests already waiting on their timer do not look at the flag; they find the bank empty
    // and play nothing.
    effectBank_.clear();
    // Disposal goes by file, not by name, because several bank entries can hold the same sound.
    for (LoadedFile& f : loadedFiles_)
        if (f.obj) audio.dispose(f.obj);
    loadedFiles_.clear();
}

namespace {

// A request as the trace shows it: name, volume, channel or range, carrier.
void traceRequest(const PlaySoundOptions& o) {
    if (!Game::current().modules.loaded<Trace>()) return;
    std::string text = o.soundName;
    if (o.volume) text += " volume=" + engine::numToText(*o.volume);
    if (o.channel) text += " channel=" + std::to_string(*o.channel);
    else if (o.channelStart && o.channelEnd)
        text += " channels=" + std::to_string(*o.channelStart) + "-" + std::to_string(*o.channelEnd);
    if (o.object && *o.object) text += " on=" + (*o.object)->name;
    trace("sound", text);
}

} // namespace

void sound::playSound(PlaySoundOptions options) {
    // Traced before the unloaded test, so dropped requests show too, and before the options are
    // moved into the timer.
    traceRequest(options);
    if (effectsUnloaded_) return;
    engine::timer::performWithDelay(kDeferMs, [self = selfAs<sound>(), o = std::move(options)](engine::TimerEvent&) {
        self->playNow(o);
    });
}

int sound::idleInRange(const PlaySoundOptions& o) {
    // The caller must have checked channelStart. Without an end the range is that single channel,
    // and an end below the start gives 0.
    const int first = std::max(*o.channelStart, 1);
    const int last = std::min(o.channelEnd.value_or(*o.channelStart), engine::audio::kChannels);
    auto& audio = engine::audio::get();
    for (int ch = first; ch <= last; ++ch)
        if (!audio.isChannelActive(ch)) return ch;
    return 0;
}

void sound::playNow(const PlaySoundOptions& o) {
    if (!soundOn()) return;
    auto& audio = engine::audio::get();
    // 0 means no free channel. That is not final for a range request, which may still find an idle
    // channel of its own; if it finds none, the free channel found here serves.
    int ch = o.channel.value_or(audio.findFreeChannel());
    if (ch == 0 && !o.channel && !o.channelStart) return;
    auto it = effectBank_.find(o.soundName);
    if (it == effectBank_.end()) return;
    if (o.channelStart && !o.channel) {
        if (int idle = idleInRange(o)) ch = idle;
        if (ch == 0) return;
    }
    const LoadedEffect& effect = it->second;
    // A request for 0.5 with a volMod of 0.1 sets 0.6. This comes before playCarried decides, so a
    // request refused there has still changed the channel's volume.
    if (o.volume) audio.setVolume(ch, *o.volume + effect.volMod);
    const engine::audio::PlayOptions play{.channel = ch,
                                          .loops = o.loop,
                                          .durationMs = o.duration,
                                          .fadeInMs = o.fadein,
                                          .pitch = o.pitch.value_or(1) + effect.pitch};
    if (o.object)
        playCarried(effect, o, play);
    else
        audio.play(effect.obj, play);
}

void sound::playCarried(const LoadedEffect& effect, const PlaySoundOptions& o,
                        const engine::audio::PlayOptions& play) {
    auto obj = o.object->lock();
    if (!obj) return;
    auto& carrier = obj->data<SoundCarrier>();
    // The guard belongs to the object, not to the effect: 50 ms after one play, a different sound
    // on the same carrier is dropped as well.
    if (carrier.playing || obj->name.empty()) return;
    carrier.playing = true;
    // The carrier is looked up again when the timer fires, since it may be gone by then.
    engine::timer::performWithDelay(kGuardMs, [ref = *o.object](engine::TimerEvent&) {
        if (auto live = ref.lock()) live->data<SoundCarrier>().playing = false;
    });
    engine::audio::PlayResult r = engine::audio::get().play(effect.obj, play);
    const double xMax = obj->contentBounds().xMax;
    // Bounds that are not finite give no usable place, so the source keeps the position it has.
    if (std::isfinite(xMax)) r.source.setPosition(stereoPosition(xMax));
    carrier.audioC = r.channel ? std::optional<int>(r.channel) : std::nullopt;
    carrier.audioS = r.source;
}

} // namespace game
