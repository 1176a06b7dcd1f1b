// The whole road as one player plays it: tools/levels/make_chain.py writes a
// headless script that starts a new game in the real menus and plays every
// shipped level's recorded solution in order, through the level-complete
// panels, the skill screen and its purchases; the game binary runs it once.
// Each level it plays must be won in the save with the stars and best score
// its own replay gets, nothing may be refused, missing or missed, and once
// all ninety levels are shipped the road ends on the in-game credits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TextLines.h"
#include "shell/SaveFormat.h"
#include "support/RunFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readText;
using testsupport::stateValue;

const fs::path kSource = SP_TEST_SOURCE_DIR;
const fs::path kLevels = kSource / "data" / "levels";

struct Indexed {
    std::string name;
    int stars = 0;
    double best = 0;
};

// The shipped prefix of the play order: each level with a file, a row in
// index.tsv and a recorded solution, up to the first one that lacks any.
std::vector<Indexed> shippedRoad(const fs::path& levels = kLevels) {
    const std::string index = readText(levels / "index.tsv");
    std::vector<Indexed> road;
    for (int e = 1; e <= game::kSavedEpisodes; ++e)
        for (int n = 1; n <= game::kSavedLevels; ++n) {
            const std::string name = "ep_" + std::to_string(e) + "_lvl_" + std::to_string(n);
            std::optional<Indexed> row;
            for (const engine::text::Line& l : engine::text::lines(index)) {
                const std::vector<std::string_view> cols = engine::text::split(l.text, "\t");
                if (cols.size() < 5 || cols[0] != name) continue;
                const auto stars = engine::text::toInt(cols[3]);
                const auto best = engine::text::toNumber(cols[4]);
                if (stars && best) row = Indexed{name, *stars, *best};
            }
            if (!row || !fs::exists(levels / (name + ".lvl")) || !fs::exists(levels / "solutions" / (name + ".txt")))
                return road;
            road.push_back(*row);
        }
    return road;
}

// The log lines naming something refused or missing, or a button the script
// looked for and did not find.
std::string complaints(const std::string& log) {
    std::string found;
    for (const engine::text::Line& l : engine::text::lines(log))
        for (const char* word : {"refused", "missing", "nothing to hit", "script line"})
            if (l.text.find(word) != std::string_view::npos) {
                found += std::string(l.text) + "\n";
                break;
            }
    return found;
}

// The levels the trace shows starting, in order.
std::vector<std::string> levelStarts(const std::string& trace) {
    std::vector<std::string> names;
    for (const engine::text::Line& l : engine::text::lines(trace)) {
        const std::vector<std::string_view> w = engine::text::words(l.text);
        if (w.size() == 4 && w[1] == "level" && w[2] == "new") names.emplace_back(w[3]);
    }
    return names;
}

struct Chained {
    int status = -1;
    std::string log, trace, state;
    game::SaveFileContents save;
};

// Writes the road's script for the levels in levels and plays it from an
// empty documents directory; the game reads its levels there too.
Chained playChain(const fs::path& levels) {
    testsupport::TempDir dir;
    const std::string generate = "python3 '" + (kSource / "tools" / "levels" / "make_chain.py").string() +
                                 "' --levels '" + levels.string() + "' '" + (dir / "chain.txt") + "'";
    Chained c;
    if (std::system(generate.c_str()) != 0) {
        ADD_FAILURE() << generate;
        return c;
    }
    const std::string run = std::string("'") + SP_GAME_BINARY + "' --headless --window 480x320 --seed 1 --dev" +
                            " --levels-dir '" + levels.string() + "' --documents '" + dir.path() + "' --trace '" +
                            (dir / "trace.txt") + "' --script '" + (dir / "chain.txt") + "' > '" + (dir / "log.txt") +
                            "' 2>&1";
    c.status = std::system(run.c_str());
    c.log = readText(dir / "log.txt");
    c.trace = readText(dir / "trace.txt");
    c.state = readText(dir / "end.txt");
    c.save = game::parseSaveFile(readText(dir / game::kSaveFileName));
    return c;
}

