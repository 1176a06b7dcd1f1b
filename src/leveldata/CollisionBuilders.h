#pragma once
// The invisible level geometry of "collision" records: boxes, movable boxes
// that collide with nothing, circles, lines and curves. In play a body; in
// the editor a coloured group with the record's fields for the writer.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildSquareCollision(LevelRecord& record, const BuildContext& context);
Built buildDynamicSquare(LevelRecord& record, const BuildContext& context);
Built buildCircleCollision(LevelRecord& record, const BuildContext& context);
Built buildLineCollision(LevelRecord& record, const BuildContext& context);
Built buildCurve(LevelRecord& record, const BuildContext& context);

} // namespace game::leveldata
