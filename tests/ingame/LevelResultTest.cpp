/*
 * Runs rateWin on save records held in memory and checks three things: the result it returns, what
 * it writes into the saves, and the ordered list of reports. The fixture owns a global record and
 * the level records of three episodes, and passes the same ones to every rating. A second rating
 * in one test therefore sees the counters, flags and bests the first one left, and several tests
 * depend on that. Most inputs start from a win whose total equals its score, so a test sets only
 * the fields its rule needs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ingame/LevelResult.h"
#include "shell/ScreenServices.h"

namespace {

using game::GlobalSaveRecord;
using game::LevelSaveRecord;
using game::ingame::GemTally;
using game::ingame::rateWin;
using game::ingame::ResultReport;
using game::ingame::WinInputs;
using game::ingame::WinOutcome;
using Kind = ResultReport::Kind;

// A save as a new game makes it: every record of episodes 1 to 3.
class ResultRules : public ::testing::Test {
protected:
    // Records are read back by level number, so they are pushed in ascending order from level 1.
    // Episode 4 and level 31 stay absent, which the missing-record test needs.
    ResultRules() : global(GlobalSaveRecord::fresh()) {
        for (int e = 1; e <= 3; ++e)
            for (int l = 1; l <= 30; ++l) ep[std::to_string(e)].push_back(LevelSaveRecord::fresh(e, l));
    }

    // A win of episode 2, level 14 with nothing to add: total = score.
    static WinInputs plainWin(double score = 0) {
        WinInputs in;
        in.episode = "2";
        in.level = 14;
        in.timeBonusField = "20";
        // An escaped spirit earns no time bonus, and this is what keeps the total equal to the
        // score. Without it a win would get at least the flat 25.
        in.ghostEscaped = true;
        in.score = score;
        return in;
    }
    // Both records are the fixture's own, so what rateWin changes is still there on the next call.
    WinOutcome rate(const WinInputs& in) { return rateWin(in, global, ep); }
    LevelSaveRecord& record(const char* e, int l) { return ep[e][l]; }
    std::vector<std::string> achievements(const WinOutcome& out) {
        std::vector<std::string> names;
        for (const ResultReport& r : out.reports)
            if (r.kind == Kind::Achievement) names.push_back(r.name);
        return names;
    }
    // Returns the first report of that name, whatever its kind, or null when there is none. The
    // pointer leads into out, so it must not be kept after out is gone.
    const ResultReport* find(const WinOutcome& out, const std::string& name) {
        for (const ResultReport& r : out.reports)
            if (r.name == name) return &r;
        return nullptr;
    }

    engine::LogQuiet quiet;
    GlobalSaveRecord global;
    game::EpisodeSaves ep;
};

// The expected bonuses fit remaining seconds times (10 + skill_time / 10), where the skill part
// counts as at least 1. With 10 s left, skill_time 500 gives 10 * (10 + 50) = 600, while 0 and 10
// both give 10 * 11 = 110. With no time left the bonus is a flat 25, and an escaped spirit makes
// it 0.
TEST_F(ResultRules, TimeBonus) {
    struct Case {
        const char* what;
        std::optional<std::string> par;
        double gTimer, skillTime;
        bool escaped;
        double bonus;
    };
    const Case cases[] = {
        {"no time left", "20", 20, 0, false, 25},
        {"three seconds over", "20", 23, 0, false, 25},
        {"an escaped spirit with time left", "20", 5, 0, true, 0},
        {"skill_time 0", "20", 10, 0, false, 10 * 11},
        {"skill_time 10", "20", 10, 10, false, 10 * 11},
        {"skill_time 500", "20", 10, 500, false, 10 * 60},
        {"skill_time 1000", "20", 10, 1000, false, 10 * 110},
        {"an 'f' par time is 20 s", "f", 4, 0, false, 16 * 11},
        {"no camera is 20 s", std::nullopt, 4, 0, false, 16 * 11},
        {"a par time of 35", "35", 4, 0, false, 31 * 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinInputs in = plainWin();
        in.timeBonusField = c.par;
        in.gTimer = c.gTimer;
        in.ghostEscaped = c.escaped;
        global.skill_time = c.skillTime;
        const auto out = rate(in);
        EXPECT_EQ(out.result.timeBonus, c.bonus);
        // The remaining time is not cut off at zero: 23 s played against 20 s allowed leaves -3,
        // though the bonus is still 25.
        EXPECT_EQ(out.result.remaining, out.result.allowance - c.gTimer);
    }
}

// Three stars need half the point value and two need the point value / 2.5, both bounds included.
// Skill points step at 300 and 900 and not at every 300, so 899 still earns only 1.
TEST_F(ResultRules, StarsAndSkillPointsFollowTheTotal) {
    struct Case {
        double total, pointValue;
        int stars;
        double earned;
    };
    const Case cases[] = {
        {400, 1000, 2, 1},  // exactly P / 2.5
        {500, 1000, 3, 1},  // exactly P / 2
        {399.5, 1000, 1, 1},
        {299, 10000, 1, 0}, {300, 10000, 1, 1}, {899, 10000, 1, 1}, {900, 10000, 1, 2}, {0, 10000, 1, 0},
        // A point value that is no positive number counts as the least a level has.
        {500, 0, 3, 1}, {500, -5, 3, 1}, {500, std::numeric_limits<double>::quiet_NaN(), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // Reset for each row, because a rating adds its points to the saved ones and the last
        // check expects exactly 7 plus this row's share.
        global.skill_points = 7;
        WinInputs in = plainWin(c.total);
        in.pointValue = c.pointValue;
        const auto out = rate(in);
        EXPECT_EQ(out.result.total, c.total);
        EXPECT_EQ(out.result.stars, c.stars);
        EXPECT_EQ(out.result.skillPointsEarned, c.earned);
        EXPECT_EQ(global.skill_points.num(), 7 + c.earned);
    }
}

// The result reports -1, but the saved points stay at 7: a bad win is never charged to the
// player's balance.
TEST_F(ResultRules, ANegativeTotalEarnsNothing) {
    global.skill_points = 7;
    const auto out = rate(plainWin(-700));
    EXPECT_EQ(out.result.skillPointsEarned, -1);
    EXPECT_EQ(global.skill_points.num(), 7);
}

TEST_F(ResultRules, BestStarsNeverFall) {
    record("2", 14).MaxStars = 3;
    // The point value is left at its default here. Two stars for 450 place it above 900 (450 is
    // under half of it) and at most 1125 (450 reaches it / 2.5).
    EXPECT_EQ(rate(plainWin(450)).result.stars, 2);
    EXPECT_EQ(record("2", 14).MaxStars.num(), 3);
    record("2", 14).MaxStars = 0;
    EXPECT_EQ(rate(plainWin(10)).result.stars, 1);
    EXPECT_EQ(record("2", 14).MaxStars.num(), 1) << "a first win sets at least one star";
}

// An equal score leaves the record alone. previousBest is the value from before the win, so after
// 650 it still reads 600 while the save already holds 650.
TEST_F(ResultRules, BestScoreIsRaisedOnlyAboveTheOldOne) {
    record("2", 14).bestHighScore = 600;
    auto out = rate(plainWin(600));
    EXPECT_EQ(out.result.previousBest, 600);
    EXPECT_EQ(record("2", 14).bestHighScore.num(), 600);
    out = rate(plainWin(650));
    EXPECT_EQ(out.result.previousBest, 600);
    EXPECT_EQ(record("2", 14).bestHighScore.num(), 650);
}

TEST_F(ResultRules, TheWinThatCompletesAnEpisodesStarsReportsAtOnceAndOnce) {
    // The win below supplies the thirtieth set of three stars, so ScytheJourneyman appears only if
    // the new stars are saved before the episode is counted.
    for (int l = 1; l <= 29; ++l) record("1", l).MaxStars = 3;
    WinInputs in = plainWin(600);
    in.episode = "1";
    in.level = 30;
    auto out = rate(in);
    EXPECT_EQ(achievements(out), (std::vector<std::string>{"RelicHunter", "TheAdventurer", "WillOWhisperer",
                                                           "TheSpiritcollector", "ScytheJourneyman"}));
    // These flags on levels 1 and 30 are set along with the reports. They stay in the save, so the
    // same win rated again gives neither report.
    EXPECT_EQ(record("1", 1).Achievements_10.num(), 1);
    EXPECT_EQ(record("1", 30).Achievements_7.num(), 1);
    out = rate(in);
    EXPECT_EQ(find(out, "ScytheJourneyman"), nullptr);
    EXPECT_EQ(find(out, "TheAdventurer"), nullptr);
}

TEST_F(ResultRules, TheStarAchievementsNeedTheEarlierEpisodes) {
    for (const char* e : {"2", "3"})
        for (int l = 1; l <= 30; ++l) record(e, l).MaxStars = 3;
    auto out = rate(plainWin(600));
    EXPECT_EQ(find(out, "ScytheArtisan"), nullptr) << "episode 1 is not complete";
    // With episode 1 filled in as well, a single win reports all three star achievements at once,
    // in episode order. TheWarrior is missing because the win is on level 14, not 30.
    for (int l = 1; l <= 30; ++l) record("1", l).MaxStars = 3;
    out = rate(plainWin(600));
    EXPECT_EQ(achievements(out), (std::vector<std::string>{"RelicHunter", "WillOWhisperer", "TheSpiritcollector",
                                                           "ScytheJourneyman", "ScytheArtisan", "ScytheMaster"}));
}

TEST_F(ResultRules, TheLastLevelOfEachEpisode) {
    const std::pair<const char*, const char*> rows[] = {{"1", "TheAdventurer"}, {"2", "TheWarrior"}, {"3", "TheAscended"}};
    for (const auto& [episode, name] : rows) {
        SCOPED_TRACE(name);
        WinInputs in = plainWin(10);
        in.episode = episode;
        in.level = 30;
        EXPECT_NE(find(rate(in), name), nullptr);
        in.level = 29;
        EXPECT_EQ(find(rate(in), name), nullptr);
    }
}

// The reported total is 100 + 250 + 700 = 1050, so the new best has to be stored before the
// episode is summed. The high score comes last in the list and is sent only with the network
// enabled.
TEST_F(ResultRules, TheLeaderboardTotalIncludesTheNewBest) {
    record("2", 1).bestHighScore = 100;
    record("2", 30).bestHighScore = 250;
    record("1", 14).bestHighScore = 9999;  // another episode's
    WinInputs in = plainWin(700);
    in.networkEnabled = true;
    auto out = rate(in);
    ASSERT_FALSE(out.reports.empty());
    EXPECT_EQ(out.reports.back(), (ResultReport{Kind::HighScore, {}, 1050, 2}));
    in.networkEnabled = false;
    out = rate(in);
    for (const ResultReport& r : out.reports) EXPECT_EQ(r.kind, Kind::Achievement);
}

// The points are 50 * 3 + 20 * 1 = 170, which with the score of 100 makes 270. The two gems
// without a value add neither points nor count, so the relic counter goes from 40 to 40 + 3 + 1 =
// 44. It is reported as a percentage of 1000, hence 4.4.
TEST_F(ResultRules, Gems) {
    record("2", 14).Achievements_19 = 40;
    WinInputs in = plainWin(100);
    in.gems = {{50.0, 3}, {std::nullopt, 2}, {20.0, 1}};
    in.timeFreezeValue = 2;
    global.skill_totemtime = 1;
    auto out = rate(in);
    EXPECT_EQ(out.result.gemPoints, 170);
    EXPECT_EQ(out.result.total, 270);
    EXPECT_EQ(out.result.freezesWon, 2) << "the gem box's sum, not added per slot";
    EXPECT_EQ(global.skill_totemtime.num(), 3);
    EXPECT_EQ(record("2", 14).Achievements_19.num(), 44) << "a slot without a value counts nothing";
    EXPECT_DOUBLE_EQ(find(out, "RelicHunter")->value, 4.4);

    in.timeFreezeValue.reset();
    out = rate(in);
    EXPECT_EQ(out.result.freezesWon, 0) << "an absent freeze value counts 0";
}

// RelicHunter is reported even when the win adds nothing to it: 500 of 1000 is 50 percent, and
// both saved counters stay as they were.
TEST_F(ResultRules, NoGemsStillReportTheRelicCounter) {
    record("2", 14).Achievements_19 = 500;
    global.skill_totemtime = 4;
    const auto out = rate(plainWin(100));
    EXPECT_EQ(out.result.gemPoints, 0);
    EXPECT_EQ(out.result.freezesWon, 0);
    EXPECT_EQ(global.skill_totemtime.num(), 4);
    EXPECT_EQ(record("2", 14).Achievements_19.num(), 500);
    ASSERT_NE(find(out, "RelicHunter"), nullptr);
    EXPECT_EQ(find(out, "RelicHunter")->value, 50);
}

// timesWon is taken as already including the win being rated: 50 reports, while 49 does not. The
// match is exact, so 51 gives nothing either. The report comes first in the list, and its name
// holds single-byte accented letters, not UTF-8.
TEST_F(ResultRules, DejavuComesWithTheFiftiethWinOnly) {
    record("2", 14).timesWon = 49;
    EXPECT_EQ(find(rate(plainWin()), game::achievement::Dejavu), nullptr);
    record("2", 14).timesWon = 50;
    const auto out = rate(plainWin());
    ASSERT_FALSE(out.reports.empty());
    EXPECT_EQ(out.reports.front(), (ResultReport{Kind::Achievement, "D\xE9j\xE0vu", 100, 0}));
    EXPECT_EQ(record("2", 14).Achievements_17.num(), 1);
    record("2", 14).timesWon = 51;
    EXPECT_EQ(find(rate(plainWin()), game::achievement::Dejavu), nullptr);
}

// The wisp goal is 10000 and the spirit goal 1000. The win that crosses a goal is added in full
// (9990 + 20 = 10010) but its report is held at 100. After that the counter no longer grows and no
// report is made. Both counters live in the first record of episode 1, whichever level was won.
TEST_F(ResultRules, CountersStopAtTheirGoalWithOneFullReport) {
    record("1", 1).Achievements_15 = 9990;
    record("1", 1).Achievements_16 = 999;
    WinInputs in = plainWin();
    in.wispCount = 20;
    in.spiritCount = 4;
    auto out = rate(in);
    EXPECT_EQ(record("1", 1).Achievements_15.num(), 10010);
    EXPECT_EQ(record("1", 1).Achievements_16.num(), 1003);
    EXPECT_EQ(find(out, "WillOWhisperer")->value, 100);
    EXPECT_EQ(find(out, "TheSpiritcollector")->value, 100);
    out = rate(in);
    EXPECT_EQ(record("1", 1).Achievements_15.num(), 10010);
    EXPECT_EQ(find(out, "WillOWhisperer"), nullptr);
    EXPECT_EQ(find(out, "TheSpiritcollector"), nullptr);
}

// The share is a percentage of the goal: 100 + 400 = 500 of 10000 is 5, and 10 of 1000 is 1.
TEST_F(ResultRules, CountersBelowTheirGoalReportTheirShare) {
    record("1", 1).Achievements_15 = 100;
    WinInputs in = plainWin();
    in.wispCount = 400;
    in.spiritCount = 10;
    const auto out = rate(in);
    EXPECT_EQ(find(out, "WillOWhisperer")->value, 5);
    EXPECT_EQ(find(out, "TheSpiritcollector")->value, 1);
}

// The saves carry over between ratings but the result must not. After a win of 500 + 100 with
// three stars, a win of 10 shows one star, no gem points and no second star.
TEST_F(ResultRules, EachRatingStartsAfresh) {
    WinInputs in = plainWin(500);
    in.gems = {{100.0, 1}};
    auto first = rate(in);
    EXPECT_EQ(first.result.stars, 3);
    const auto second = rate(plainWin(10));
    EXPECT_EQ(second.result.stars, 1);
    EXPECT_EQ(second.result.gemPoints, 0);
    EXPECT_FALSE(second.result.secondStarShown);
}

// Neither episode 4 nor level 31 exists in the saves. The rating logs this and goes on, so the
// total of 900 still pays its 2 skill points into the global record. The capture has to exist
// before the call to see the line.
TEST_F(ResultRules, AMissingRecordIsLoggedAndTheRestStillRuns) {
    engine::LogCapture log;
    WinInputs in = plainWin(900);
    in.episode = "4";
    in.level = 31;
    const auto out = rate(in);
    EXPECT_EQ(out.result.skillPointsEarned, 2);
    EXPECT_EQ(global.skill_points.num(), 2);
    EXPECT_TRUE(log.contains("no save record"));
}

} // namespace
