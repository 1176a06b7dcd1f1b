// The shipped levels, played by the real game binary headless as a player's
// recorded solution or an idle player would play them: each recorded solution
// wins with the stars and best score data/levels/index.tsv gives, no level is
// won by waiting, and the check tool has nothing to say about any of them.
// One test per level and solution, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TextLines.h"
#include "shell/SaveFormat.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = fs::path(SP_TEST_SOURCE_DIR) / "data" / "levels";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file stems in dir with this extension, sorted so test names are stable.
std::vector<std::string> stems(const fs::path& dir, const std::string& ext) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ext) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> shippedLevels() { return stems(kLevels, ".lvl"); }
std::vector<std::string> recordedSolutions() { return stems(kLevels / "solutions", ".txt"); }

// "ep_1_lvl_4.1star" -> level "ep_1_lvl_4", one-star solution.
struct SolutionName {
    std::string level;
    bool oneStar = false;
};
SolutionName splitSolution(const std::string& stem) {
    const std::size_t dot = stem.find('.');
    if (dot == std::string::npos) return {stem, false};
    return {stem.substr(0, dot), stem.substr(dot + 1) == "1star"};
}

struct Expected {
    int stars = 0;
    double best = 0;
};

// index.tsv: name, idea, kinds introduced, stars and best score of the
// three-star solution, then of the one-star solution ("-" where none).
std::optional<Expected> expectedFor(const SolutionName& s) {
    const std::string text = readText(kLevels / "index.tsv");
    for (const engine::text::Line& l : engine::text::lines(text)) {
        const std::string_view line = l.text;
        const std::vector<std::string_view> cols = engine::text::split(line, "\t");
        if (cols.size() < 7 || cols[0] != s.level) continue;
        const std::size_t at = s.oneStar ? 5 : 3;
        const std::optional<int> stars = engine::text::toInt(cols[at]);
        const std::optional<double> best = engine::text::toNumber(cols[at + 1]);
        if (!stars || !best) return std::nullopt;
        return Expected{*stars, *best};
    }
    return std::nullopt;
}

struct Played {
    int status = -1;
    std::string log, trace, state;
    std::optional<game::SaveFileContents> save;
};

// Runs the game on level with script in a fresh directory that serves as
// its documents directory too, and collects what the run leaves behind.
Played play(const std::string& level, const std::string& script) {
    testsupport::TempDir dir;
    std::ofstream(dir / "run.txt") << script;
    const std::string command = std::string("'") + SP_GAME_BINARY + "' --headless --window 480x320 --seed 1 --dev" +
                                " --level " + level + " --documents '" + dir.path() + "' --trace '" +
                                (dir / "trace.txt") + "' --script '" + (dir / "run.txt") + "' > '" +
                                (dir / "log.txt") + "' 2>&1";
    Played p;
    p.status = std::system(command.c_str());
    p.log = readText(dir / "log.txt");
    p.trace = readText(dir / "trace.txt");
    p.state = readText(dir / "end.txt");
    if (fs::exists(dir / game::kSaveFileName)) p.save = game::parseSaveFile(readText(dir / game::kSaveFileName));
    return p;
}

std::string stateValue(const std::string& state, const std::string& key) {
    for (const engine::text::Line& l : engine::text::lines(state))
        if (const std::optional<std::string_view> value = engine::text::keyValue(l.text, key)) return std::string(*value);
    return "<absent>";
}

bool traced(const Played& p, const std::string& screenCommand) {
    return p.trace.find(" screen " + screenCommand) != std::string::npos;
}

// The log lines naming something refused or missing.
std::string complaints(const std::string& log) {
    std::string found;
    for (const engine::text::Line& l : engine::text::lines(log))
        if (const std::string_view line = l.text; line.find("refused") != std::string_view::npos || line.find("missing") != std::string_view::npos)
            found += std::string(line) + "\n";
    return found;
}

// The time of a script's last "at level T" command.
double lastLevelTime(const std::string& script) {
    double last = 0;
    for (const engine::text::Line& l : engine::text::lines(script)) {
        const std::vector<std::string_view> words = engine::text::words(l.text);
        if (words.size() >= 3 && words[0] == "at" && words[1] == "level")
            if (const std::optional<double> t = engine::text::toNumber(words[2])) last = std::max(last, *t);
    }
    return last;
}

