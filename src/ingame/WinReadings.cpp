/*
 * Gathers a won play's figures from the level display and HUD groups held in the globals into one
 * WinInputs. The level and the HUD are read separately, so either may be missing while the other
 * still counts. Gems are taken slot by slot from the score board's box, in slot order. Nothing is
 * changed in the groups; the pointers handed out by scoreBoard and gemSlot refer to live fields,
 * so they should not be kept beyond the group's life.
 */
#include "ingame/WinReadings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "shell/dmBitmapFont.h"

namespace game::ingame {
namespace {

double slotCount(const GemSlotFields& slot) {
    // A stored count wins; the number's displayed text is parsed only when there is none.
    if (slot.count) return *slot.count;
    auto text = slot.number.as<BitmapText>();
    return countFromText(text ? text->getText() : std::string());
}

void readLevel(WinInputs& in) {
    const auto* level = fieldsOf<LevelDisplayFields>(globals().level_display);
    if (!level) {
        engine::log("result: no level state; defaults taken");
        // Only the time bonus is cleared; the point value and the two counts keep the initial
        // 1000, 0 and 0 of WinInputs.
        in.timeBonusField.reset();
        return;
    }
    in.pointValue = level->lvlPointValue;
    in.wispCount = level->wispCount;
    in.spiritCount = level->spiritCount;
    in.timeBonusField = level->camTimeBonus;
    if (!level->camTimeBonus) engine::log("result: the level has no camera; allowance 20 s");
}

void readHud(WinInputs& in) {
    const auto& hud = globals().gameUI_dis;
    // Looked up apart from the score board, so the clock is still read when the board is missing.
    if (const auto* clock = fieldsOf<LevelClockFields>(hud)) in.gTimer = clock->gTimer;
    const ScoreBoardFields* board = fieldsOf<ScoreBoardFields>(hud);
    if (!board) {
        engine::log("result: no score board; score 0, no gems");
        return;
    }
    in.score = board->score;
    in.timeFreezeValue = board->TimeFreezeValue;
    for (const auto& slot : gemSlotsInUse())
        if (const GemSlotFields* f = gemSlot(slot)) in.gems.push_back({f->myValue, slotCount(*f)});
}

} // namespace

ScoreBoardFields* scoreBoard() { return fieldsOf<ScoreBoardFields>(globals().gameUI_dis); }

std::vector<engine::ObjRef<engine::Group>> gemSlotsInUse() {
    std::vector<engine::ObjRef<engine::Group>> slots;
    const ScoreBoardFields* board = scoreBoard();
    if (!board) return slots;
    // currentNum is held to the box's size before it is used as an index: with 5 places, 7 reads 5
    // and -1 reads none.
    const int inUse = std::clamp(board->currentNum, 0, static_cast<int>(board->GEMBOX.size()));
    for (int i = 0; i < inUse; ++i)
        if (board->GEMBOX[i]) slots.push_back(board->GEMBOX[i]);
    // Compared with the unclamped currentNum, so the line is logged both for a number beyond the
    // box and for an empty place within it.
    if (static_cast<int>(slots.size()) < board->currentNum) engine::log("result: the gem box lacks slots in use");
    return slots;
}

GemSlotFields* gemSlot(const engine::ObjRef<engine::Group>& slot) { return slot ? slot->findData<GemSlotFields>() : nullptr; }

WinInputs readWinInputs(const std::string& episode, int level) {
    WinInputs in;
    in.episode = episode;
    in.level = level;
    in.ghostEscaped = globals().lvlGhostExcaped;
    in.networkEnabled = globals().gamenetworkEnabled;
    readLevel(in);
    readHud(in);
    return in;
}

} // namespace game::ingame
