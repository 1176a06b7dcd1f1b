#pragma once
// Replay in place: the running level put back as it started, without reading
// its file again. Every registered object returns to its reset copies, what
// play made is destroyed, the manager's timers are cancelled, the lists and
// counters are emptied, the wiring runs again, and about 3 s after the call
// the level runs again:
//
//        0  everything stops; objects vanish; counters back to the start's
//      100  restore pass: places, fields, bodies, listeners
//      600  the wiring pass in its replay form
//     1300  the spirit count settles at 0
//     1310  physics again, gravity ramped; the tracked and moving lists
//     2010  the dark overlay fades out
//    ~3010  the level runs: slash input, rule check, particles, clock
//
// The steps are plain timers (a pause does not hold them back). A call while
// a replay runs is ignored.
namespace engine {
class DisplayObject;
}

namespace game::level {

class level;

class Replay {
public:
    explicit Replay(level& owner) : owner_(owner) {}

    void resetLevel();
    bool isReplaying() const { return replaying_; }

    static constexpr double kRestoreMs = 100, kRewireMs = 600, kSpiritsMs = 1300, kPhysicsMs = 10,
                            kOverlayMs = 2010, kFreezeHideMs = 2130, kFadeOutMs = 1000, kFadeInDelayMs = 2000,
                            kFadeInMs = 1000;

private:
    void stopAll();
    void clearObject(engine::DisplayObject& obj);
    void restorePass();
    void restartPhysics();
    void fadeOverlay();
    void resume(bool wasPaused);

    level& owner_;
    bool replaying_ = false;
    bool pausedAtCall_ = false;
};

} // namespace game::level
