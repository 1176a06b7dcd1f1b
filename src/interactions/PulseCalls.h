#pragma once
// Where the touch input and the moods call out: into the level runtime (its
// state, spirit list and dynamic spawns), to the interaction marker and to
// the effect player. The defaults reach the loaded level and levelEvents at
// call time; tests put recorders in their place.
//
// The calls also serve as the module's lifetime token: a deferred step holds
// them weakly and does nothing once the module that made it is gone.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/timer/Timer.h"
#include "shell/TNT.h"
#include "shell/sound.h"

namespace game::interactions {

struct PulseCalls {
    std::function<bool()> getLevelStat, isLevelPaused, onCollisionDelay;
    std::function<void(const engine::ObjRef<>&)> addDynamicSpawn, subSpiritlist;
    std::function<std::optional<int>()> getPathingSpirits;
    std::function<void()> levelResume;
    std::function<void(double ms)> raiseInterAct;
    std::function<void(PlaySoundOptions)> playSound;
};

using CallsPtr = std::shared_ptr<PulseCalls>;

// The calls into the real level, levelEvents and the effect player.
PulseCalls defaultPulseCalls();

// fn after ms on the plain clock, while the module of calls lives.
engine::TimerHandle plainLater(const CallsPtr& calls, double ms, std::function<void()> fn);
// The same on the pausable manager, under a timer name.
TimerHandle pausableLater(const CallsPtr& calls, double ms, std::function<void()> fn, std::string name);

// A call that answers false (or nothing) when it is not set.
inline bool ask(const std::function<bool()>& fn) { return fn && fn(); }

} // namespace game::interactions
