#pragma once
// The top bar (load, play, save, reload, settings and the status lines'
// places), the right bar (tile, object list) and its layer panel of seven
// rows, and the two link buttons.
#include <string>

#include "editor/ChromeKit.h"

namespace game::editor {

// The layer names, row 1 to 7, shown as the panel title.
extern const char* const kLayerNames[7];

// Fills the group for "top-tab", "right-tab" or "right-tab-pop"; false for
// any other kind.
bool buildRight(ChromeKit& kit, engine::Group& group, const std::string& kind);
// The hidden link buttons A and B, each a group with an image and a label.
void buildLinkButtons(ChromeKit& kit, engine::Group& display);

} // namespace game::editor
