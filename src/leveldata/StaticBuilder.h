#pragma once
// The static record's builder: a body-less picture of a sheet frame, drawn
// imageW x imageH times the record's scales (mirrored by their signs), tinted
// by its catalogue row and then by the record. In play an animated row gives a
// sprite; in the editor the picture sits in a group that carries the scales.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildStatic(const LevelRecord& record, const BuildContext& context);

} // namespace game::leveldata
