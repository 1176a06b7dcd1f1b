#pragma once
// The music and the plan of the 32 audio channels. Channel 2 carries the menu
// loop; the in-game playlist alternates drones on channel 1 with interludes on
// channel 2, each track fading in over 10 s while the one before fades out.
// Channels 1 to 3 count as music, the rest as effects. Music plays only while
// both save switches (sound_setting, music_setting) are 0; every delayed step
// tests them again when it comes due. The waits are plain engine timers, so a
// level pause holds the playlist only by pausing mDelayTimer itself.
namespace game {

inline constexpr int kMenuLoopChannel = 2;
inline constexpr int kMoverChannel = 7;

// The save switches: 0 is on. Before the save is read they count as on.
bool soundOn();
bool soundAndMusicOn();

// Start-up: fills the playlist and draws its first row at random.
void initMusicState();
// Start-up, once img_scale is chosen: keeps the lowest channels (29 or 27 on
// Android by the art scale, else 14) out of the free-channel search.
void reserveAudioChannels();

// The menu loop now, whatever channel 2 plays (start-up; the menu's switches).
void playMenuLoop();
// The menu loop 1000 ms later, unless channel 2 is playing by then.
void startMenuMusic();
// The playlist from its current row, unless channel 1 or 2 is playing.
void startGameMusic();
// The playlist step that mDelayTimer runs 10 s before a track ends.
void playNextTrack();
// Fades channels 1 to 3 out over 500 ms and ends the playlist.
void stopGameMusic();
// Pauses every channel.
void pauseAll();
// Silences channels 5 to 32; what plays there runs on at volume 0.
void pauseAllFX();
// Resumes paused channels 3 to 32, then, with both switches on, 1 and 2, and
// starts the playlist when neither plays.
void resumeAll();
// Fades channels 3 to 32 out over 500 ms; the music plays on.
void stopGameFX();
// stopGameMusic, then every channel stops at once.
void stopAll();

} // namespace game
