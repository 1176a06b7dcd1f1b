/*
 * Checks the text format of a save on strings in memory, without touching files. Reading splits a
 * file into lines, decodes each from base64 and splits it at | into fields, whose number and
 * leading values decide which record it becomes; formatting goes the other way. The tests follow
 * that path from splitting and single numbers to whole files, and end with the choice between main
 * file and backup, which can merge records from both. Parsed levels are reached by 0-based
 * positions, so levels[1][16] is episode 2, level 17.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "shell/SaveFormat.h"
#include "shell/base64.h"

using namespace game;
using savetest::freshGlobalTexts;
using savetest::freshLevelTexts;
using savetest::joinLines;
using savetest::line;
using savetest::markedFile;
using savetest::markedLines;

namespace {

// Copies each piece, because splitSaveText returns views and the text behind them may be a
// temporary, as in firstLineFields.
std::vector<std::string> pieces(std::string_view text, char sep) {
    std::vector<std::string> out;
    for (std::string_view p : splitSaveText(text, sep)) out.emplace_back(p);
    return out;
}

// The fields of the first line of the file these records make.
std::vector<std::string> firstLineFields(const GlobalSaveRecord& r) {
    SaveList<GlobalSaveRecord> global;
    global.push_back(r);
    const std::string file = formatSaveFile(global, EpisodeSaves{});
    return pieces(*base64::dec(splitSaveText(file, '\n').at(0)), '|');
}


} // namespace

TEST(SaveSplit, KeepsInnerEmptiesAndDropsAnEmptyFirstAndLastPiece) {
    // Each result follows from cutting at every separator and then dropping one empty piece at
    // either end. "||" gives three empty pieces and keeps the middle one; "|" gives two and keeps
    // none.
    const struct {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"|a||b|", {"a", "", "b"}},
        {"", {}},
        {"|", {}},
        {"a", {"a"}},
        {"a|b", {"a", "b"}},
        {"||a", {"", "a"}},
        {"a||", {"a", ""}},
        {"||", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(pieces(c.text, '|'), c.expected) << c.text;
    EXPECT_EQ(pieces("x\ny\n", '\n').size(), 2u) << "a final line feed adds no line";
    EXPECT_EQ(pieces("x\ny\n\n", '\n').size(), 3u) << "a second one adds an empty line";
    EXPECT_EQ(pieces("x\ny", '\n').size(), 2u) << "a last line without its line feed still counts";
}

TEST(SaveNumbers, ReadsFiniteDecimalNumbersOnly) {
    // Blanks around a number are accepted, but the rest must be one whole decimal number: "2abc"
    // is refused, not read as 2. "1e999" is well formed but overflows a double, so it is refused
    // too.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0},        {"1000", 1000},           {"-1", -1},         {"0.3", 0.3},
        {"1e+20", 1e20}, {"1.5E3", 1500},          {" 2 ", 2},         {"+5", 5},
        {".5", 0.5},     {"", std::nullopt},       {" ", std::nullopt}, {"abc", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt}, {"0x10", std::nullopt},
        {"1e999", std::nullopt}, {"1e", std::nullopt}, {"+-1", std::nullopt}, {"1 2", std::nullopt},
        {"2abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseSaveNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(SaveNumbers, WritesNumbersAsPercent14gAndTextsUnchanged) {
    GlobalSaveRecord r = GlobalSaveRecord::fresh();
    // As a double this sum is 0.30000000000000004; rounding to 14 significant digits turns it back
    // into "0.3".
    r.soundVol = 0.1 + 0.1 + 0.1;
    r.skill_points = 1000;
    r.skill_spent = 1e20;
    r.reserved_26 = -0.5;
    r.last_ep = 2;  // the level runtime stores a number here
    r.buildVer = "2";
    const std::vector<std::string> f = firstLineFields(r);
    EXPECT_EQ(f[28], "0.3");
    EXPECT_EQ(f[12], "1000");
    EXPECT_EQ(f[21], "1e+20");
    EXPECT_EQ(f[25], "-0.5");
    // A number 2 and a text "2" give the same bytes, so the file does not record the type; the
    // reader has to take it from the field's position.
    EXPECT_EQ(f[0], "2") << "the number 2";
    EXPECT_EQ(f[31], "2") << "the text \"2\"";
}

TEST(SaveNumbers, AFieldTheReaderCouldNotTakeBackIsWrittenAsItsFreshValue) {
    GlobalSaveRecord r = GlobalSaveRecord::fresh();
    r.skill_points = SaveField();
    r.skill_bombs = std::numeric_limits<double>::quiet_NaN();
    // Written as it stands, an empty first field would be dropped by the split, leaving 31 fields,
    // and the | in buildVer below would add one. Either way the line would no longer have the 32
    // fields of a global record, and one bad value would cost all the others.
    r.last_ep = "";
    r.buildVer = "1|2";
    const std::vector<std::string> f = firstLineFields(r);
    ASSERT_EQ(f.size(), GlobalSaveRecord::kFieldCount);
    EXPECT_EQ(f[12], "0");
    EXPECT_EQ(f[22], "1");
    EXPECT_EQ(f[0], "1");
    EXPECT_EQ(f[31], "0");
}

TEST(SaveFormat, AFreshSaveIsByteForByteTheKnownFile) {
    SaveList<GlobalSaveRecord> global;
    global.push_back(GlobalSaveRecord::fresh());
    EpisodeSaves episodes;
    for (int e = 1; e <= kSavedEpisodes; ++e)
        for (int l = 1; l <= kSavedLevels; ++l) episodes[std::to_string(e)].push_back(LevelSaveRecord::fresh(e, l));
    const std::string file = formatSaveFile(global, episodes);
    const std::vector<std::string_view> lines = splitSaveText(file, '\n');
    ASSERT_EQ(lines.size(), kSaveFileLines);
    EXPECT_EQ(file.back(), '\n');
    EXPECT_EQ(lines[0], "MXwxfDB8MHwxfDF8MHwwfDB8MHwwfDB8MHwxfDF8MXwxfDF8MHwwfDB8MHwxfDB8MXwwfDB8MHwxfDB8MHww");
    EXPECT_EQ(lines[30 + 17],
              "MnwxN3wwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHwwfDB8MHww")
        << "episode 2, level 17";
    // Rebuilds the file from the helpers' texts, so the lines not spelled out above are compared
    // as well.
    EXPECT_EQ(file, line(freshGlobalTexts()) + [] {
        std::string levels;
        for (int e = 1; e <= kSavedEpisodes; ++e)
            for (int l = 1; l <= kSavedLevels; ++l) levels += line(freshLevelTexts(std::to_string(e), std::to_string(l)));
        return levels;
    }());
}

TEST(SaveFormat, TheFieldTablesFollowTheFileOrder) {
    using G = GlobalSaveRecord;
    using L = LevelSaveRecord;
    // A line holds values without names, so position alone ties a value to its field, and moving a
    // table entry would load existing saves into the wrong members. The order is written out by
    // hand here so that such a move fails the test.
    const std::vector<SaveField G::*> global = {
        &G::last_ep, &G::last_complete, &G::sound_setting, &G::music_setting, &G::last_ep_slider,
        &G::edit_setting, &G::settings_a, &G::settings_b, &G::s_gameNetwork, &G::s_facebook,
        &G::timefreeze_lock, &G::levelLock, &G::skill_points, &G::lastSlider_ep_1, &G::lastSlider_ep_2,
        &G::lastSlider_ep_3, &G::lastSlider_ep_4, &G::lastSlider_ep_5, &G::skill_power, &G::skill_speed,
        &G::skill_time, &G::skill_spent, &G::skill_bombs, &G::skill_totemtime, &G::reserved_25,
        &G::reserved_26, &G::reserved_27, &G::reserved_28, &G::soundVol, &G::ihaveRated,
        &G::useGameNetwork, &G::buildVer};
    const std::vector<SaveField L::*> level = {
        &L::EP, &L::levelNum, &L::MaxScoretotal, &L::MaxStars, &L::timesPlayed, &L::timesQuit,
        &L::timesFailed, &L::timesRePlayed, &L::timesWown1star, &L::timesWown2star, &L::timesWown3star,
        &L::spiritsMissed, &L::spiritsHit, &L::friendlysHit, &L::bestHighScore, &L::total_points,
        &L::total_stars, &L::timesWon, &L::skillpoints, &L::ep_current_slider, &L::Achievements_7,
        &L::Achievements_8, &L::Achievements_9, &L::Achievements_10, &L::Achievements_11, &L::Achievements_12,
        &L::Achievements_13, &L::Achievements_14, &L::Achievements_15, &L::Achievements_16, &L::Achievements_17,
        &L::Achievements_18, &L::Achievements_19, &L::Achievements_20, &L::Achievements_21, &L::Achievements_22,
        &L::Achievements_23, &L::Achievements_24, &L::Achievements_25};
    ASSERT_EQ(G::fields().size(), global.size());
    ASSERT_EQ(L::fields().size(), level.size());
    for (std::size_t i = 0; i < global.size(); ++i) EXPECT_TRUE(G::fields()[i].member == global[i]) << G::fields()[i].name;
    for (std::size_t i = 0; i < level.size(); ++i) EXPECT_TRUE(L::fields()[i].member == level[i]) << L::fields()[i].name;
}

TEST(SaveFormat, ReadsTextFieldsAsTextAndTheRestAsNumbers) {
    std::vector<std::string> g = freshGlobalTexts();
    g[0] = "2";
    g[12] = "35";
    g[28] = "0.3";
    std::vector<std::string> l = freshLevelTexts("2", "17");
    l[3] = "3";
    // Two lines are enough: parseSaveFile reports the line count and places what it can, while
    // chooseSave acts on the count.
    const SaveFileContents c = parseSaveFile(line(g) + line(l));
    EXPECT_EQ(c.lines, 2u);
    ASSERT_TRUE(c.global);
    EXPECT_EQ(c.global->last_ep, SaveField("2"));
    EXPECT_EQ(c.global->buildVer, SaveField("0")) << "the text \"0\" once read back";
    EXPECT_EQ(c.global->skill_points, SaveField(35));
    EXPECT_EQ(c.global->soundVol, SaveField(0.3));
    ASSERT_TRUE(c.levels[1][16]);
    EXPECT_EQ(c.levels[1][16]->EP, SaveField("2"));
    EXPECT_EQ(c.levels[1][16]->levelNum, SaveField(17));
    EXPECT_EQ(c.levels[1][16]->MaxStars, SaveField(3));
    EXPECT_EQ(c.recordCount(), 2u);
}

TEST(SaveFormat, LoadedValuesAreCheckedAndIndicesClamped) {
    // Indices are cut to a whole number and clamped: "2.7" gives 2, and 1000000000 gives the upper
    // bound, 2. Volume is clamped but keeps its fraction. Switches and counts out of range become
    // fresh instead, and some fields take any finite number. Text fields come back as text, so
    // "-0" has to turn into "0".
    const struct {
        std::size_t field;  // 0-based position in the global record
        std::string text;
        SaveField loaded;
    } globalCases[] = {
        {0, "9", "3"},                // episode
        {0, "-3", "1"},
        {0, "2.7", "2"},
        {0, "abc", "1"},              // not a number: fresh
        {4, "0", 1},                  // page
        {13, "1000000000", 2},
        {17, "-1", 1},
        {31, "99", "25"},             // language
        {31, "-0", "0"},
        {31, "nan", "0"},
        {28, "1.0000000000000002", 1},  // volume: clamped, not made whole
        {28, "-2.7755575615629e-17", 0},
        {28, "0.7", 0.7},
        {2, "2", 0},                  // a switch out of range: fresh
        {12, "-5", 0},                // a count below 0: fresh
        {12, "1e300", 1e300},
        {18, "1010", 0},              // a skill above 1000: fresh
        {6, "-123.5", -123.5},        // unused fields come back unchanged
        {6, "0x10", 0},
        {24, "inf", 1},
    };
    for (const auto& c : globalCases) {
        std::vector<std::string> g = freshGlobalTexts();
        g[c.field] = c.text;
        const SaveFileContents read = parseSaveFile(line(g));
        // A bad value costs only its own field; the record around it must still be there.
        ASSERT_TRUE(read.global) << c.text;
        const SaveField& got = read.global.value().*GlobalSaveRecord::fields()[c.field].member;
        EXPECT_EQ(got, c.loaded) << GlobalSaveRecord::fields()[c.field].name << " from \"" << c.text << '"';
    }
    const struct {
        std::size_t field;
        std::string text;
        SaveField loaded;
    } levelCases[] = {
        {3, "7", 3},  // stars
        {3, "-1", 0},
        {3, "2.5", 2},
        {20, "2", 0},   // a flag out of range: fresh
        {28, "12345", 12345},
        {2, "-4", -4},
    };
    for (const auto& c : levelCases) {
        std::vector<std::string> l = freshLevelTexts("1", "5");
        l[c.field] = c.text;
        const SaveFileContents read = parseSaveFile(line(l));
        ASSERT_TRUE(read.levels[0][4]) << c.text;
        const SaveField& got = read.levels[0][4].value().*LevelSaveRecord::fields()[c.field].member;
        EXPECT_EQ(got, c.loaded) << LevelSaveRecord::fields()[c.field].name << " from \"" << c.text << '"';
    }
}

TEST(SaveFormat, SkipsLinesThatCannotBePlaced) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"level 0", line(freshLevelTexts("1", "0"))},
        {"level 31", line(freshLevelTexts("1", "31"))},
        {"level 1000000000", line(freshLevelTexts("1", "1000000000"))},
        {"level -1", line(freshLevelTexts("1", "-1"))},
        {"level 1.5", line(freshLevelTexts("1", "1.5"))},
        {"level abc", line(freshLevelTexts("1", "abc"))},
        {"level nan", line(freshLevelTexts("1", "nan"))},
        {"key 9", line(freshLevelTexts("9", "1"))},
        {"key 4, which has no records", line(freshLevelTexts("4", "1"))},
        {"key 01", line(freshLevelTexts("01", "1"))},
        {"38 fields", line(std::vector<std::string>(38, "1"))},
        {"33 fields", line(std::vector<std::string>(33, "1"))},
        {"10 000 fields", line(std::vector<std::string>(10000, "1"))},
        {"undecodable", "Zm9v*mFy\n"},
        {"four characters", "MXwx\n"},
        {"empty last field, dropped by the split", [] {
             // With its last field empty the line ends in a separator, so the split returns 38
             // pieces instead of 39 and the record is refused.
             std::vector<std::string> f = freshLevelTexts("1", "1");
             f.back() = "";
             return line(f);
         }()},
    };
    for (const auto& c : cases) {
        const SaveFileContents read = parseSaveFile(c.file);
        EXPECT_EQ(read.recordCount(), 0u) << c.what;
    }
}

TEST(SaveFormat, TheFirstRecordForAPlaceWins) {
    std::vector<std::string> first = freshGlobalTexts(), second = freshGlobalTexts();
    first[12] = "1";
    second[12] = "2";
    std::vector<std::string> a = freshLevelTexts("3", "30"), b = freshLevelTexts("3", "30");
    a[14] = "100";
    b[14] = "200";
    // The second global line and the second line for episode 3, level 30 are ignored; they do not
    // overwrite the values already placed.
    const SaveFileContents c = parseSaveFile(line(first) + line(a) + line(second) + line(b));
    EXPECT_EQ(c.global->skill_points, SaveField(1));
    EXPECT_EQ(c.levels[2][29]->bestHighScore, SaveField(100));
}

namespace {

// One call of chooseSave with the two files and the expected report. fromBackup tells which file
// is the base, fromOther counts records borrowed from the other file, and fresh counts those found
// in neither. backupRead tells whether the backup was asked for at all.
struct ChooseCase {
    const char* what;
    std::optional<std::string> main, backup;
    bool fromBackup;
    std::size_t fromOther, fresh;
    bool backupRead;
    double globalMarker;  // skill_points: 1 main, 2 backup, 0 fresh
};

// Replaces lines but keeps their line feeds, so the file still has 91 lines and only the records
// are lost.
std::vector<std::string> damaged(std::vector<std::string> lines, std::initializer_list<std::size_t> at) {
    for (std::size_t i : at) lines[i] = "not a record\n";
    return lines;
}

// Takes a line out altogether, so the count falls by one; index 90 is episode 3, level 30.
std::vector<std::string> dropped(std::vector<std::string> lines, std::size_t at) {
    lines.erase(lines.begin() + static_cast<long>(at));
    return lines;
}

} // namespace

TEST(SaveChoose, TakesTheMainFileWhenWholeElseTheBackupAndFillsWhatIsMissing) {
    const std::string main = markedFile(1), backup = markedFile(2);
    const ChooseCase cases[] = {
        {"91 good lines", main, backup, false, 0, 0, false, 1},
        {"91 lines, 2 damaged", joinLines(damaged(markedLines(1), {0, 40})), backup, false, 2, 0, true, 2},
        {"91 lines, 2 damaged, no backup", joinLines(damaged(markedLines(1), {0, 40})), std::nullopt, false, 0, 2,
         true, 0},
        {"90 lines", joinLines(dropped(markedLines(1), 90)), backup, true, 0, 0, true, 2},
        {"92 lines", main + markedLines(1)[5], backup, true, 0, 0, true, 2},
        {"a double final line feed", main + "\n", backup, true, 0, 0, true, 2},
        {"empty", "", backup, true, 0, 0, true, 2},
        {"missing", std::nullopt, backup, true, 0, 0, true, 2},
        {"90 lines, backup of 0 lines", joinLines(dropped(markedLines(1), 90)), "", true, 90, 1, true, 1},
        {"90 lines, no backup", joinLines(dropped(markedLines(1), 90)), std::nullopt, false, 0, 1, true, 1},
        {"a backup with the global line damaged", "", joinLines(damaged(markedLines(2), {0})), true, 0, 1, true, 0},
        {"no line feed after the last line", main.substr(0, main.size() - 1), backup, false, 0, 0, false, 1},
    };
    for (const auto& c : cases) {
        // Set only inside the callback, so it shows that the backup is not fetched when the main
        // file supplies all 91 records.
        bool backupRead = false;
        const std::optional<LoadedSave> got = chooseSave(c.main, [&] {
            backupRead = true;
            return c.backup;
        });
        ASSERT_TRUE(got) << c.what;
        EXPECT_TRUE(got->records.complete()) << c.what;
        EXPECT_EQ(got->fromBackup, c.fromBackup) << c.what;
        EXPECT_EQ(got->fromOther, c.fromOther) << c.what;
        EXPECT_EQ(got->fresh, c.fresh) << c.what;
        EXPECT_EQ(backupRead, c.backupRead) << c.what;
        EXPECT_EQ(got->records.global->skill_points.num(), c.globalMarker) << c.what;
    }
}

TEST(SaveChoose, NeitherFileServingMeansAFreshSave) {
    const auto repeated = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += text;
        return out;
    };
    // The right number of lines is not enough: 91 empty or garbage lines hold no record.
    const struct {
        const char* what;
        std::optional<std::string> main, backup;
    } cases[] = {
        {"both missing", std::nullopt, std::nullopt},
        {"both empty", "", ""},
        {"both garbage", "garbage\n\x01\x02\n", std::string(91, '\n')},
        {"91 garbage lines, no backup", repeated("xxxxxxxx\n", 91), std::nullopt},
    };
    // The result is empty, not a set of 91 fresh records, so a caller can tell that nothing was
    // found from a save that was partly filled in.
    for (const auto& c : cases) EXPECT_FALSE(chooseSave(c.main, [&] { return c.backup; })) << c.what;
}
