// The level's state as name=value lines, for scripts ("state FILE") and the
// level tests: flags 0 or 1, GUI_MODE empty while playing.
#include "engine/core/NumText.h"
#include "engine/physics/World.h"
#include "level/LevelMarks.h"
#include "level/StartTimeline.h"
#include "level/level.h"
#include "leveldata/LevelCamera.h"
#include "shell/Game.h"

namespace game::level {
namespace {

std::string flag(bool b) { return b ? "1" : "0"; }
std::string num(double v) { return engine::numToText(v); }
// Sizes go through num as well, so counts and measured values are written in the same number form.
std::string count(std::size_t n) { return num(static_cast<double>(n)); }

// Rows become count:value joined by commas: 3 wisps at 50 and 1 at 100 give "3:50,1:100". No rows
// give an empty text.
std::string tally(const LevelState& s) {
    std::string out;
    for (const TallyRow& row : s.wispTally) out += (out.empty() ? "" : ",") + num(row.count) + ":" + num(row.value);
    return out;
}

// The gem box's slots in use, as colour:count, in slot order.
std::string gemBox(const ScoreBoardFields* board) {
    std::string out;
    if (!board) return out;
    for (const auto& slot : board->GEMBOX) {
        // Unused slots leave no gap: red with 2 in the first slot and blue with 1 in the third
        // give "red:2,blue:1". A colour whose count is unset is written with 0.
        const GemSlotFields* f = slot ? slot->findData<GemSlotFields>() : nullptr;
        if (!f || f->color.empty()) continue;
        out += (out.empty() ? "" : ",") + f->color + ":" + num(f->count.value_or(0));
    }
    return out;
}

// The level's save record, when the save holds one.
const LevelSaveRecord* saveRecord(const LevelState& s) {
    const SaveList<LevelSaveRecord>* episode = globals().ep_.find(s.getEP());
    // A negative number becomes a huge one in this cast and fails the range test below, just as 0
    // does.
    const auto n = static_cast<std::size_t>(s.getLV());
    // The list counts from 1, so the last valid index is its size itself: with 20 records, 20 is
    // found and 21 gives null.
    return episode && n >= 1 && n <= episode->size() ? &(*episode)[n] : nullptr;
}

} // namespace

// Gathers every source first and then writes the whole list in one fixed order. start_ must be
// set, as it is used without a test, and reading the particle count loads the kit if nothing has
// yet.
std::vector<std::pair<std::string, std::string>> level::stateLines() {
    const LevelState& s = state_;
    // This lookup makes the fields when the root exists without them, and the report then shows
    // their defaults. So onCollisionDelay reads 1 on a fresh root but 0 with no root at all.
    const LevelRootFields* root = rootFields();
    const LevelClockFields* clock = clockFields();
    const LevelDisplayFields* d = displayFields();
    const leveldata::LevelCamera* cam = leveldata::CAM();
    const Globals& g = globals();
    const auto& global = g.g_saveData;
    const LevelSaveRecord* record = saveRecord(s);
    // Kept optional so that an unset count is written as empty text and stays distinct from a real
    // 0.
    const std::optional<int> pathing = s.getPathingSpirits();
    const ScoreBoardFields* score = fieldsOf<ScoreBoardFields>(globals().gameUI_dis);
    // An absent source never drops a line, so readers can count on every name being there. Flags
    // and plain numbers fall back to 0, while the camera counts, skill stocks and play records
    // fall back to empty text. The skill lines read entry 1 of a list that counts from 1, so
    // testing that it is not empty is enough.
    return {
        {"levelName", s.getLevel()},
        {"levelStart", num(start_->startedAt())},
        {"levelRunning", flag(s.levelRunning)},
        {"levelPaused", flag(s.levelPaused)},
        {"levelStarted", flag(s.levelStarted)},
        {"friendlyLost", flag(s.friendlyLost)},
        {"levelWon", flag(d && d->levelWon)},
        {"GUI_MODE", d && d->GUI_MODE ? *d->GUI_MODE : ""},
        {"secondsElapsed", num(s.secondsElapsed)},
        {"gTimer", num(clock ? clock->gTimer : 0)},
        {"ruleCheckOn", flag(ruleCheckOn_)},
        {"activeSpirits", num(s.getActiveSpirits())},
        {"spiritCount", num(d ? d->spiritCount : 0)},
        {"score", num(score ? score->score : 0)},
        {"gemSlots", num(score ? score->currentNum : 0)},
        {"gemBox", gemBox(score)},
        {"pathingSpirits", pathing ? num(*pathing) : ""},
        {"tracked", count(s.trackedObjects().size())},
        {"moving", count(s.movingCount())},
        {"allMoving", count(s.allMovingList().size())},
        {"resetObjects", count(s.getResetObject().size())},
        {"dynamicSpawns", count(s.dynamicSpawnCount())},
        {"emitters", count(s.emitterCount())},
        {"particles", num(static_cast<double>(particles().count()))},
        {"lvlPointValue", num(d ? d->lvlPointValue : 0)},
        {"wispTally", tally(s)},
        {"s_spawndeath", cam ? num(leveldata::LevelCamera::count(cam->s_spawndeath)) : ""},
        {"s_eventCount", cam ? num(leveldata::LevelCamera::count(cam->s_eventCount)) : ""},
        {"s_nextCam", cam ? num(leveldata::LevelCamera::count(cam->s_nextCam)) : ""},
        {"POP_GEAR", num(root ? root->POP_GEAR : 0)},
        {"isTimeFreeze", flag(root && root->isTimeFreeze)},
        {"bombMoving", flag(clock && clock->bombMoving)},
        {"gravity", num(engine::physics::getGravity().y)},
        {"physicsRunning", flag(engine::physics::isRunning())},
        {"onCollisionDelay", flag(root && root->onCollisionDelay)},
        {"skill_totemtime", global.empty() ? "" : global[1].skill_totemtime.text()},
        {"skill_bombs", global.empty() ? "" : global[1].skill_bombs.text()},
        {"timesPlayed", record ? record->timesPlayed.text() : ""},
        {"timesWon", record ? record->timesWon.text() : ""},
        {"timesFailed", record ? record->timesFailed.text() : ""},
    };
}

} // namespace game::level
