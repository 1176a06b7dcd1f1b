#pragma once
// The fields a built object carries under the names of record fields, as the
// reader and the builders leave them ("f" included, so that the writer gives
// back what the file held), plus the few builder fields of no record. The
// object's name, position, scale, rotation and alpha are its display
// properties. Reset copies and run-time marks belong to the level runtime.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/Joint.h"
#include "leveldata/LevelFormat.h"

namespace game::leveldata {

// A point of a mover's path, in level coordinates, with its marker.
struct MoverPoint {
    double x = 0, y = 0;
    engine::ObjRef<> obj;
};

// Builder fields that name no record field: the catalogue row's values,
// marks the wiring and the collision handlers read, and the parts of
// objects made of several pictures and bodies.
struct PlayFields {
    std::optional<double> mydensity, myfriction, mybounce, TimeFreezeValue;
    std::string isSound, color, mode;
    bool isImmune = false, noGhost = false, isGem = false, isBouncer = false, isSpinner = false,
         ignoreCannon = false, canBreak = false, isAttached = false, isMovable = false;
    engine::ObjRef<> myHead, wing_left, wing_right;
    // Links: the rivets, the fixed anchor's joint; editor links: the chain,
    // the guide line and the end handles.
    engine::ObjRef<> Apivot, Bpivot, AmyPivot, BmyPivot, anchorObject, linkObj, lineObj, pointA, pointB;
    engine::physics::Joint anchor;
    // Movers: the path in path order, in level coordinates.
    std::vector<MoverPoint> points;
};

struct LevelObject : engine::Component {
    LevelValue objType, image, sheet, data, uuid, layer, physicType, physicsSheet, myShape, isReset, frames,
        iHasPhysics, isSaved, imageW, imageH, myW, myH, myValue, myHealth, Cmode, AI, density, friction, bounce, r,
        g, b, rb, gb, bb, temp2, cam_left, cam_right, isInterActive, ForceReStore;
    // Link, line and curve ends.
    LevelValue ApointX, ApointY, BpointX, BpointY, targetA, targetB, g_ApointX, g_ApointY, g_BpointX, g_BpointY;
    // The behaviour fields copyBehaviour carries, in its order.
    LevelValue myObjCam, myMode, mySenderID, myListenerID, myEvent, s_isMotorEnabled, s_maxMotorForce,
        s_maxMotorTorque, s_motorSpeed, left_limit, right_limit, MotorReverse, ReverseDelay, b_isMotorEnabled,
        b_maxMotorForce, b_maxMotorTorque, b_motorSpeed, b_left_limit, b_right_limit, b_MotorReverse,
        b_ReverseDelay, myReact;
    // A tiled static's strip and the rotation an editor object was built with.
    LevelValue isV, isH, tileH, tileV, isTileActive, myRot;

    // Fields of no record.
    std::optional<double> cgroup;  // a widget row's, carried and unused
    bool isCircle = false, isLine = false, isCurve = false, isLink = false, isGear = false;
    bool dontTrack = false;  // wisps and catchers are never tracked
    bool animat = false;     // drawn by a sprite
    // The picture inside an editor group (statics), its tint target, and a
    // background's rectangle in the editor.
    engine::ObjRef<> myObject, objToColor, myRec;
    // What the spawn, dynamic-object, link, gear and mover builders add.
    PlayFields play;

    // The member of a record field, or null when objects carry no such field.
    LevelValue* field(Field f);
    const LevelValue* field(Field f) const;
};

// Each listed field onto the object, from the same-named record field.
void copyFields(LevelObject& object, const LevelRecord& record, std::initializer_list<Field> fields);

// The 22 behaviour fields in their order.
const std::vector<Field>& behaviourFields();

// A record the editor could not build, kept as read so that the writer gives
// the line back: the first 94 values and the line number.
struct RawRecord : engine::Component {
    int line = 0;
    std::vector<std::string> values;
};

} // namespace game::leveldata
