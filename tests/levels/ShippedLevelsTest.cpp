// The shipped levels, played by the real game binary headless as a player's
// recorded solution or an idle player would play them: each recorded solution
// wins with the stars and best score data/levels/index.tsv gives, no level is
// won by waiting, and the check tool has nothing to say about any of them.
// A solution that needs time freezes, spirit bombs or skills starts from a
// save holding them, and the levels before it must earn them.
// One test per level and solution, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TextLines.h"
#include "shell/SaveFormat.h"
#include "support/RunFiles.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readText;
using testsupport::stateValue;

const fs::path kLevels = fs::path(SP_TEST_SOURCE_DIR) / "data" / "levels";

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
// three-star solution, then of the one-star solution ("-" where none), then
// the stock and skills the solutions start with and the time freezes the
// three-star one wins. The last two may be left off, empty or "-": none.
constexpr std::size_t kIndexColumns = 7, kAssumedColumn = 7, kFreezesWonColumn = 8;

// The row of level, its columns as owned strings; empty when it has none.
std::vector<std::string> indexRow(const std::string& level) {
    const std::string text = readText(kLevels / "index.tsv");
    for (const engine::text::Line& l : engine::text::lines(text)) {
        const std::vector<std::string_view> cols = engine::text::split(l.text, "\t");
        if (cols.size() >= kIndexColumns && cols[0] == level) return {cols.begin(), cols.end()};
    }
    return {};
}

std::optional<Expected> expectedFor(const SolutionName& s) {
    const std::vector<std::string> cols = indexRow(s.level);
    if (cols.empty()) return std::nullopt;
    const std::size_t at = s.oneStar ? 5 : 3;
    const std::optional<int> stars = engine::text::toInt(cols[at]);
    const std::optional<double> best = engine::text::toNumber(cols[at + 1]);
    if (!stars || !best) return std::nullopt;
    return Expected{*stars, *best};
}

bool noneGiven(const std::vector<std::string>& cols, std::size_t at) {
    return cols.size() <= at || cols[at].empty() || cols[at] == "-";
}

// What a solution starts with: time freezes and spirit bombs in stock, and
// the power, speed and time skills (0 to 1000), as "freezes=2 bombs=1".
// A solution spends every freeze and bomb it asks for.
struct Stock {
    int freezes = 0, bombs = 0, power = 0, speed = 0, time = 0;
    bool any() const { return freezes || bombs || power || speed || time; }
};

constexpr std::pair<const char*, int Stock::*> kStockWords[] = {
    {"freezes", &Stock::freezes}, {"bombs", &Stock::bombs}, {"power", &Stock::power},
    {"speed", &Stock::speed},     {"time", &Stock::time},
};

// nullopt when a word is not one of the above with a count of 0 or more.
std::optional<Stock> assumedStock(const std::vector<std::string>& cols) {
    Stock stock;
    if (noneGiven(cols, kAssumedColumn)) return stock;
    for (const std::string_view word : engine::text::words(cols[kAssumedColumn])) {
        bool read = false;
        for (const auto& [key, member] : kStockWords)
            if (const std::optional<std::string_view> value = engine::text::keyValue(word, key))
                if (const std::optional<int> n = engine::text::toInt(*value); n && *n >= 0) {
                    stock.*member = *n;
                    read = true;
                }
        if (!read) return std::nullopt;
    }
    return stock;
}

// The freezes the three-star solution's gems win; nullopt when not given.
std::optional<int> freezesWon(const std::vector<std::string>& cols) {
    if (cols.size() <= kFreezesWonColumn || cols[kFreezesWonColumn].empty()) return std::nullopt;
    if (cols[kFreezesWonColumn] == "-") return 0;
    return engine::text::toInt(cols[kFreezesWonColumn]);
}

// A complete save of fresh records whose global record holds stock, written
// into dir by the game's own save format, as if earlier play had left it.
void writeStartingSave(const std::string& dir, const Stock& stock) {
    game::SaveList<game::GlobalSaveRecord> global;
    game::GlobalSaveRecord g = game::GlobalSaveRecord::fresh();
    g.skill_totemtime = stock.freezes;
    g.skill_bombs = stock.bombs;
    g.skill_power = stock.power;
    g.skill_speed = stock.speed;
    g.skill_time = stock.time;
    global.push_back(g);
    game::EpisodeSaves episodes;
    for (int e = 1; e <= game::kSavedEpisodes; ++e)
        for (int l = 1; l <= game::kSavedLevels; ++l)
            episodes[game::EpisodeSaves::kKeys[e - 1]].push_back(game::LevelSaveRecord::fresh(e, l));
    std::ofstream(dir + "/" + game::kSaveFileName, std::ios::binary) << game::formatSaveFile(global, episodes);
}

struct Played {
    int status = -1;
    std::string log, trace, state;
    std::optional<game::SaveFileContents> save;
};

