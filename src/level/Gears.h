#pragma once
// Gears: a motor that turns an object about the gear's position, either held
// to the world (an anchored gear: only targetB) or between two objects (a
// two-target gear). Wired on the first start and on every replay; a gear
// whose targets are missing is not wired.
#include "engine/core/ObjRef.h"

namespace game::level {

class level;

void wireGear(level& l, const engine::ObjRef<>& gear);

// The object a target field names: a uuid of 23 characters, found in the
// physics layer; null for "f", another length or an object not there.
engine::ObjRef<> targetObject(level& l, const engine::DisplayObject& obj, bool endA);
// The target field holds a uuid (23 characters) rather than "f".
bool targetSet(const engine::DisplayObject& obj, bool endA);

} // namespace game::level
