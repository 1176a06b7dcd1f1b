/*
 * Turns level counters into text for the debug display. debugCounts sends its lines through
 * debugText, the one place that tests the switch, while starThresholds only builds a string.
 */
#include "level/LevelDebug.h"

#include <cmath>

#include "engine/core/NumText.h"
#include "level/LevelState.h"
#include "shell/Game.h"

namespace game::level {

// The field is chosen by member pointer, so one function serves every counter on the display.
void debugText(engine::ObjRef<engine::Text> PerformanceOutput::*field, const std::string& text) {
    const Globals& g = globals();
    if (!g.switches.debugFps || !g.performance) return;
    if (auto t = (*g.performance).*field) t->setText(text);
}

void debugCounts(const LevelState& s) {
    debugText(&PerformanceOutput::TOObj, "TRK: " + std::to_string(s.trackedObjects().size()));
    debugText(&PerformanceOutput::MOVobj, "Moving Count: " + std::to_string(s.movingCount()));
    debugText(&PerformanceOutput::ASObj, "Spirits: " + std::to_string(s.getActiveSpirits()));
}

// For 1000 points the limits are 400 for two stars and 500 for three, each rounded to a whole
// number.
std::string starThresholds(double points) {
    return "Stars: (2)>=" + engine::numToText(std::round(points / 2.5)) +
           " (3)>=" + engine::numToText(std::round(points / 2));
}

} // namespace game::level
