#pragma once
// What the interactions read and write on a play object: the record fields
// of the level-data component (text and finite numbers only), and the run-time
// marks the handlers set the first time they act on an object, which replay
// clears with clearMarks.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "shell/TNT.h"

namespace game::interactions {

using engine::DisplayObject;
using engine::ObjRef;

// The marks and play fields of an object in a running level.
struct EventMarks : engine::Component {
    std::string isSound;     // impact material: "bounce", "jumperBounce", "stoneball", "stone", "wood"
    bool isBouncer = false;
    bool isImmune = false;
    bool starup = false;     // of a bomb: it cannot be lit yet
    ObjRef<> spark;          // of a bomb: its fuse sprite, visible while it burns
    std::optional<TimerHandle> timer, timer2;  // of a bomb: its fuse and red-look timers; of a loose head: its hop
    std::string curClip;     // of a creature: the sequence its mood shows
    bool HASDIED = false, axisRemoved = false, gemHit = false;
    bool canBreak = false, isBreaking = false, isBreaker = false;
    // Once-only marks of damage and death.
    bool playHitSound = false, SMG = false, deathCountReg = false, gavePoints = false, jumperFreed = false,
         hitKillZone = false, noGhost = false;
    bool iSTracked = false;
    bool ForceRemove = false;  // of an effect sprite: a replay destroys it
    // The pending timer of a death or a kill, and the death count's own timer,
    // which nothing else cancels; either keeps the level from counting as at rest.
    std::optional<TimerHandle> deathTimer, deathCountTimer;
    bool isplaying = false;  // of a bouncer: its spring is locked for 200 ms
    int myBox = 0;           // of a gem: its slot of the gem box, 1 to 5
    std::string hopDir;      // of a knocked-off head: "left" or "right"
    std::optional<double> myforce;  // and the upward push of each hop
};

// The object's marks, made when absent.
EventMarks& marks(DisplayObject& obj);
// Its marks, or null when it has none.
const EventMarks* findMarks(const DisplayObject& obj);
// Replay: every once-only mark and pending death timer goes.
void clearMarks(DisplayObject& obj);
// A death or kill timer is pending.
bool deathPending(const DisplayObject& obj);

// Record text fields, "" when absent or not text.
std::string Cmode(const DisplayObject& obj);
std::string AI(const DisplayObject& obj);
std::string myReact(const DisplayObject& obj);
std::string myMode(const DisplayObject& obj);
std::string myEvent(const DisplayObject& obj);
std::string image(const DisplayObject& obj);
// Finite numbers only; "f", text, NaN and infinities read as absent.
std::optional<double> myHealth(const DisplayObject& obj);
std::optional<double> myValue(const DisplayObject& obj);
// myValue is "f" (no value).
bool valueIsF(const DisplayObject& obj);
// myHealth is "f" (it takes no damage).
bool healthIsF(const DisplayObject& obj);
void setMyHealth(DisplayObject& obj, double health);
// The impact material: the play mark, else the catalogue's.
std::string material(const DisplayObject& obj);
// It takes no damage: marked so in play or by the catalogue.
bool isImmune(const DisplayObject& obj);

// The length of a velocity; a non-finite one reads as at rest.
double speedOf(engine::Point velocity);

bool contains(const std::string& text, const char* part);

} // namespace game::interactions
