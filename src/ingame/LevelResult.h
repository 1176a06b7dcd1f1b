#pragma once
// The rules that turn a won play into its result: time bonus, gem points,
// freezes won, total, stars and skill points, with the best stars and score,
// the skill stock, the achievement counters and the reports they raise. A
// pure function of plain inputs and the save records it changes in place;
// the panel's tally gathers the inputs, sends the reports and saves.
#include <optional>
#include <string>
#include <vector>

#include "shell/SaveRecords.h"

namespace game::ingame {

// The result of one won play, revealed by the animated tally.
struct LevelResult {
    std::string episode;  // "1" to "3"
    int level = 0;        // 1 to 30
    double allowance = 20, remaining = 0;  // seconds; remaining may be negative
    double timeBonus = 0, gemPoints = 0, freezesWon = 0;
    double score = 0, total = 0;
    int stars = 1;
    double skillPointsEarned = 0;  // may be 0 or less
    double previousBest = 0;
    bool secondStarShown = false, thirdStarShown = false;  // set by the tally
};

// One gem slot in use: the points of one gem (absent until one landed) and
// how many landed.
struct GemTally {
    std::optional<double> value;
    double count = 0;
};

struct WinInputs {
    std::string episode;
    int level = 0;
    std::optional<std::string> timeBonusField;  // CAM's s_timebonus; absent or "f": 20 s
    double gTimer = 0;
    bool ghostEscaped = false;
    double score = 0;
    std::vector<GemTally> gems;  // slots 1 to currentNum
    std::optional<double> timeFreezeValue;
    double wispCount = 0, spiritCount = 0;
    double pointValue = 1000;  // lvlPointValue
    bool networkEnabled = false;
};

// A report for the game-network wrapper, in the order the rules raise them.
struct ResultReport {
    enum class Kind { Achievement, HighScore } kind = Kind::Achievement;
    std::string name;    // the achievement key
    double value = 0;    // its progress in percent, or the episode's total
    int episode = 0;     // HighScore only
    bool operator==(const ResultReport&) const = default;
};

struct WinOutcome {
    LevelResult result;
    std::vector<ResultReport> reports;
};

inline constexpr double kWispGoal = 10000, kSpiritGoal = 1000, kRelicGoal = 1000;
inline constexpr int kStarGoal = 90;  // three stars on each of an episode's 30 levels
inline constexpr double kDefaultAllowance = 20;
inline constexpr double kLeastPointValue = 1000;  // what the level adds to every point value

// Applies the fifteen steps, save aside: changes the won level's record, the
// first record (the game-wide counters) and the global record. A missing
// record is logged and stood in for by a blank one, so the rest still runs.
WinOutcome rateWin(const WinInputs& in, GlobalSaveRecord& global, EpisodeSaves& ep);

// The sum of bestHighScore over every record under an episode key ("1" to "5").
double getTotal_Points(const EpisodeSaves& ep, const std::string& episodeKey);

// The time bonus's multiplier: 11 for skill_time 0 and 10, then 10 + skill_time / 10.
double timeMultiplier(double skillTime);

// A gem count text as a number: 0, with a log line, when it is none.
double countFromText(const std::string& text);

} // namespace game::ingame
