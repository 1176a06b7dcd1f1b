#pragma once
// What a won play leaves for the tally to read: the level's point value, par
// time and counts on level_display, the clock and the score board with its
// gem box on gameUI_dis, the escaped-spirit flag. Whatever is missing takes
// its default (allowance 20, score 0, no gems), with a log line.
#include <string>

#include "ingame/LevelResult.h"
#include "shell/ScreenServices.h"

namespace game::ingame {

WinInputs readWinInputs(const std::string& episode, int level);

// The HUD's score board, or null without the HUD group.
ScoreBoardFields* scoreBoard();
// The gem slot groups in use, slot 1 first.
std::vector<engine::ObjRef<engine::Group>> gemSlotsInUse();
GemSlotFields* gemSlot(const engine::ObjRef<engine::Group>& slot);

} // namespace game::ingame
