#pragma once
// The effect bank and playSound, through which every screen and play object
// sounds an effect. A request plays 10 ms later (a plain engine timer), only
// if sound is on then, on the channel its rule picks: a fixed channel, else
// the first idle channel of a range, else the free-channel search. It sets the
// channel to the requested volume plus the effect's offset and plays at the
// requested pitch plus the effect's. An object that carries the sound gets a
// stereo position from where it stands, a 120 ms re-trigger guard, and the
// channel and source of the play, by which a looping effect is stopped later.
// A carrier removed before the play counts as one without a name: its channel
// volume is set, nothing plays and nothing is written.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/IAudio.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Source.h"
#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/modules/Module.h"

namespace game {

// What playSound writes on the object that carries a sound.
struct SoundCarrier : engine::Component {
    bool playing = false;           // the re-trigger guard: set for 120 ms from a play
    std::optional<int> audioC;      // the channel of its last play
    engine::audio::Source audioS;   // the source of its last play
};

struct PlaySoundOptions {
    std::string soundName;
    // The carrier: it must have a name. Absent: no position, nothing written.
    std::optional<engine::ObjRef<>> object;
    std::optional<double> volume;  // absent: the channel's volume stays
    std::optional<double> pitch;   // absent: 1
    int loop = 0;                  // extra repeats; -1 repeats without end
    std::optional<double> duration;
    double fadein = 0;
    std::optional<int> channel;    // wins over a range
    std::optional<int> channelStart, channelEnd;
};

struct LoadedEffect {
    engine::audio::Sound obj;  // shared by every name of the same file
    double volMod = 0;
    double pitch = 0;
};

struct LoadedFile {
    engine::audio::Sound obj;
    std::string file;
};

class sound : public engine::Module {
public:
    static constexpr const char* kName = "sound";

    // Loads each file of the effect table once, whole, and shares it between
    // its names; unloads soundList. Always true (a missing file is logged by
    // the audio layer and its names play nothing).
    bool loadSounds();
    void playSound(PlaySoundOptions options);
    // Releases every loaded sound once; requests do nothing until loadSounds.
    void unloadSoundFX();

    const std::map<std::string, LoadedEffect>& effectBank() const { return effectBank_; }
    const std::vector<LoadedFile>& loadedFiles() const { return loadedFiles_; }
    bool effectsUnloaded() const { return effectsUnloaded_; }

private:
    // The deferred part of a request.
    void playNow(const PlaySoundOptions& options);
    // The first inactive channel of the request's range, or 0.
    static int idleInRange(const PlaySoundOptions& options);
    static void playCarried(const LoadedEffect& effect, const PlaySoundOptions& options,
                            const engine::audio::PlayOptions& play);

    std::map<std::string, LoadedEffect> effectBank_;
    std::vector<LoadedFile> loadedFiles_;
    bool effectsUnloaded_ = false;
};

} // namespace game
