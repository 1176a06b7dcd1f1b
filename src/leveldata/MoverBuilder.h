#pragma once
// Movers: a path the mover wiring carries one object along. In play a hidden
// carrier and a marker per point, placed in the physics layer by the builder;
// in the editor a group keeping the path as plain points for the writer.
#include <string>
#include <vector>

#include "leveldata/KindBuilders.h"
#include "leveldata/LevelObject.h"

namespace game::leveldata {

Built buildMover(LevelRecord& record, const BuildContext& context);

// The points of a path field "x,y~x,y..." in path order; a piece that is not
// two finite numbers is dropped and named in dropped.
std::vector<MoverPoint> moverPath(const std::string& path, std::vector<std::string>& dropped);
// The path field of points: "x,y" joined by "~"; "f" without points.
std::string moverPathText(const std::vector<MoverPoint>& points);

} // namespace game::leveldata
