#pragma once
// A released spirit: five sensor parts (image, halo, core, two wings) welded
// at the halo's centre. Its state lives once, on the halo, as a Ghost; every
// part carries a GhostPart naming the halo, so a contact with any part finds
// the spirit. Handles to the parts are weak: a replay or a capture destroys
// them, and whoever holds a Ghost must check each before use.
//
// The flight and capture here, the drawn paths of the touch input and the
// wisps a spirit collects all read and write these fields.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/Joint.h"
#include "engine/runtime/Event.h"
#include "shell/TNT.h"

namespace game::interactions {

// A point of a drawn path, in ground_dis coordinates.
struct PathPoint {
    double x = 0, y = 0;
    bool operator==(const PathPoint&) const = default;
};

// The spirit's state, on its halo.
struct Ghost : engine::Component {
    // ---- the parts ----
    engine::ObjRef<> mainbody;    // the halo (this object)
    engine::ObjRef<> imagebody;   // the winged picture of the creature
    engine::ObjRef<> bodyCircle;  // the core, id "mainBody"
    engine::ObjRef<> wingLeft, wingRight;
    engine::ObjRef<> creature;    // the creature that released it
    // The welds to the left wing, the right wing, the image and the core.
    engine::physics::Joint axis, axisB, axisC, axisA;

    // ---- copied from the creature ----
    std::string myMode;
    std::optional<double> myValue;

    // ---- flight ----
    double collectedValue = 0;  // wisp points; lost again when the spirit escapes
    bool Tweening = false;      // flying on its own (or a path has three points or more)
    std::optional<TransitionHandle> tween;  // the current flight: to the catcher, or a leg of a path
    bool ForceRemove = false;
    engine::ListenerHandle otherTouch;  // the halo's path-drawing touch listener, while it has one

    // ---- once-only marks ----
    bool isCatcher = false;     // a capture is under way
    bool isDieing = false;      // captured or escaping: no more path flight
    bool catcherHiTME = false;  // an escape has taken it off the level's counts
    bool HASDIED = false;       // the escape has been handled
    bool remove = false;        // a capture has taken it off the level's counts
    std::string type;           // "dead" after an escape

    // ---- the image's path marks ----
    bool isPathing = false;        // a drawn path with an arrow was accepted: it may escape
    bool isSpiritRemoved = false;  // taken off the level's steerable list by the end of a touch

    // ---- the drawn path ----
    std::vector<PathPoint> points;       // the first where the touch began
    std::vector<engine::ObjRef<>> images;  // the dots in path order; after the final drawing the last is the arrow
    std::optional<engine::Color> lastColor;
    int lastPoint = 0;      // points taken (1 after the touch-down)
    double lastDis = 0;     // the summed dot distances, rounded per leg
    bool allowLineDraw = false;
    bool isFocus = false;   // this halo holds the touch
    engine::ObjRef<> endTwoImage;  // the last dot drawn, then the arrow
    std::optional<double> lastX, lastY;  // the last dot drawn while drawing
};

// On every part, the halo included.
struct GhostPart : engine::Component {
    engine::ObjRef<> mainbody;
};

// The spirit a part belongs to; null for anything else or once the halo is gone.
Ghost* ghostOf(const engine::DisplayObject& part);
// The halo of the spirit a part belongs to.
engine::ObjRef<> haloOf(const engine::DisplayObject& part);

// Releases the creature's spirit through the running level's levelEvents
// (once per creature; nothing without a running module). For callers that
// do not hold the module: the flyers, the spirit bomb.
void spawnGhost(const engine::ObjRef<>& creature);

} // namespace game::interactions
