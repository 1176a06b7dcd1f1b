#pragma once
// The level runtime (table lvl): the running level's state and lists, its
// start on a fixed timeline, pause and resume, the wiring pass and the
// catcher portal. This class is thin: it owns one part per concern and
// answers the shell's LevelRuntime. A fresh instance serves each level; once
// nilLVL has dropped it (or the teardown unloaded it) every pending callback
// of the old level finds it gone and does nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "engine/timer/Timer.h"
#include "level/LevelState.h"
#include "shell/ScreenServices.h"

namespace game::level {

class StartTimeline;
class Wiring;
class CatcherPortal;
class PauseControl;
class LevelTicks;
class Replay;

class level : public engine::Module, public LevelRuntime {
public:
    static constexpr const char* kName = "level";

    level();
    ~level() override;

    // ---- LevelRuntime ----
    void setLevel(const std::string& levelName) override { state_.setLevel(levelName); }
    engine::ObjRef<engine::Group> newLevel() override;
    engine::ListenerHandle lostCondition() override;
    void nilLVL() override;
    void levelPause(bool fxOnly = false) override;
    void levelResume() override;
    void LevelGUItap(engine::Event& event) override;
    bool getLevelStat() override { return state_.levelRunning; }
    void addResetObject(const engine::ObjRef<>& obj) override;
    bool isPlaying() override;
    std::vector<std::pair<std::string, std::string>> stateLines() override;
    std::string getEP() override { return state_.getEP(); }
    int getLV() override { return state_.getLV(); }
    void tut_resume() override;
    void cleanStage() override;

    // ---- the rest of lvl ----
    bool isLevelPaused() const { return state_.levelPaused; }
    // The layer group of 0 to 8; absent for the others and for layers not made.
    engine::ObjRef<engine::Group> getLayer(int n) const;
    void toggleCam(int n) const;
    // The first child of the physics layer with that uuid.
    engine::ObjRef<> findObjectByUuid(const std::string& uuid) const;

    LevelState& state() { return state_; }
    StartTimeline& start() { return *start_; }
    Wiring& wiring() { return *wiring_; }
    CatcherPortal& portal() { return *portal_; }
    PauseControl& pause() { return *pause_; }
    LevelTicks& ticks() { return *ticks_; }
    Replay& replay() { return *replay_; }

    // The rule check's switch as this level last set it.
    bool ruleCheckOn() const { return ruleCheckOn_; }
    void setRuleCheck(bool on);

    // A callback of this level may run: not dropped, not unloaded.
    bool gone() const { return dead() || dropped_; }
    void onUnload() override;

private:
    LevelState state_;
    std::unique_ptr<StartTimeline> start_;
    std::unique_ptr<Wiring> wiring_;
    std::unique_ptr<CatcherPortal> portal_;
    std::unique_ptr<PauseControl> pause_;
    std::unique_ptr<LevelTicks> ticks_;
    std::unique_ptr<Replay> replay_;
    bool ruleCheckOn_ = false;
    bool dropped_ = false;
};

// Runs fn(level) after ms on the plain clock, unless the level is gone by then.
engine::TimerHandle plainAfter(level& l, double ms, std::function<void(level&)> fn, long iterations = 1);
// The same on the pausable manager, under a timer name (count 0 repeats).
TimerHandle pausableAfter(level& l, double ms, std::function<void(level&)> fn, long count = 1,
                          std::string name = {});

// The loaded level runtime, or null when none is loaded or it is gone.
std::shared_ptr<level> current();

} // namespace game::level