const game::LevelSaveRecord* recordOf(const game::SaveFileContents& save, const std::string& level) {
    const int episode = level[3] - '0', number = std::atoi(level.c_str() + level.rfind('_') + 1);
    const auto& record = save.levels[episode - 1][number - 1];
    return record ? &*record : nullptr;
}

// The road was played in order without a complaint, each level won.
void expectRoadPlayed(const Chained& c, const std::vector<Indexed>& road) {
    EXPECT_EQ(c.status, 0) << c.log;
    EXPECT_EQ(complaints(c.log), "");
    std::vector<std::string> expected;
    for (const Indexed& level : road) expected.push_back(level.name);
    EXPECT_EQ(levelStarts(c.trace), expected) << "levels started, in order";
    for (const Indexed& level : road) {
        const game::LevelSaveRecord* record = recordOf(c.save, level.name);
        ASSERT_TRUE(record) << level.name;
        EXPECT_GE(record->timesWon.num(), 1) << level.name << " is not won";
    }
}

TEST(ChainedRun, PlaysEveryShippedLevelInOrderFromANewGame) {
    const std::vector<Indexed> road = shippedRoad();
    ASSERT_FALSE(road.empty());
    const Chained c = playChain(kLevels);
    expectRoadPlayed(c, road);
    for (const Indexed& level : road)
        if (const game::LevelSaveRecord* record = recordOf(c.save, level.name)) {
            EXPECT_EQ(record->MaxStars.num(), level.stars) << level.name;
            EXPECT_EQ(record->bestHighScore.num(), level.best) << level.name << " scores otherwise than alone";
        }
    if (road.size() == static_cast<std::size_t>(game::kSavedEpisodes * game::kSavedLevels))
        EXPECT_EQ(stateValue(c.state, "GUI_MODE"), "credits_ingame") << "the road does not end on the credits";
    else
        EXPECT_EQ(stateValue(c.state, "levelWon"), "1") << "the last level of the road is not won";
}

// A short road whose last solution assumes a skill step: the skill screen
// that comes up before it (the seven levels before earn ten points) buys
// the step with real taps, and the save keeps it, paid for.
TEST(ChainedRun, BuysWhatTheNextSolutionAssumesOnTheSkillScreen) {
    testsupport::TempDir dir;
    const fs::path levels = dir.path();
    fs::create_directories(levels / "solutions");
    std::ofstream index(levels / "index.tsv");
    const std::string shipped = readText(kLevels / "index.tsv");
    std::vector<Indexed> road;
    double points = 0;
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "ep_1_lvl_" + std::to_string(n);
        fs::copy_file(kLevels / (name + ".lvl"), levels / (name + ".lvl"));
        fs::copy_file(kLevels / "solutions" / (name + ".txt"), levels / "solutions" / (name + ".txt"));
        for (const engine::text::Line& l : engine::text::lines(shipped)) {
            std::vector<std::string_view> cols = engine::text::split(l.text, "\t");
            if (cols.size() < 7 || cols[0] != name) continue;
            cols.resize(7);
            for (const std::string_view col : cols) index << col << "\t";
            index << (n == 8 ? "power=10" : "-") << "\t-\n";
            if (n < 8) points += std::floor(*engine::text::toNumber(cols[4]) / 600 + 0.5);
        }
        road.push_back({name});
    }
    index.close();
    ASSERT_GE(points, 10) << "the levels before the last do not open the skill screen";
    const Chained c = playChain(levels);
    expectRoadPlayed(c, road);
    ASSERT_TRUE(c.save.global);
    EXPECT_EQ(c.save.global->skill_power.num(), 10);
    const game::LevelSaveRecord* last = recordOf(c.save, "ep_1_lvl_8");
    ASSERT_TRUE(last);
    EXPECT_EQ(c.save.global->skill_points.num(), points - 10 + std::floor(last->bestHighScore.num() / 600 + 0.5));
}

} // namespace
