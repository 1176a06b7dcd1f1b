/*
 * Links record fields to the like-named members of LevelObject through one table of member
 * pointers. copyFields walks a list of fields, asks field() for each member's address and assigns
 * the record's value there; behaviourFields supplies one such list. A field missing from the table
 * is passed over in silence, so the table decides what can be copied or looked up by field.
 */
#include "leveldata/LevelObject.h"

#include <utility>

namespace game::leveldata {
namespace {

using Member = LevelValue LevelObject::*;

// Every record-named member, by its record field.
const std::vector<std::pair<Field, Member>>& members() {
    using F = Field;
    using O = LevelObject;
    // Built once, on first use, and shared by the objects, since it holds member pointers and not
    // addresses. A new record-named member needs a row here, or copyFields will leave it untouched
    // without a word.
    static const std::vector<std::pair<Field, Member>> table{
        {F::objType, &O::objType},
        {F::isV, &O::isV},
        {F::isH, &O::isH},
        {F::tileH, &O::tileH},
        {F::tileV, &O::tileV},
        {F::isTileActive, &O::isTileActive},
        {F::myRot, &O::myRot},
        {F::image, &O::image},
        {F::sheet, &O::sheet},
        {F::data, &O::data},
        {F::uuid, &O::uuid},
        {F::layer, &O::layer},
        {F::physicType, &O::physicType},
        {F::physicsSheet, &O::physicsSheet},
        {F::myShape, &O::myShape},
        {F::isReset, &O::isReset},
        {F::frames, &O::frames},
        {F::iHasPhysics, &O::iHasPhysics},
        {F::isSaved, &O::isSaved},
        {F::imageW, &O::imageW},
        {F::imageH, &O::imageH},
        {F::myW, &O::myW},
        {F::myH, &O::myH},
        {F::myValue, &O::myValue},
        {F::myHealth, &O::myHealth},
        {F::Cmode, &O::Cmode},
        {F::AI, &O::AI},
        {F::density, &O::density},
        {F::friction, &O::friction},
        {F::bounce, &O::bounce},
        {F::r, &O::r},
        {F::g, &O::g},
        {F::b, &O::b},
        {F::rb, &O::rb},
        {F::gb, &O::gb},
        {F::bb, &O::bb},
        {F::temp2, &O::temp2},
        {F::cam_left, &O::cam_left},
        {F::cam_right, &O::cam_right},
        {F::isInterActive, &O::isInterActive},
        {F::ForceReStore, &O::ForceReStore},
        {F::ApointX, &O::ApointX},
        {F::ApointY, &O::ApointY},
        {F::BpointX, &O::BpointX},
        {F::BpointY, &O::BpointY},
        {F::targetA, &O::targetA},
        {F::targetB, &O::targetB},
        {F::g_ApointX, &O::g_ApointX},
        {F::g_ApointY, &O::g_ApointY},
        {F::g_BpointX, &O::g_BpointX},
        {F::g_BpointY, &O::g_BpointY},
        {F::myObjCam, &O::myObjCam},
        {F::myMode, &O::myMode},
        {F::mySenderID, &O::mySenderID},
        {F::myListenerID, &O::myListenerID},
        {F::myEvent, &O::myEvent},
        {F::s_isMotorEnabled, &O::s_isMotorEnabled},
        {F::s_maxMotorForce, &O::s_maxMotorForce},
        {F::s_maxMotorTorque, &O::s_maxMotorTorque},
        {F::s_motorSpeed, &O::s_motorSpeed},
        {F::left_limit, &O::left_limit},
        {F::right_limit, &O::right_limit},
        {F::MotorReverse, &O::MotorReverse},
        {F::ReverseDelay, &O::ReverseDelay},
        {F::b_isMotorEnabled, &O::b_isMotorEnabled},
        {F::b_maxMotorForce, &O::b_maxMotorForce},
        {F::b_maxMotorTorque, &O::b_maxMotorTorque},
        {F::b_motorSpeed, &O::b_motorSpeed},
        {F::b_left_limit, &O::b_left_limit},
        {F::b_right_limit, &O::b_right_limit},
        {F::b_MotorReverse, &O::b_MotorReverse},
        {F::b_ReverseDelay, &O::b_ReverseDelay},
        {F::myReact, &O::myReact},
    };
    return table;
}

} // namespace

LevelValue* LevelObject::field(Field f) {
    for (const auto& [field, member] : members())
        if (field == f) return &(this->*member);
    // Fields such as x, y, rotation and name end here, for they live on the display object.
    return nullptr;
}

// The cast lets both overloads share one lookup, which writes nothing to the object; the result
// turns back into a pointer to const.
const LevelValue* LevelObject::field(Field f) const { return const_cast<LevelObject*>(this)->field(f); }

void copyFields(LevelObject& object, const LevelRecord& record, std::initializer_list<Field> fields) {
    // The assignment is unconditional: a listed field replaces whatever the builder had put in
    // that member. With {myW, x}, myW is written and x is skipped, since field() gives null for
    // it.
    for (Field f : fields)
        if (LevelValue* v = object.field(f)) *v = record[f];
}

const std::vector<Field>& behaviourFields() {
    using F = Field;
    // Each entry has its row in members(), so copyFields can carry the whole list. Callers get a
    // reference to the one static vector.
    static const std::vector<Field> fields{
        F::myObjCam,         F::myMode,          F::mySenderID,       F::myListenerID,   F::myEvent,
        F::s_isMotorEnabled, F::s_maxMotorForce, F::s_maxMotorTorque, F::s_motorSpeed,   F::left_limit,
        F::right_limit,      F::MotorReverse,    F::ReverseDelay,     F::b_isMotorEnabled, F::b_maxMotorForce,
        F::b_maxMotorTorque, F::b_motorSpeed,    F::b_left_limit,     F::b_right_limit,  F::b_MotorReverse,
        F::b_ReverseDelay,   F::myReact,
    };
    return fields;
}

} // namespace game::leveldata
