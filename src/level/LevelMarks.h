#pragma once
// The level runtime's own fields on objects and groups, beside the reader's
// LevelObject: the reset copies taken at registration, the run-time marks
// that replay clears (exactly those, so they live apart from everything
// else), the fields the wiring pass leaves on the kinds it wires, and the
// fields of the level root and the layers that the level owns.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/ParticleKit.h"
#include "engine/physics/Joint.h"
#include "leveldata/LevelFormat.h"
#include "shell/ScreenServices.h"
#include "shell/TNT.h"

namespace game::level {

using leveldata::LevelValue;

// What addResetObject copies onto an object for replay to restore.
struct ResetCopies : engine::Component {
    double resetX = 0, resetY = 0, resetRot = 0;
    std::optional<LevelValue> resetnumOfLinks, resetmyEvent, resetmyReact, resetmyValue, resetmyHealth;
    double resetScaleX = 1, resetScaleY = 1, resetAlpha = 1;
    std::optional<std::string> resetBody;  // "static", "dynamic" or "kinematic"; unset without a body
    bool resetSensor = false;
    // The object's own listener kind: "tap", else "touch", else "collision".
    std::optional<std::string> resetEventName;
    bool _hasEvent = false;
    bool isCreature = false;
};

// The marks play and the wiring set and replay clears on every registered object.
struct RunMarks : engine::Component {
    bool HASDIED = false, isMoving = false, imMoving = false, playMoverSound = false, hitKillZone = false,
         iSTracked = false, isAttached = false, deathCountReg = false, playHitSound = false, gavePoints = false,
         gemHit = false, jumperFreed = false, refireStop = false, wasHit = false, isNowMover = false,
         axisRemoved = false;
    std::optional<double> collectedValue, myforce;
    TimerHandle deathTimer;
    bool isBreaking = false, SMG = false, noGhost = false, beingremoved = false, headAttaching = false;
};

// The position the state check last saw; cleared at registration, set when
// an object joins the moving watch.
struct MotionMarks : engine::Component {
    std::optional<double> lastX, lastY;
};

// What the wiring pass leaves on the kinds it wires.
struct WiredFields : engine::Component {
    bool isBouncer = false, ForceReStore = false, ignoreCannon = false, fxSet = false, isMover = false;
    std::optional<std::string> AI, Cmode, myEvent;  // the wiring's overrides of the record's
    engine::ObjRef<> bubble, spark, myHead, myBody, wing_left;
    TimerHandle starup, timer2, pulse;
    TransitionHandle tween, trans;
    std::optional<double> _orgX, _orgY, _orgScale, OrgX, OrgY;
    engine::physics::Joint axis;
    int wingCount = 0;
    bool wingListened = false;
    // Links, the objects they hold and movers keep their fields in
    // level/MachineFields.h, where the wiring writes them.
};

// The level root's fields that the level owns (GUI_MODE and levelWon are the
// shell's LevelDisplayFields).
struct LevelRootFields : engine::Component {
    std::string level;
    std::string group = "level";
    // The point value, the wisp and spirit counts and the drag tutorial's
    // mark are the shell's LevelDisplayFields, where the result panel reads them.
    bool onCollisionDelay = true, interAct = false, bombActive = false, cannonLoaded = false, isCannon = false,
         isTimeFreeze = false;
    int POP_GEAR = 0;
    TimerHandle particlesTimer, jointTimer, IATimer;
    engine::ObjRef<> ring, finger;
    // The camera's rule counters as the level started, for replay.
    LevelValue ORG_s_spawndeath, ORG_s_eventCount;
};

// The physics layer's fields: the last catcher wired, the shimmer emitter
// and the top border sensor.
struct GroundFields : engine::Component {
    engine::ObjRef<> catcher, TOPBORDER;
    engine::ObjRef<engine::particles::Emitter> Emitter;
    // The catcher E1 was made at, which it turns with (a second catcher
    // takes catcher, not the shimmer).
    engine::ObjRef<> shimmerCatcher;
};

// The foreground layer's burst emitters.
struct ForegroundFields : engine::Component {
    engine::ObjRef<engine::particles::Emitter> featherEmitter, glassEmitter, linkEmitter;
};

// The fields of the level root, the HUD group, the physics and foreground
// layers: null when that group is absent (made on first use otherwise).
LevelRootFields* rootFields();
LevelHudFields* hudFields();
// The level clock and bomb flag on gameUI_dis; null without a HUD.
LevelClockFields* clockFields();
GroundFields* groundFields();
ForegroundFields* foregroundFields();
// GUI_MODE and levelWon of the level root; null without a root.
LevelDisplayFields* displayFields();

// The level's particle kit (loaded on first use).
engine::particles::ParticleKit& particles();

} // namespace game::level
