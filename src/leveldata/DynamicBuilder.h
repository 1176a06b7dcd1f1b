#pragma once
// Dynamic objects and spinners: planks, stones, wheels, bouncers and glass.
// In play the picture with its body (bouncers a sprite); in the editor a
// group with the record's fields for the writer.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildDynamicObject(LevelRecord& record, const BuildContext& context);

} // namespace game::leveldata
