#pragma once
// The time freeze: while released spirits fly, the player stops the level to
// draw a path for each of them. It costs one from the freeze stock and ends
// by its exit button, the back key, or the last waiting spirit's path.
namespace game::level {

class level;

// "timefreeze": the HUD's freeze button.
void timeFreeze(level& l);
// "TFExit": the freeze's exit button (the back key in "ftime").
void timeFreezeExit(level& l);
// The spirit paths' end of a freeze when no spirit is left waiting: the
// level resumed when paused, the freeze button hidden, GUI_MODE nil.
void endFreezeByPaths(level& l);

} // namespace game::level
