#pragma once
// Spawns: the creatures, wisps, gems, cannons and the catcher portal. In play
// the creature's picture with its body (the flyer a group it places itself);
// in the editor a group with the record's fields for the writer.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildSpawn(LevelRecord& record, const BuildContext& context);

// The scale of a creature's shape-table body: its drawn width over the
// frame's own width, over shapeDivisor, less 0.02 (a body a little inside
// the picture).
inline double spawnShapeScale(double drawnWidth, double frameWidth, double divisor) {
    return drawnWidth / frameWidth / divisor - 0.02;
}

} // namespace game::leveldata
