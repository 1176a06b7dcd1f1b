/*
 * Starts, advances and ends the background music: a looping menu track and a ten-row playlist that
 * keeps itself going. startGameMusic plays the current row, and playing a row arms a timer whose
 * step, playNextTrack, fades that row out, moves the index on and plays the next. The index, the
 * pending timer and a run counter live in globals(), and initMusicState has to fill the rows
 * before the playlist starts. A step that finds the switches off arms nothing, so the chain then
 * rests until the playlist is started again.
 */
#include "shell/music.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/system/System.h"
#include "shell/Game.h"

namespace game {
namespace {

constexpr const char* kMenuLoop = "Mx_Title_Loop_Remixed.mp3";
constexpr double kMenuVolume = 0.8;
constexpr double kMenuFadeInMs = 5000;
// Used as the fade-in, the fade-out and the lead of the next step, so the old track reaches
// silence just as it ends.
constexpr double kCrossFadeMs = 10000;
constexpr double kMusicFadeOutMs = 500;
// A step never comes sooner than this, so a track shorter than the cross-fade
// cannot make the playlist skip a track every frame.
constexpr double kShortestStepMs = 1000;

struct TrackRow {
    const char* track;
    int channel;
};
// Neighbouring rows need different channels, also across the wrap from row 10 to row 1, because
// two tracks sound at once during a cross-fade.
constexpr std::array<TrackRow, 10> kPlaylist{{
    {"Mx_In-Game_AmbientDrone_Night.mp3", 1},
    {"Mx_In-Game_Interlude_01.mp3", 2},
    {"Mx_In-Game_AmbientDrone_Day.mp3", 1},
    {"Mx_In-Game_Interlude_04.mp3", 2},
    {"Mx_In-Game_AmbientDrone_Night.mp3", 1},
    {"Mx_In-Game_Interlude_02.mp3", 2},
    {"Mx_In-Game_AmbientDrone_Day.mp3", 1},
    {"Mx_In-Game_Interlude_03.mp3", 2},
    {"Mx_In-Game_AmbientDrone_Night.mp3", 1},
    {"Mx_In-Game_Interlude_05.mp3", 2},
}};

engine::audio::IAudio& audio() { return engine::audio::get(); }

const GlobalSaveRecord& globalRecord() {
    static const GlobalSaveRecord fresh = GlobalSaveRecord::fresh();
    const auto& saves = globals().g_saveData;
    return saves.empty() ? fresh : saves[1];
}

PlaylistRow& currentRow() {
    Globals& g = globals();
    // The index counts from 1 and the clamped value is written back, so a stored 0 becomes 1 and
    // picks element 0.
    g.playlistIndex = std::clamp(g.playlistIndex, 1, static_cast<int>(g.gamePlaylist.size()));
    return g.gamePlaylist[static_cast<std::size_t>(g.playlistIndex - 1)];
}

void cancelPlaylistStep() {
    Globals& g = globals();
    engine::timer::cancel(g.mDelayTimer);
    g.mDelayTimer = {};
}

// A screen teardown drops mDelayTimer while its step stays armed, so a step
// knows itself stale by its run rather than by the handle.
void armPlaylistStep(double trackMs) {
    cancelPlaylistStep();
    // A 65000 ms track steps after 55000 ms; an 8000 ms one would give -2000 and waits 1000
    // instead.
    const double delay = std::max(trackMs - kCrossFadeMs, kShortestStepMs);
    Globals& g = globals();
    const int run = ++g.playlistRun;
    g.mDelayTimer = engine::timer::performWithDelay(delay, [run](engine::TimerEvent&) {
        if (globals().playlistRun == run) playNextTrack();
    });
    g.mDelayTimer.setName("mDelayTimer");
}

// Loads and plays the current row once, fading in, and arms the next step. A
// track that cannot be loaded ends the playlist.
void playCurrentRow() {
    PlaylistRow& row = currentRow();
    row.l = row.track.empty() ? engine::audio::Sound() : audio().loadStream(row.track);
    if (!row.l) {
        // The index stays on this row, so a later startGameMusic tries the same track again.
        cancelPlaylistStep();
        return;
    }
    const double ms = audio().getDuration(row.l);
    audio().setVolume(row.c, globals().sVol.gameMusic);
    row.s = audio().play(row.l, {.channel = row.c, .fadeInMs = kCrossFadeMs}).channel;
    armPlaylistStep(ms);
}

} // namespace

bool soundOn() { return globalRecord().sound_setting.num() == 0; }

bool soundAndMusicOn() { return soundOn() && globalRecord().music_setting.num() == 0; }

void initMusicState() {
    Globals& g = globals();
    for (std::size_t k = 0; k < kPlaylist.size(); ++k) {
        g.gamePlaylist[k] = {};
        g.gamePlaylist[k].track = kPlaylist[k].track;
        g.gamePlaylist[k].c = kPlaylist[k].channel;
    }
    g.playlistIndex = static_cast<int>(engine::Engine::current().random().random(10));
}

void reserveAudioChannels() {
    // Of 32 channels this leaves 18 to the free-channel search, against 3 or 5 on Android.
    int n = 14;
    if (engine::system::platformName() == "Android") n = globals().img_scale == 1 ? 29 : 27;
    audio().reserveChannels(n);
}

void playMenuLoop() {
    if (!soundAndMusicOn()) return;
    Globals& g = globals();
    audio().setVolume(kMenuLoopChannel, kMenuVolume);
    // The old stream is released while menuMusic still refers to it, before the new one takes its
    // place.
    if (g.menuMusic) audio().dispose(g.menuMusic);
    g.menuMusic = audio().loadStream(kMenuLoop);
    g.menuMusic2 =
        audio().play(g.menuMusic, {.channel = kMenuLoopChannel, .loops = -1, .fadeInMs = kMenuFadeInMs}).channel;
}

void startMenuMusic() {
    engine::timer::performWithDelay(1000, [](engine::TimerEvent&) {
        if (!audio().isChannelPlaying(kMenuLoopChannel)) playMenuLoop();
    });
}

void startGameMusic() {
    if (!soundAndMusicOn()) return;
    // Channel 2 is shared, so a menu loop still playing there also keeps the playlist from
    // starting.
    if (audio().isChannelPlaying(1) || audio().isChannelPlaying(2)) return;
    playCurrentRow();
}

void playNextTrack() {
    if (!soundAndMusicOn()) return;
    Globals& g = globals();
    audio().fadeOut(currentRow().c, kCrossFadeMs);
    // Counting from 1, row 3 leads to 4 and row 10 wraps to 1.
    g.playlistIndex = g.playlistIndex % static_cast<int>(g.gamePlaylist.size()) + 1;
    playCurrentRow();
}

void stopGameMusic() {
    for (int ch = 1; ch <= 3; ++ch) audio().fadeOut(ch, kMusicFadeOutMs);
    // A step left pending would start the in-game playlist over the menus.
    cancelPlaylistStep();
    // Cancelling reaches just the step held in mDelayTimer; the new run number also turns away one
    // whose handle was dropped.
    ++globals().playlistRun;
}

void pauseAll() { audio().pauseAll(); }

void pauseAllFX() {
    for (int ch = 5; ch <= 32; ++ch) audio().setVolume(ch, 0);
}

void resumeAll() {
    // Effects come before the switch test, so they resume even when music is off.
    for (int ch = 3; ch <= 32; ++ch)
        if (audio().isChannelPaused(ch)) audio().resume(ch);
    if (!soundAndMusicOn()) return;
    for (int ch = 1; ch <= 2; ++ch)
        if (audio().isChannelPaused(ch)) audio().resume(ch);
    // This also lets through the case of one silent channel, but startGameMusic returns while
    // either plays.
    if (!audio().isChannelPlaying(1) || !audio().isChannelPlaying(2)) startGameMusic();
}

void stopGameFX() {
    for (int ch = 3; ch <= 32; ++ch) audio().fadeOut(ch, kMusicFadeOutMs);
}

void stopAll() {
    stopGameMusic();
    audio().stopAll();
}

} // namespace game
