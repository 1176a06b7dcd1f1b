#pragma once
// The fields the machine wiring leaves on objects: gears, links, cannons and
// movers, and the back-references on the objects they hold, which the death
// and link-cut handlers read to know which joint to remove and which count
// to lower. Joints are weak handles: a joint Box2D destroyed with its body
// reads isValid() false.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/Joint.h"
#include "engine/runtime/Event.h"
#include "leveldata/LevelObject.h"
#include "shell/TNT.h"

namespace game::level {

using engine::ObjRef;
using engine::physics::Joint;

// A link that holds an object, and the joint by which it does.
struct LinkAttachment {
    ObjRef<> link;
    Joint axis;
};

// On an object a gear or a link holds.
struct HeldFields : engine::Component {
    ObjRef<> myLinkA, myLinkB;
    std::vector<LinkAttachment> attachedLinkList;
    // The links holding it; absent until the first one (replay sets 0).
    std::optional<int> numOfLinks;
    // The joints of a two-target gear to remove when this object dies: on A
    // the gear's axis (C) and axisB (D), on B the same (E, F).
    Joint myGearC, myGearD, myGearE, myGearF;
};

// On a gear.
struct GearFields : engine::Component {
    Joint axisC, axis, axisB;
    ObjRef<> anchor;  // the world anchor of an anchored gear
    TimerHandle gearTimer;
};

// On a link (beside the builder's anchor joint on its LevelObject).
struct LinkFields : engine::Component {
    Joint axis, axisB;
    ObjRef<> myTargetA, myTargetB, myTarget, myChild, self;
    TimerHandle AXISATIMER, AXISBTIMER;
};

// On a cannon.
struct CannonFields : engine::Component {
    ObjRef<> anchor1, anchor2, objSmoke, objCannon, spark, hitCircle, loadedObj;
    Joint axis;
    engine::Point mypivot;
    TimerHandle gearTimer;
    bool loaded = false, FXAttached = false, sparkAttached = false;
};

// On a cannon's load: its own pending timer (a lit fuse, a bobble head's hop),
// which the loading handler pauses and marks cannon-loaded so that resuming
// the level leaves it paused; the shot resumes or ends it.
struct CannonLoad : engine::Component {
    TimerHandle timer;
};

// On a mover's carrier and on the object it carries.
struct MoverFields : engine::Component {
    std::vector<leveldata::MoverPoint> points;
    std::string mode;  // MotorReverse: "bounce", "loop" or another
    double speed = 0, waitFirst = 0, waitLast = 0;
    std::optional<int> currentNum;
    std::optional<std::string> dir;
    std::optional<engine::Point> dest;
    TimerHandle timer;
    ObjRef<> myMover;  // a flyer's carrier
};

} // namespace game::level
