#pragma once
// What every save brings up to date first: the level-coordinate ends of each
// link and line (from where its ends stand now), a curve's ends and inner
// points, and a warning for each palette camera whose rule counters were
// never set (they are saved as "f").
#include "engine/display/Group.h"

namespace game::editor {

void refreshBeforeSave(engine::Group& stage);

} // namespace game::editor
