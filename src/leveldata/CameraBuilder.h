#pragma once
// The camera record's builder: a hidden group whose 480 x 320 frame, placed
// and scaled by the reader, marks what the screen shows, and CAM with the
// level's rule counters. Hidden in both modes; the editor shows it on demand.
#include <string>

#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildCamera(const std::string& name, bool isEditor, const LevelRecord& record, const BuildContext& context);

} // namespace game::leveldata
