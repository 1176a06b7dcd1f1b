#pragma once
// The left tool bar and its five pop-outs. Closed, the bar shows only its tab
// at the left edge; its 50-point slide brings the tools out, and each pop-out
// slides 50 points out from behind the bar beside its lower tools.
#include <string>

#include "editor/ChromeKit.h"

namespace game::editor {

// Fills the group for "left-tab" or one of the "left-tab-pop-..." kinds;
// false for any other kind.
bool buildLeft(ChromeKit& kit, engine::Group& group, const std::string& kind);

} // namespace game::editor
