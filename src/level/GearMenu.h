#pragma once
// The pause panel's five items appearing and going one by one. Each cancels
// the other's pending steps, so a quick reopen is not hidden by a close.
namespace game::level {

class level;

// Items 1 to 5 shown at 60, 120, ... 300 ms.
void showGearItems(level& l);
// Items 5 to 1 hidden at 30, 60, ... 150 ms.
void hideGearItems(level& l);

} // namespace game::level
