#pragma once
// Pause and resume of a running level as one: slash input, the rule check,
// audio, physics, the pausable manager and the particles. They do not nest:
// one resume undoes any number of pauses.
namespace game::level {

class level;

class PauseControl {
public:
    explicit PauseControl(level& owner) : owner_(owner) {}

    // fxOnly (tutorials, time freeze) silences the effect channels; else all
    // audio pauses. Either acts whenever sound is on, whatever the music.
    void levelPause(bool fxOnly);
    void levelResume();
    // The tutorial's close: its overlay goes, GUI_MODE nil, the level resumes.
    void tut_resume();
    // levelResume's audio steps: the music and every paused channel again.
    void resumeAudio();

private:
    void restoreHud();

    level& owner_;
    bool playlistPaused_ = false;  // the playlist timer was paused by a pause
};

} // namespace game::level
