#pragma once
// The level's counters on the debug display (with the debugFps switch on).
#include <string>

#include "engine/display/Text.h"
#include "shell/fps.h"

namespace game::level {

class LevelState;

// The text of one of the display's fields; nothing while the switch is off.
void debugText(engine::ObjRef<engine::Text> PerformanceOutput::*field, const std::string& text);
// The list counters: tracked, moving and active spirits.
void debugCounts(const LevelState& state);
// The star thresholds the result tally uses: two stars at 1/2.5 of the
// level's points, three at half.
std::string starThresholds(double lvlPointValue);

} // namespace game::level
