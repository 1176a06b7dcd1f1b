#pragma once
// Gears: an axle point the gear wiring turns its targets about. In play a
// pinned picture (or a hidden pin) in the physics layer, and an empty holder
// for the reader; in the editor a group with the record's fields.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildGear(LevelRecord& record, const BuildContext& context);

} // namespace game::leveldata