// Runs the game on level with script in a fresh directory that serves as
// its documents directory too, and collects what the run leaves behind.
// With a stock, the directory holds a save with it before the run.
Played play(const std::string& level, const std::string& script, const Stock& stock = {}) {
    testsupport::TempDir dir;
    std::ofstream(dir / "run.txt") << script;
    if (stock.any()) writeStartingSave(dir.path(), stock);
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
// "ep_3_lvl_7" -> 3.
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
    const std::vector<std::string> row = indexRow(name.level);
    const std::optional<Stock> stock = assumedStock(row);
    ASSERT_TRUE(stock) << "index.tsv: unreadable stock for " << name.level << ": " << row[kAssumedColumn];

    std::string script = readText(kLevels / "solutions" / (GetParam() + ".txt"));
    // The result panel saves the file about 3.5 s after the win, and a win
    // may come 15 s after the last touch (a spirit's long way home).
    const double end = lastLevelTime(script) + 20000;
    script += "\nat level " + std::to_string(static_cast<long>(end)) + " state end.txt\n";
    script += "at level " + std::to_string(static_cast<long>(end) + 100) + " quit\n";
    const Played p = play(name.level, script, *stock);

    EXPECT_EQ(p.status, 0) << p.log;
    EXPECT_TRUE(traced(p, "showCompleteUI")) << p.trace;
    EXPECT_FALSE(traced(p, "showLostUI"));
    EXPECT_EQ(stateValue(p.state, "levelWon"), "1");
    EXPECT_EQ(complaints(p.log), "");
    ASSERT_TRUE(p.save) << "no save file";
    const int episode = episodeNumber(name.level), number = levelNumber(name.level);
    ASSERT_TRUE(episode >= 1 && episode <= game::kSavedEpisodes && number >= 1 && number <= game::kSavedLevels);
    const auto& record = p.save->levels[episode - 1][number - 1];
    ASSERT_TRUE(record);
    EXPECT_EQ(record->MaxStars.num(), expected->stars);
    EXPECT_EQ(record->bestHighScore.num(), expected->best);
    if (name.oneStar) return;
    // The stock given was spent, and the gems' freezes are what the index says.
    ASSERT_TRUE(p.save->global);
    if (stock->any()) {
        EXPECT_EQ(p.save->global->skill_bombs.num(), 0) << "a bomb given was not dropped";
    }
    if (const std::optional<int> won = freezesWon(row)) {
        EXPECT_EQ(p.save->global->skill_totemtime.num(), *won) << "freezes left after the win";
    }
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
            EXPECT_GE(cols.size(), kIndexColumns) << line;
            EXPECT_LE(cols.size(), kFreezesWonColumn + 1) << line;
            ++rows[std::string(cols[0])];
        }
    }
    for (const std::string& level : shippedLevels()) EXPECT_EQ(rows[level], 1) << level;
    EXPECT_EQ(rows.size(), shippedLevels().size());
}

// The levels in the order a player meets them.
std::vector<std::string> playOrder() {
    std::vector<std::string> names;
    for (int e = 1; e <= game::kSavedEpisodes; ++e)
        for (int l = 1; l <= game::kSavedLevels; ++l)
            names.push_back("ep_" + std::to_string(e) + "_lvl_" + std::to_string(l));
    return names;
}

// A player who wins every level before one with its recorded three-star
// solution must own what that level's solution starts with: freezes come
// from the gems won, bombs (100 skill points each) and skill steps (10
// points per 10) are bought with the points the wins earned, a win's total
// earning total / 600 points rounded half up. What a solution is given it
// spends. A level without a row earns nothing.
TEST(ShippedLevelIndex, AssumedStockIsEarnedByTheLevelsBefore) {
    const game::GlobalSaveRecord fresh = game::GlobalSaveRecord::fresh();
    double points = fresh.skill_points.num();
    Stock owned{static_cast<int>(fresh.skill_totemtime.num()), static_cast<int>(fresh.skill_bombs.num()),
                static_cast<int>(fresh.skill_power.num()), static_cast<int>(fresh.skill_speed.num()),
                static_cast<int>(fresh.skill_time.num())};
    for (const std::string& level : playOrder()) {
        const std::vector<std::string> row = indexRow(level);
        if (row.empty()) continue;
        const std::optional<Stock> given = assumedStock(row);
        ASSERT_TRUE(given) << "unreadable stock for " << level << ": " << row[kAssumedColumn];
        const Stock& need = *given;
        if (need.any()) {
            for (int Stock::*skill : {&Stock::power, &Stock::speed, &Stock::time})
                if (need.*skill > owned.*skill) {
                    points -= need.*skill - owned.*skill;
                    owned.*skill = need.*skill;
                }
            if (need.bombs > owned.bombs) {
                points -= 100.0 * (need.bombs - owned.bombs);
                owned.bombs = need.bombs;
            }
            EXPECT_GE(points, 0) << level << " needs more skill points than the levels before it earn";
            EXPECT_LE(need.freezes, owned.freezes) << level << " needs more time freezes than the levels before it win";
            owned.bombs -= need.bombs;
            owned.freezes -= need.freezes;
        }
        if (const std::optional<double> best = engine::text::toNumber(row[4]))
            if (const double earned = std::floor(*best / 600 + 0.5); earned >= 1) points += earned;
        owned.freezes += freezesWon(row).value_or(0);
    }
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
