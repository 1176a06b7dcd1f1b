#pragma once
// Where the level calls the parts of the level runtime that come later: the
// rule check, the in-level button router, and the wiring of cannons, gears,
// links and movers. Each is empty until its module fills it at registration;
// an empty seam is skipped. The seams outlive every level (one set per game).
#include <functional>

#include "engine/core/ObjRef.h"
#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"

namespace game::level {

struct LevelSeams {
    // The per-frame rule check switched on or off (setRuleCheck "on"/"off").
    std::function<void(bool on)> setRuleCheck;
    // The rule check's per-frame listener, for the screen switch to remove.
    std::function<engine::ListenerHandle()> lostCondition;
    // The in-level button router.
    std::function<void(engine::Event&)> LevelGUItap;
    // Stops the level's listeners, manager work, emitters and particles.
    std::function<void()> cleanStage;
    // Replay in place: the level back to its start, played again.
    std::function<void()> resetLevel;
    // A replay in place is under way.
    std::function<bool()> isReplaying;
    // A friendly creature was killed: the level is lost (acts once per attempt).
    std::function<void()> GAMEOVER;
    // The wiring of one object of these kinds; replay is set on a replay.
    std::function<void(const engine::ObjRef<>&, bool replay)> wireCannon, wireGear, wireLink, wireMover;
};

// The holder of the seams: a module no teardown unloads.
class levelSeams : public engine::Module {
public:
    static constexpr const char* kName = "levelSeams";
    LevelSeams seams;
};

// The current game's seams.
LevelSeams& seams();

} // namespace game::level
