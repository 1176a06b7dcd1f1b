#pragma once
// Spawns: the creatures, wisps, gems, cannons and the catcher portal. In play
// the creature's picture with its body (the flyer a group it places itself);
// in the editor a group with the record's fields for the writer.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildSpawn(LevelRecord& record, const BuildContext& context);

} // namespace game::leveldata
