#pragma once
// What the per-kind handlers share: the fields the level's wiring left on an
// object, the marks both the level and the handlers keep (read from either,
// written to both, so each side sees the other's), the death timers that take
// an object off the lists, one-shot bursts, a lit fuse put out and the seeded
// random source.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/particles/Emitter.h"
#include "interactions/EventObject.h"
#include "interactions/EventSeams.h"
#include "level/LevelMarks.h"

namespace game::interactions {

// The wiring's fields of an object (made when absent), or null when it has none.
level::WiredFields& wired(DisplayObject& obj);
const level::WiredFields* findWired(const DisplayObject& obj);

// A bomb's or a cannon's fuse sprite, wherever the wiring or a test put it.
Obj sparkOf(const DisplayObject& obj);
// The gem's bubble, a bobble body's head and a head's body.
Obj bubbleOf(const DisplayObject& gem);
Obj headOf(const DisplayObject& body);
Obj bodyPartOf(const DisplayObject& head);
// myEvent as the wiring overrode it, else the record's.
std::string eventOf(const DisplayObject& obj);
bool canBreak(const DisplayObject& link);
bool ignoresCannon(const DisplayObject& obj);
bool isBouncerObj(const DisplayObject& obj);
bool isSpinner(const DisplayObject& obj);

bool hasDied(const DisplayObject& obj);
void setDied(DisplayObject& obj);
bool isAttached(const DisplayObject& obj);
void setAttached(DisplayObject& obj, bool on);
bool isTracked(const DisplayObject& obj);
void setTracked(DisplayObject& obj, bool on);
void setNoGhost(DisplayObject& obj);
void setMoving(DisplayObject& obj);

// The alpha it is drawn with: its own times every parent's.
double contentAlpha(const DisplayObject& obj);
bool isDynamic(const DisplayObject& obj);
// The object's position in the coordinates of another object's parent.
engine::Point positionIn(const DisplayObject& obj, const DisplayObject& other);

// A whole number 1..n from the game's seeded source.
long randomUpTo(long n);
bool levelPaused(const EventSeams& s);

// The pending deathTimer of obj: after ms of pausable time it is taken off
// the tracked objects (and the moving ones when alsoMoving) and untracked.
// The slot is cleared only while it still holds this timer, since another
// path may have put a newer one there.
void untrackAfter(const SeamsPtr& seams, const Obj& obj, double ms, const std::string& name,
                  bool alsoMoving = false);

// Lights a bomb: the spark shown with its fuse loop, the bomb tracked,
// bombActive set and a pausable 3000 ms "bomb" timer to setBomb; with
// redLook also the 1800 ms "bombred" timer of its red look.
void lightFuse(const SeamsPtr& seams, const Obj& bomb, bool redLook);

// A lit fuse goes out: the spark hidden, its channel silenced and stopped.
void putFuseOut(const DisplayObject& bomb);

// Brings the emitter to the front at the object's place (and rotation when
// given) and starts its one-shot burst; nothing without the emitter.
void burstAt(const engine::ObjRef<engine::particles::Emitter>& emitter, const DisplayObject& at,
             std::optional<double> rotation = std::nullopt);

} // namespace game::interactions
