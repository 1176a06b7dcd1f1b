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
#include "leveldata/LevelFormat.h"

namespace game::leveldata {

struct LevelObject : engine::Component {
    LevelValue objType, image, sheet, data, uuid, layer, physicType, physicsSheet, myShape, isReset, frames,
        iHasPhysics, isSaved, imageW, imageH, myW, myH, myValue, myHealth, Cmode, AI, density, friction, bounce, r,
        g, b, rb, gb, bb, temp2, cam_left, cam_right;
    // Link, line and curve ends.
    LevelValue ApointX, ApointY, BpointX, BpointY, targetA, targetB, g_ApointX, g_ApointY, g_BpointX, g_BpointY;
    // The behaviour fields copyBehaviour carries, in its order.
    LevelValue myObjCam, myMode, mySenderID, myListenerID, myEvent, s_isMotorEnabled, s_maxMotorForce,
        s_maxMotorTorque, s_motorSpeed, left_limit, right_limit, MotorReverse, ReverseDelay, b_isMotorEnabled,
        b_maxMotorForce, b_maxMotorTorque, b_motorSpeed, b_left_limit, b_right_limit, b_MotorReverse,
        b_ReverseDelay, myReact;

    // Fields of no record.
    std::optional<double> cgroup;  // a widget row's, carried and unused
    bool isCircle = false, isLine = false, isCurve = false;
    bool dontTrack = false;  // wisps and catchers are never tracked
    bool animat = false;     // drawn by a sprite
    // The picture inside an editor group (statics), its tint target, and a
    // background's rectangle in the editor.
    engine::ObjRef<> myObject, objToColor, myRec;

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
