// The whole road as one player plays it: tools/levels/make_chain.py writes a
// headless script that starts a new game in the real menus and plays every
// shipped level's recorded solution in order, through the level-complete
// panels, the skill screen and its purchases; the game binary runs it once.
// Each level it plays must be won in the save with the stars and best score
// its own replay gets, nothing may be refused, missing or missed, and once
// all ninety levels are shipped the road ends on the in-game credits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TextLines.h"
#include "shell/SaveFormat.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = SP_TEST_SOURCE_DIR;
const fs::path kLevels = kSource / "data" / "levels";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct Indexed {
    std::string name;
    int stars = 0;
    double best = 0;
};

// The shipped prefix of the play order: each level with a file, a row in
// index.tsv and a recorded solution, up to the first one that lacks any.
std::vector<Indexed> shippedRoad() {
    const std::string index = readText(kLevels / "index.tsv");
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
            if (!row || !fs::exists(kLevels / (name + ".lvl")) || !fs::exists(kLevels / "solutions" / (name + ".txt")))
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

std::string stateValue(const std::string& state, const std::string& key) {
    for (const engine::text::Line& l : engine::text::lines(state))
        if (const auto value = engine::text::keyValue(l.text, key)) return std::string(*value);
    return "<absent>";
}

TEST(ChainedRun, PlaysEveryShippedLevelInOrderFromANewGame) {
    const std::vector<Indexed> road = shippedRoad();
    ASSERT_FALSE(road.empty());
    testsupport::TempDir dir;
    const std::string generate = "python3 '" + (kSource / "tools" / "levels" / "make_chain.py").string() +
                                 "' --levels '" + kLevels.string() + "' '" + (dir / "chain.txt") + "'";
    ASSERT_EQ(std::system(generate.c_str()), 0) << generate;
    const std::string run = std::string("'") + SP_GAME_BINARY + "' --headless --window 480x320 --seed 1 --dev" +
                            " --documents '" + dir.path() + "' --trace '" + (dir / "trace.txt") + "' --script '" +
                            (dir / "chain.txt") + "' > '" + (dir / "log.txt") + "' 2>&1";
    const int status = std::system(run.c_str());
    const std::string log = readText(dir / "log.txt"), trace = readText(dir / "trace.txt");
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(complaints(log), "");

    std::vector<std::string> expected;
    for (const Indexed& level : road) expected.push_back(level.name);
    EXPECT_EQ(levelStarts(trace), expected) << "levels started, in order";

    ASSERT_TRUE(fs::exists(dir / game::kSaveFileName)) << log;
    const game::SaveFileContents save = game::parseSaveFile(readText(dir / game::kSaveFileName));
    for (const Indexed& level : road) {
        const int episode = level.name[3] - '0', number = std::atoi(level.name.c_str() + level.name.rfind('_') + 1);
        const auto& record = save.levels[episode - 1][number - 1];
        ASSERT_TRUE(record) << level.name;
        EXPECT_GE(record->timesWon.num(), 1) << level.name << " is not won";
        EXPECT_EQ(record->MaxStars.num(), level.stars) << level.name;
        EXPECT_EQ(record->bestHighScore.num(), level.best) << level.name << " scores otherwise than alone";
    }
    const std::string state = readText(dir / "end.txt");
    if (road.size() == static_cast<std::size_t>(game::kSavedEpisodes * game::kSavedLevels))
        EXPECT_EQ(stateValue(state, "GUI_MODE"), "credits_ingame") << "the road does not end on the credits";
    else
        EXPECT_EQ(stateValue(state, "levelWon"), "1") << "the last level of the road is not won";
}

} // namespace
