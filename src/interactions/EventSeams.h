#pragma once
// Where the interactions call out: into the level runtime (its lists, rule
// counters and loss), to the effect player, and to the per-kind handlers of
// cannons, wisps, gems, bouncers, bobble heads, links and bombs. The level and
// the handler modules fill these when they are there; an empty seam is
// skipped (a matching handler rule still ends the dispatch). Tests record them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/runtime/Event.h"
#include "shell/sound.h"

namespace game::interactions {

using Obj = engine::ObjRef<>;
using PairFn = std::function<void(const Obj&, const Obj&)>;
using ObjFn = std::function<void(const Obj&)>;

struct LevelCalls {
    std::function<bool()> getLevelStat;      // default: the level slot's answer
    std::function<bool()> onCollisionDelay;  // set during the start and a replay
    std::function<int()> playGeneration;     // raised by new and replay
    ObjFn addTrackedObjects, removeTrackedObjects, removeMovingObjects, addDynamicSpawn;
    std::function<void()> GAMEOVER;
    std::function<void(bool)> EventMover, setBombActive;
    // One travelling object's arrival check goes; the other movers keep theirs.
    ObjFn stopMover;
    // CAM's rule counter s_spawndeath and its friendHit mark.
    std::function<double()> getSpawnDeath;
    std::function<void(double)> setSpawnDeath;
    std::function<bool()> friendHit;
    std::function<void()> setFriendHit;
    // The spirits in flight and the steerable ones (by their image).
    ObjFn addActiveSpirits, subActiveSpirits, subSpiritlist;
    std::function<std::optional<int>()> getPathingSpirits;
    std::function<bool()> canTimeFreeze;
    // What a replay cancels or destroys, and what it restores.
    ObjFn forceRemoveObjects, addResetObject;
    std::function<void(const Obj&, const std::string&)> addEmitterList;
    std::function<void(bool fxOnly)> levelPause;
    std::function<std::string()> levelName;
    // For the per-kind handlers: the pause flag, the moving lists, the
    // level's emitter list and the cannon flag of level_display.
    std::function<bool()> isLevelPaused;
    std::function<void(const Obj&, const std::string&)> addMovingObjects;
    ObjFn addAllMovinglist;
    std::function<void(bool)> setCannonLoaded;
};

struct HandlerCalls {
    PairFn COL_CANNON, COL_GHOSTWISP, COL_CATHCHER, COL_GEM, COL_BOUNCER, COL_CANBREAK;
    std::function<void(const Obj&, const Obj&, engine::Event&, const std::string& direction)> COL_BOBBLEHEAD;
    ObjFn setBomb, bombRed;
    // A knocked-off bobble head's hop (pluseEvents), armed by the hits.
    ObjFn bobbleHeadJump;
    // The smoke puff of a death, at the object's place.
    ObjFn smokePuff;
    // The spirit release and points of an "onDead" creature.
    ObjFn spawnGhost;
};

struct EventSeams {
    LevelCalls level;
    HandlerCalls handlers;
    std::function<void(PlaySoundOptions)> playSound;  // default: the effect player
};

// The defaults above; the rest empty.
EventSeams defaultSeams();

using SeamsPtr = std::shared_ptr<EventSeams>;

// What a deferred callback holds: the seams weakly, and the play generation
// it was made in. It may act only while both still hold, so a step that
// outlives the module or a replay writes nothing into the next attempt.
class Later {
public:
    explicit Later(const SeamsPtr& seams);
    // The seams, or null once the module is gone or the generation moved on.
    SeamsPtr get() const;

private:
    std::weak_ptr<EventSeams> seams_;
    int generation_ = 0;
};

// Calls fn when it is set.
template <class Fn, class... Args>
void callIf(const Fn& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}

} // namespace game::interactions
