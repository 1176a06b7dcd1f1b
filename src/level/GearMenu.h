#pragma once
// The pause panel's five items appearing and going one by one, the panel's
// backing growing and shrinking, the score board put back before a level is
// left, and the resume after the in-level skill screen. The item steps cancel
// each other's pending steps, so a quick reopen is not hidden by a close.
#include <functional>

#include "engine/display/DisplayObject.h"
#include "engine/timer/Timer.h"

namespace game::level {

class level;

// The slide-out panel's own busy marks, on its backing rectangle.
struct GearPanelMarks : engine::Component {
    bool moving = false;
    engine::TimerHandle closeStep;  // the close's hide of the panel, 310 ms on
};

// Items 1 to 5 shown at 60, 120, ... 300 ms.
void showGearItems(level& l);
// Items 5 to 1 hidden at 30, 60, ... 150 ms.
void hideGearItems(level& l);

// The panel's backing grows to its open width (x + 140) or shrinks back to
// 20 (x - 140) over ms, marked moving until then; done runs at the end.
void resizePanel(bool open, double ms, std::function<void()> done = {});
// The panel's backing is resizing.
bool panelMoving();

// The score board back at its resting place at alpha 0, faded in 2000 ms later.
void restoreScoreBoard(level& l);
// The resume after the in-level skill screen: HUD shown, overlay off, slash
// input, manager, rule check, physics and audio running again.
void avatarExit(level& l);

} // namespace game::level
