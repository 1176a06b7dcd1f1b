#pragma once
// The rule check: once a second while the level runs it updates the moving
// watch, declares a stuck loss when play has come to rest with enemies left,
// and 750 ms later tests for a win. Also the friendly-death loss (GAMEOVER)
// and cleanStage, which stops the level's machinery when the level is left.
// One instance per screen (the teardown unloads it); it reaches the level
// through current(), so a callback of a level that is gone does nothing.
#include <optional>

#include "engine/core/ObjRef.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"

namespace game {
struct ScreenServices;
}

namespace game::level {

class level;

class RuleCheck : public engine::Module {
public:
    static constexpr const char* kName = "ruleCheck";

    void setRuleCheck(bool on);
    bool isOn() const { return on_; }
    engine::ListenerHandle listener();
    // The per-frame body of the check (public for the harness).
    void onFrame(double timeMs);
    void checkLevelState(level& l);
    void stuckLoss(level& l);
    void win(level& l);
    void cleanStage();
    // A new level starts: its checks keep time from its own start, as when
    // it is the first level played, not from the last check of the one before.
    void levelStarted() { lastCheckTime_.reset(); }

    void onUnload() override;

private:
    void scheduleWinTest(level& l);
    void updateMoving(level& l);
    bool deathPending(level& l) const;
    void removeListener();

    bool on_ = false;
    // The time of the last state check: one check per second of frame time.
    std::optional<double> lastCheckTime_;
    engine::ListenerHandle listener_;
};

// A friendly creature was killed (the caller has set friendHit): the failed
// panel comes 2000 ms later on the pausable clock. Acts once per attempt.
void GAMEOVER();

// Fills the rule check's seams.
void registerRuleCheck(ScreenServices& services);

} // namespace game::level