int levelNumber(const std::string& level) { return std::atoi(level.substr(level.rfind('_') + 1).c_str()); }
// "ep_2_lvl_7" -> 2.
int episodeNumber(const std::string& level) { return std::atoi(level.substr(3).c_str()); }

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

class SolutionReplay : public testing::TestWithParam<std::string> {};

TEST_P(SolutionReplay, WinsWithTheIndexedStarsAndBestScore) {
    const SolutionName name = splitSolution(GetParam());
    const std::optional<Expected> expected = expectedFor(name);
    ASSERT_TRUE(expected) << "index.tsv has no stars and best score for " << GetParam();

    std::string script = readText(kLevels / "solutions" / (GetParam() + ".txt"));
    // The result panel saves the file about 3.5 s after the win.
    const double end = lastLevelTime(script) + 15000;
    script += "\nat level " + std::to_string(static_cast<long>(end)) + " state end.txt\n";
    script += "at level " + std::to_string(static_cast<long>(end) + 100) + " quit\n";
    const Played p = play(name.level, script);

    EXPECT_EQ(p.status, 0) << p.log;
    EXPECT_TRUE(traced(p, "showCompleteUI")) << p.trace;
    EXPECT_FALSE(traced(p, "showLostUI"));
    EXPECT_EQ(stateValue(p.state, "levelWon"), "1");
    EXPECT_EQ(complaints(p.log), "");
    ASSERT_TRUE(p.save) << "no save file";
    const auto& record = p.save->levels[episodeNumber(name.level) - 1][levelNumber(name.level) - 1];
    ASSERT_TRUE(record);
    EXPECT_EQ(record->MaxStars.num(), expected->stars);
    EXPECT_EQ(record->bestHighScore.num(), expected->best);
}

INSTANTIATE_TEST_SUITE_P(Recorded, SolutionReplay, testing::ValuesIn(recordedSolutions()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SolutionReplay);

class IdlePlay : public testing::TestWithParam<std::string> {};

// 90 s of play with nobody at the controls: the level starts its play at
// 2.8 s, so the state is read 92.8 s after its start.
TEST_P(IdlePlay, IsNeverWonByWaiting) {
    const Played p = play(GetParam(), "at level 92800 state end.txt\nat level 92900 quit\n");
    ASSERT_EQ(p.status, 0) << p.log;
    EXPECT_FALSE(traced(p, "showCompleteUI")) << p.trace;
    EXPECT_EQ(stateValue(p.state, "levelWon"), "0") << p.state;
    const std::string mode = stateValue(p.state, "GUI_MODE");
    const bool lost = mode == "lostlevel";
    const bool running = mode.empty() && stateValue(p.state, "levelRunning") == "1";
    const bool tutorial = mode == "turorial" || (mode.empty() && stateValue(p.state, "levelPaused") == "1");
    EXPECT_TRUE(lost || running || tutorial) << p.state;
    EXPECT_EQ(complaints(p.log), "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, IdlePlay, testing::ValuesIn(shippedLevels()), testName);

TEST(ShippedLevelIndex, HasOneRowPerShippedLevel) {
    const std::string text = readText(kLevels / "index.tsv");
    std::map<std::string, int> rows;
    for (const engine::text::Line& l : engine::text::lines(text)) {
        const std::string_view line = l.text;
        const std::vector<std::string_view> cols = engine::text::split(line, "\t");
        if (!cols.empty() && cols[0] != "name") {
            EXPECT_EQ(cols.size(), 7u) << line;
            ++rows[std::string(cols[0])];
        }
    }
    for (const std::string& level : shippedLevels()) EXPECT_EQ(rows[level], 1) << level;
    EXPECT_EQ(rows.size(), shippedLevels().size());
}

TEST(ShippedLevelCheck, ReportsNoErrorAndNoWarning) {
    testsupport::TempDir dir;
    std::string command = std::string("'") + SP_GAME_BINARY + "' --check-level";
    for (const std::string& level : shippedLevels()) command += " '" + (kLevels / (level + ".lvl")).string() + "'";
    command += " > '" + (dir / "check.txt") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string output = readText(dir / "check.txt");
    std::string reports;
    for (const engine::text::Line& l : engine::text::lines(output))
        if (const std::string_view line = l.text; line.find(": error: ") != std::string_view::npos || line.find(": warning: ") != std::string_view::npos)
            reports += std::string(line) + "\n";
    EXPECT_EQ(reports, "");
}

} // namespace
