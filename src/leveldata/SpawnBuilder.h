#pragma once
// Spawns: the creatures, wisps, gems, cannons and the catcher portal. In play
// the creature's picture with its body (the flyer a group it places itself);
// in the editor a group with the record's fields for the writer.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildSpawn(LevelRecord& record, const BuildContext& context);

// cam_left and cam_right feed a freed jumper's push and a bomb's blast, so
// they must end as numbers: 0 for a jumper, a bomb's cam_left 10. The reader
// and the editor's palette both fill them, so that a placed creature saves
// what the same creature read back saves.
void spawnPushDefaults(const std::string& name, bool jumper, LevelValue& camLeft, LevelValue& camRight);

// The scale of a creature's shape-table body: its drawn width over the
// frame's own width, over shapeDivisor, less 0.02 (a body a little inside
// the picture).
inline double spawnShapeScale(double drawnWidth, double frameWidth, double divisor) {
    return drawnWidth / frameWidth / divisor - 0.02;
}

} // namespace game::leveldata
