/*
 * Drives the shell's create, load and save steps against save files on disk and checks the records
 * in memory, the bytes left behind and the log. A test puts bytes under the main or backup name,
 * or lets create write them, then loads or saves through the real objects. Records in g() and
 * files on disk are separate state, so tests that save and then load call forget in between. Files
 * built with a marker number carry it in skill_points and bestHighScore, which shows where a
 * loaded record came from.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>

#include "SaveTestSupport.h"
#include "engine/core/NumText.h"
#include "shell/file.h"
#include "shell/l_loadLevelData.h"
#include "shell/l_saveDataExit.h"
#include "shell/l_saveLevelData.h"

using namespace game;
using savetest::freshGlobalTexts;
using savetest::freshLevelTexts;
using savetest::joinLines;
using savetest::line;
using savetest::markedFile;
using savetest::markedLines;

namespace {

class SaveFile : public savetest::SaveDirTest {
protected:
    void create() { require<l_saveLevelData>()->createGameData(); }
    void load() { require<l_loadLevelData>()->loadLevelData(); }
    void save() { require<l_saveDataExit>()->saveAllData(); }
    // Leaves the files alone, so whatever a later load() shows can only come from disk or from
    // fresh values.
    void forget() {
        g().g_saveData.clear();
        g().ep_.clear();
    }
    std::string freshFile() {
        create();
        const std::string text = *get(kSaveFileName);
        forget();
        std::filesystem::remove(doc(kSaveFileName));
        return text;
    }

    // The global record and the 90 level records exist, in place, with every
    // field set and every index in range.
    void expectComplete(const std::string& what) {
        // Lists count from 1, so index 1 is the sole global record. ASSERT ends only this helper,
        // not the calling test, and keeps the next line from indexing an empty list.
        ASSERT_EQ(g().g_saveData.size(), 1u) << what;
        const GlobalSaveRecord& r = g().g_saveData[1];
        for (const auto& f : GlobalSaveRecord::fields()) {
            EXPECT_TRUE((r.*f.member).hasValue()) << what << ": " << f.name;
            if (f.range.clamp) {
                const std::optional<double> v = (r.*f.member).asNumber();
                EXPECT_TRUE(v && *v >= f.range.lo && *v <= f.range.hi) << what << ": " << f.name;
            }
        }
        for (std::string_view key : EpisodeSaves::kKeys) {
            const auto& list = g().ep_[key];
            // Keys start with their episode digit: "1" to "3" need 30 records each, while a key
            // above the saved episodes must have an empty list.
            const int e = key[0] - '0';
            ASSERT_EQ(list.size(), e <= kSavedEpisodes ? std::size_t(kSavedLevels) : 0u) << what << ": " << key;
            for (std::size_t n = 1; n <= list.size(); ++n) {
                EXPECT_EQ(list[n].EP, SaveField(std::string(key))) << what;
                EXPECT_EQ(list[n].levelNum, SaveField(static_cast<double>(n))) << what;
                EXPECT_TRUE(list[n].MaxStars.num() >= 0 && list[n].MaxStars.num() <= 3) << what;
            }
        }
    }
};

// A value a load keeps that differs from the field's fresh value; `salt`
// tells records apart.
template <class R>
SaveField keptValue(const SaveFieldSpec<R>& f, double salt) {
    // An unbounded field gets the salt plus a quarter, so salt 1012 gives 1012.25; the fraction
    // would expose any rounding on the way.
    double v = salt + 0.25;
    // Tested before the finite upper bound, which such a range may also have; 0.7 checks that the
    // value is not made whole.
    if (f.range.clamp && !f.range.whole) v = 0.7;
    else if (std::isfinite(f.range.hi)) v = f.fresh == f.range.hi ? f.range.lo : f.range.hi;
    // A load returns these fields as text, so a number stored here would not compare equal after
    // the round trip.
    return f.held == Held::Text ? SaveField(engine::numToText(v)) : SaveField(v);
}

// Fields before firstField stay as they are; level records pass 2 to keep EP and levelNum, which
// decide the record's place. Adding the index to the salt sets neighbouring unbounded fields
// apart: episode 2, level 17 has salt 217, so field 2 works from 219 and field 3 from 220.
template <class R>
void setKeptValues(R& r, double salt, std::size_t firstField) {
    const auto fields = R::fields();
    for (std::size_t i = firstField; i < fields.size(); ++i) r.*fields[i].member = keptValue(fields[i], salt + i);
}

// Lowers the largest file this process may write, so every longer write fails
// with EFBIG whoever runs the test (root included).
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit drops, because its default action ends the process; once
    // ignored, the write returns an error instead. Only the soft limit changes, so the destructor
    // can raise it again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back up first, so the process-ending default action is not in force while the
    // low limit still applies.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit old_{};
};


} // namespace

TEST_F(SaveFile, CreateGameDataWritesTheFreshSaveAndReadingItBackChangesOnlyBuildVer) {
    create();
    const std::optional<std::string> text = get(kSaveFileName);
    ASSERT_TRUE(text);
    EXPECT_EQ(splitSaveText(*text, '\n').size(), kSaveFileLines);
    EXPECT_FALSE(get(kSaveBackupName)) << "the first save makes the backup";
    expectComplete("fresh");
    EXPECT_EQ(g().g_saveData[1], GlobalSaveRecord::fresh());
    EXPECT_EQ(g().ep_["2"][17], LevelSaveRecord::fresh(2, 17));

    forget();
    load();
    GlobalSaveRecord expected = GlobalSaveRecord::fresh();
    // A fresh record does not hold buildVer as text, but a load returns it as the text "0", so
    // this one field is adjusted before whole records are compared.
    expected.buildVer = "0";
    EXPECT_EQ(g().g_saveData[1], expected);
    for (int e = 1; e <= kSavedEpisodes; ++e)
        for (int n = 1; n <= kSavedLevels; ++n)
            EXPECT_EQ(g().ep_[std::to_string(e)][n], LevelSaveRecord::fresh(e, n)) << e << "/" << n;
    EXPECT_FALSE(log_.contains("incomplete"));
}

TEST_F(SaveFile, CreateGameDataThatCannotWriteStillMakesTheRecords) {
    std::filesystem::create_directories(doc(kSaveFileName));  // nothing can replace a directory
    create();
    EXPECT_TRUE(log_.contains("writeFileName open error!"));
    expectComplete("unwritable");
}

TEST_F(SaveFile, EveryFieldRoundTrips) {
    create();
    setKeptValues(g().g_saveData[1], 1000, 0);
    for (int e = 1; e <= kSavedEpisodes; ++e)
        for (int n = 1; n <= kSavedLevels; ++n) setKeptValues(g().ep_[std::to_string(e)][n], e * 100.0 + n, 2);
    const SaveList<GlobalSaveRecord> global = g().g_saveData;
    const EpisodeSaves episodes = g().ep_;
    save();
    EXPECT_EQ(get(kSaveFileName), get(kSaveBackupName)) << "the backup is a byte copy";

    forget();
    load();
    EXPECT_EQ(g().g_saveData[1], global[1]);
    for (int e = 1; e <= kSavedEpisodes; ++e)
        for (int n = 1; n <= kSavedLevels; ++n) {
            const std::string key = std::to_string(e);
            EXPECT_EQ(g().ep_[key][n], episodes[key][n]) << e << "/" << n;
        }
    EXPECT_FALSE(log_.contains("incomplete"));
}

// A line count other than 91 makes the main file give way to the backup, even when 90 of its lines
// are good. The main file carries marker 1 and the backup 2, so finding 2 in the records proves
// the switch.
TEST_F(SaveFile, ReadsTheBackupWhenTheMainFileDoesNotHold91Lines) {
    std::vector<std::string> ninety = markedLines(1);
    ninety.pop_back();
    const struct {
        const char* what;
        std::string main;
    } cases[] = {
        {"90 lines", joinLines(ninety)},
        {"92 lines", markedFile(1) + markedLines(1)[1]},
        {"a double final line feed", markedFile(1) + "\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        put(kSaveFileName, c.main);
        put(kSaveBackupName, markedFile(2));
        forget();
        load();
        expectComplete(c.what);
        EXPECT_EQ(g().g_saveData[1].skill_points.num(), 2) << c.what;
        EXPECT_EQ(g().ep_["3"][30].bestHighScore.num(), 2) << c.what;
        EXPECT_EQ(get(kSaveFileName), c.main) << c.what << ": reading writes nothing";
    }
}

TEST_F(SaveFile, MakesAFreshSaveWhenNeitherFileServes) {
    const std::string fresh = freshFile();
    // The third main file is 91 * 9 = 819 characters without a line feed, so it counts as one
    // line, not 91.
    const struct {
        const char* what;
        std::optional<std::string> main, backup;
    } cases[] = {
        {"both missing", std::nullopt, std::nullopt},
        {"both garbage", "\x01\x02garbage\n", "more\xff garbage\n"},
        {"a garbage main file, no backup", std::string(91 * 9, 'A'), std::nullopt},
    };
    for (const auto& c : cases) {
        // Both names are cleared each round, because load writes a main file here and an unset
        // optional has to mean a missing file.
        std::filesystem::remove(doc(kSaveFileName));
        std::filesystem::remove(doc(kSaveBackupName));
        if (c.main) put(kSaveFileName, *c.main);
        if (c.backup) put(kSaveBackupName, *c.backup);
        forget();
        load();
        expectComplete(c.what);
        EXPECT_EQ(g().g_saveData[1], GlobalSaveRecord::fresh()) << c.what;
        EXPECT_EQ(get(kSaveFileName), fresh) << c.what;
        EXPECT_EQ(get(kSaveBackupName), c.backup) << c.what << ": the backup is left alone";
    }
}

TEST_F(SaveFile, HostileFilesLoadToCompleteRecords) {
    std::string junk;
    // 7919 is odd, so i * 7919 modulo 256 passes through all 256 byte values before repeating: 0,
    // 239, 222 and so on. Zero bytes and line feeds are therefore in the junk, and it is the same
    // on each run.
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 256);
    std::vector<std::string> g91 = markedLines(1);
    const auto with = [&](std::size_t at, const std::string& replacement) {
        std::vector<std::string> lines = g91;
        lines[at] = replacement;
        return joinLines(lines);
    };
    std::vector<std::string> hugeGlobal = freshGlobalTexts();
    for (std::size_t i = 1; i < hugeGlobal.size() - 1; ++i) hugeGlobal[i] = "1e308";
    std::vector<std::string> negativeGlobal = freshGlobalTexts();
    negativeGlobal[0] = "-5";
    negativeGlobal[4] = "-1";
    negativeGlobal[13] = "-1000000000";
    negativeGlobal[28] = "-1";
    negativeGlobal[31] = "-25";
    std::vector<std::string> nanLevel = freshLevelTexts("1", "1");
    nanLevel[3] = "nan";
    nanLevel[14] = "inf";
    std::string crlf;
    for (const std::string& l : g91) crlf += l.substr(0, l.size() - 1) + "\r\n";
    std::string emptyLines(100000, '\n');

    const struct {
        const char* what;
        std::string main;
        std::optional<std::string> backup;
    } cases[] = {
        {"binary junk", junk, std::nullopt},
        {"binary junk in both", junk, junk},
        {"a line of 10 000 fields", with(0, line(std::vector<std::string>(10000, "7"))), std::nullopt},
        {"huge numbers", with(0, line(hugeGlobal)), std::nullopt},
        {"negative indices", with(0, line(negativeGlobal)), std::nullopt},
        {"level 0", with(1, line(freshLevelTexts("1", "0"))), std::nullopt},
        {"level 31", with(1, line(freshLevelTexts("1", "31"))), std::nullopt},
        {"level 1000000000", with(1, line(freshLevelTexts("1", "1000000000"))), std::nullopt},
        {"level -1", with(1, line(freshLevelTexts("1", "-1"))), std::nullopt},
        {"level abc", with(1, line(freshLevelTexts("1", "abc"))), std::nullopt},
        {"key 9", with(1, line(freshLevelTexts("9", "1"))), std::nullopt},
        {"a field nan", with(1, line(nanLevel)), std::nullopt},
        {"invalid base64", with(5, "%%%%%%%%\n"), std::nullopt},
        {"every line invalid base64", joinLines(std::vector<std::string>(91, "!!!!!!!!\n")), markedFile(2)},
        {"no final line feed", markedFile(1).substr(0, markedFile(1).size() - 1), std::nullopt},
        {"CR LF line ends", crlf, std::nullopt},
        {"100 000 empty lines", emptyLines, markedFile(2)},
        {"a file far too large to be a save", std::string(2 << 20, 'A'), markedFile(2)},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(doc(kSaveBackupName));
        put(kSaveFileName, c.main);
        if (c.backup) put(kSaveBackupName, *c.backup);
        forget();
        load();
        expectComplete(c.what);
    }
}

// A text editor elsewhere may have saved the file with CR LF line ends; with
// no backup to fall back on, every record must still read.
TEST_F(SaveFile, ACrLfSaveWithNoBackupLoadsItsRecords) {
    std::string crlf;
    for (const std::string& l : markedLines(3)) crlf += l.substr(0, l.size() - 1) + "\r\n";
    // The second case cuts only the last line feed, so the file ends in a bare CR that must not
    // spoil episode 3, level 30.
    const struct {
        const char* what;
        std::string main;
    } cases[] = {
        {"every line", crlf},
        {"no line end after the last CR", crlf.substr(0, crlf.size() - 1)},
    };
    for (const auto& c : cases) {
        put(kSaveFileName, c.main);
        forget();
        load();
        expectComplete(c.what);
        EXPECT_EQ(g().g_saveData[1].skill_points.num(), 3) << c.what;
        // All 90 markers are checked because a record lost to its CR would be replaced by a fresh
        // one, and expectComplete would still pass.
        for (std::string_view key : {"1", "2", "3"})
            for (std::size_t n = 1; n <= kSavedLevels; ++n)
                EXPECT_EQ(g().ep_[key][n].bestHighScore.num(), 3) << c.what << ": " << key << "/" << n;
        EXPECT_FALSE(log_.contains("incomplete")) << c.what;
        EXPECT_FALSE(get(kSaveBackupName)) << c.what;
    }
}

// A save killed between its temporary file and the rename leaves that file
// beside the save; the next start removes it and nothing of another name.
TEST_F(SaveFile, UnfinishedSaveFilesAreRemovedAndOtherFilesStay) {
    put(kSaveFileName, markedFile(1));
    put(kSaveBackupName, markedFile(1));
    const std::string leftovers[] = {"lm_game.tx3.a9Zk2Q", "lm_game.tx3back.00xYz7"};
    // Near misses that must stay: a three-character ending, a six-character one with a hyphen, a
    // fitting ending on another file's name, and a tilde without a dot.
    const std::string others[] = {"lm_game.tx3.old", "lm_game.tx3.bak-01", "notes.txt.abcdef", "lm_game.tx3~"};
    for (const std::string& name : leftovers) put(name, "partial");
    for (const std::string& name : others) put(name, "keep");

    require<l_loadLevelData>()->removeUnfinishedSaves();
    for (const std::string& name : leftovers) EXPECT_FALSE(get(name)) << name;
    for (const std::string& name : others) EXPECT_EQ(get(name), "keep") << name;
    EXPECT_EQ(get(kSaveFileName), markedFile(1));
    EXPECT_EQ(get(kSaveBackupName), markedFile(1));
    // The count is per save name: two files go, one of the main name and one of the backup's, so
    // this message says 1.
    EXPECT_TRUE(log_.contains("Removed 1 unfinished save file(s) of lm_game.tx3"));
}

TEST_F(SaveFile, HostileValuesAreClampedOrFresh) {
    std::vector<std::string> lines = markedLines(1);
    std::vector<std::string> global = freshGlobalTexts();
    global[0] = "-5";          // last_ep
    global[13] = "1000000000";  // lastSlider_ep_1
    global[28] = "-1";          // soundVol
    global[31] = "99";          // buildVer
    global[12] = "nan";         // skill_points
    lines[0] = line(global);
    // Index 2 is episode 1, level 2. A level number is not clamped like the fields above, so the
    // whole record is dropped and its place left open.
    lines[2] = line(freshLevelTexts("1", "1000000000"));
    put(kSaveFileName, joinLines(lines));
    load();
    expectComplete("hostile values");
    const GlobalSaveRecord& r = g().g_saveData[1];
    // Out-of-range indices and volume move to the nearest bound, -5 to 1 and 99 to 25; nan has
    // none and becomes the fresh value.
    EXPECT_EQ(r.last_ep, SaveField("1"));
    EXPECT_EQ(r.lastSlider_ep_1, SaveField(2));
    EXPECT_EQ(r.soundVol, SaveField(0));
    EXPECT_EQ(r.buildVer, SaveField("25"));
    EXPECT_EQ(r.skill_points, SaveField(0));
    EXPECT_EQ(g().ep_["1"][2], LevelSaveRecord::fresh(1, 2)) << "the misplaced record's place takes fresh values";
    // One fresh record, not two: the global record had fields corrected but still counts as read
    // from the main file.
    EXPECT_TRUE(log_.contains("Save file incomplete: 0 records from lm_game.tx3back, 1 fresh"));
}

TEST_F(SaveFile, AWriteFailureLeavesBothFilesAsTheyWere) {
    put(kSaveFileName, markedFile(1));
    put(kSaveBackupName, markedFile(1));
    load();
    g().g_saveData[1].skill_points = 99;
    {
        // A save is far longer than 16 bytes, so the write fails. The block ends the limit before
        // the checks and the second save below.
        FileSizeLimit limit(16);
        save();
    }
    EXPECT_EQ(get(kSaveFileName), markedFile(1));
    EXPECT_EQ(get(kSaveBackupName), markedFile(1));
    EXPECT_TRUE(log_.contains("writeFileName open error!"));
    EXPECT_EQ(g().g_saveData[1].skill_points.num(), 99) << "the records in memory stay";
    // A third name in the directory would be a temporary file that the failed save did not remove.
    for (const auto& entry : std::filesystem::directory_iterator(docs()))
        EXPECT_TRUE(entry.path().filename() == kSaveFileName || entry.path().filename() == kSaveBackupName)
            << "left behind: " << entry.path();

    save();
    EXPECT_NE(get(kSaveFileName), markedFile(1)) << "the next save goes through";
    EXPECT_EQ(get(kSaveFileName), get(kSaveBackupName));
}

TEST_F(SaveFile, ABackupThatCannotBeWrittenIsLoggedAfterTheMainFileIsSaved) {
    create();
    // A directory under the backup name makes only the second of the two writes fail.
    std::filesystem::create_directories(doc(kSaveBackupName));
    g().g_saveData[1].skill_points = 5;
    save();
    EXPECT_TRUE(log_.contains("write error!"));
    forget();
    load();
    EXPECT_EQ(g().g_saveData[1].skill_points.num(), 5);
}

// The 90-line main file sends load to the backup, and save then writes those records under both
// names. Marker 2 in both shows that the damaged bytes were not copied over the good ones.
TEST_F(SaveFile, ADamagedMainFileNeverCostsTheBackup) {
    std::vector<std::string> ninety = markedLines(1);
    ninety.pop_back();
    put(kSaveFileName, joinLines(ninety));
    put(kSaveBackupName, markedFile(2));
    load();
    save();
    EXPECT_EQ(get(kSaveFileName), markedFile(2));
    EXPECT_EQ(get(kSaveBackupName), markedFile(2));
}

// With no records in memory a save has to stop before it touches the disk, or it would replace the
// existing file with an empty one.
TEST_F(SaveFile, SavingBeforeAnyLoadWritesNothing) {
    put(kSaveFileName, markedFile(1));
    save();
    EXPECT_EQ(get(kSaveFileName), markedFile(1));
    EXPECT_FALSE(get(kSaveBackupName));
    EXPECT_TRUE(log_.contains("No save records to write"));
}

TEST_F(SaveFile, DeleteFileRemovesTheMainFileAndLeavesTheBackup) {
    create();
    // create() writes no backup, so a save is needed before there is one to keep.
    save();
    require<file>()->deleteFile(kSaveFileName);
    EXPECT_FALSE(get(kSaveFileName));
    EXPECT_TRUE(get(kSaveBackupName));
    require<file>()->deleteFile(kSaveFileName);  // a missing file is no error
}
