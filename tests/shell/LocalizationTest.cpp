/*
 * Checks how a language id is chosen and how that language's column of the string table reaches
 * STR_. Ids run from 1 to 25, and line n of the table lands in STR_[n - 1]. The first tests call
 * the rules and the column splitter directly; the later ones write table files into a fresh game's
 * resources. There chooseLanguage joins both halves: it settles the id from save record, switch
 * and device, then fills STR_. The current id lives in the module, so unrequire is what makes a
 * new start.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "shell/l_localization.h"
#include "support/FreshGame.h"

using game::l_localization;
using Column = std::vector<std::optional<std::string>>;

namespace {

l_localization::LocaleQuery locale(std::string language, std::string identifier) {
    // Both strings are captured by value, so the query stays valid after the arguments are gone.
    return {[language] { return language; }, [identifier] { return identifier; }};
}

} // namespace

TEST(Localization, WhatLangAppliesTheDeviceRulesInOrder) {
    struct Case {
        const char* L;
        const char* localeLanguage;
        const char* localeIdentifier;
        int expected;
    };
    const Case cases[] = {
        {"en-GB", "", "", 1},
        {"pt-BR", "pt", "pt_BR", 10},
        {"zh-Hans", "zh", "", 4},
        {"zh-CN", "zh", "zh_CN", 4},
        {"zh-Hant-TW", "zh", "zh_TW", 6},
        {"zh", "zh", "zh_TW", 6},  // the locale identifier alone
        {"fr", "fr", "fr_FR", 5},
        {"zh-HK", "zh", "zh_HK", 1},  // no rule: English on a fresh module
        {"nb", "nb", "nb_NO", 1},     // only "no" selects Norwegian
        {"xx", "de", "de_DE", 7},     // the locale language decides
        {"de-DE-en", "de", "de_DE", 1},  // "en" anywhere wins before all else
        {"EN", "", "", 1},               // case-sensitive: no rule holds
        {"uk-UA", "uk", "uk_UA", 22},
        {"th-TH", "th", "th_TH", 23},
    };
    for (const Case& c : cases) {
        // Each case needs a new module, because without a matching rule the id stays as it was.
        // "zh-HK" and "EN" give 1 only since a new module starts there.
        l_localization loc;
        EXPECT_EQ(loc.whatLang(c.L, locale(c.localeLanguage, c.localeIdentifier)), c.expected) << c.L;
        EXPECT_EQ(loc.currentId(), c.expected) << c.L;
    }
}

TEST(Localization, WhatLangAsksTheLocaleOnlyForRulesItTests) {
    int languageAsked = 0, identifierAsked = 0;
    // The answers fit Romanian alone, whose id 25 is the highest, so the search has to pass the
    // other languages before it matches.
    const l_localization::LocaleQuery counting{[&] { ++languageAsked; return std::string("ro"); },
                                               [&] { ++identifierAsked; return std::string("ro_RO"); }};
    l_localization loc;
    EXPECT_EQ(loc.whatLang("en-US", counting), 1);
    EXPECT_EQ(languageAsked + identifierAsked, 0);

    EXPECT_EQ(loc.whatLang("xx", counting), 25);  // every rule tested, each answer asked once
    EXPECT_EQ(languageAsked, 1);
    EXPECT_EQ(identifierAsked, 1);
}

TEST(Localization, NoMatchingRuleKeepsTheCurrentId) {
    l_localization loc;
    loc.forceID(5);
    EXPECT_EQ(loc.whatLang("xx", locale("yy", "yy_YY")), 5);
}

TEST(Localization, ForceIdRefusesIdsOutsideTheTable) {
    engine::LogQuiet quiet;
    for (int id : {0, -3, 26, 1000}) {
        engine::LogCapture log;
        l_localization loc;
        // Starting from 7 tells the two outcomes apart: a refused id must give 1, not leave 7 in
        // place.
        loc.forceID(7);
        EXPECT_EQ(loc.forceID(id), 1) << id;
        EXPECT_TRUE(log.contains("No language " + std::to_string(id))) << id;
    }
    l_localization loc;
    EXPECT_EQ(loc.forceID(25), 25);
}

TEST(Localization, GetNameNamesTheLanguageOfTheRun) {
    engine::TestApp app;
    game::Game game;
    game.g.langID = 6;
    // A module loaded after a teardown starts at id 1 but still names the run's language.
    EXPECT_EQ(game::require<l_localization>()->getName(1), "Chinese(T)");
    game.g.langID = 25;
    EXPECT_EQ(game::require<l_localization>()->getName(), "Romanian");
}

TEST(StringTable, ColumnFollowsTheSplittingRule) {
    struct Case {
        const char* name;
        std::string text;
        int id;
        Column expected;
    };
    // A null entry means the line has no such cell, while "" is a cell that is there but empty. In
    // "label, a, empty, c" id 2 gives "" and id 3 gives "c"; with nothing after the last tab, id 3
    // gives null. A leading tab is skipped, so the first text takes the label's place and id 1
    // reads "b". A leading LF adds no line either, but an empty line further down does.
    const Case cases[] = {
        {"empty cell between tabs", "label\ta\t\tc", 2, {""}},
        {"cell after an empty one", "label\ta\t\tc", 3, {"c"}},
        {"empty label shifts cells left", "\ta\tb", 1, {"b"}},
        {"short line", "label\ta", 2, {std::nullopt}},
        {"cell cut off by trailing tabs", "label\ta\t\t", 3, {std::nullopt}},
        {"trailing tab keeps the empty cell before it", "label\ta\t\t", 2, {""}},
        {"leading LF numbers lines one lower", "\nL\tx\nM\ty", 1, {"x", "y"}},
        {"empty line gives no text", "L\ta\n\nM\tb", 1, {"a", std::nullopt, "b"}},
        {"final LF adds no line", "L\ta\nM\tb\n", 1, {"a", "b"}},
        {"last line without LF is read", "L\ta\nM\tb", 1, {"a", "b"}},
        {"CR stays in the last cell only", "L\ta\tb\r\nM\tc\td\r\n", 2, {"b\r", "d\r"}},
        {"CR does not touch earlier cells", "L\ta\tb\r\nM\tc\td\r\n", 1, {"a", "c"}},
        {"empty file", "", 1, {}},
        {"id outside the table", "L\ta", 0, {std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(game::stringTableColumn(c.text, c.id), c.expected) << c.name;
}

namespace {

// A fresh game over resources of its own.
class LocalizationFile : public ::testing::Test, public testsupport::FreshGameOnOwnFiles {
protected:
    void writeTable(const std::string& text) {
        // Binary mode keeps the line ends as given; text mode may turn LF into CR LF on some
        // platforms and spoil the carriage return tests.
        std::ofstream(res(l_localization::kFileName), std::ios::binary) << text;
    }
    // A table of n lines whose cells read "<line>-<id>"; line cut holds only
    // its label and one text.
    static std::string table(int lines, int cut = 0) {
        // Lines count from 1, so the default cut of 0 shortens none of them.
        std::string text;
        for (int n = 1; n <= lines; ++n) {
            text += "line" + std::to_string(n);
            const int cells = n == cut ? 1 : game::kLanguageCount;
            for (int id = 1; id <= cells; ++id) text += "\t" + std::to_string(n) + "-" + std::to_string(id);
            text += "\n";
        }
        return text;
    }
    std::vector<std::string>& STR_() { return game.g.STR_; }
    std::shared_ptr<l_localization> loc() { return game::require<l_localization>(); }
    // buildVer holds the stored language pick; 0 marks a save that has not been started with yet.
    void freshSave(game::SaveField buildVer) {
        game.g.g_saveData.clear();
        auto record = game::GlobalSaveRecord::fresh();
        record.buildVer = std::move(buildVer);
        game.g.g_saveData.push_back(record);
    }

    engine::LogCapture log_;
};

} // namespace

TEST_F(LocalizationFile, FillsTheCurrentLanguagesColumn) {
    writeTable(table(75));
    loc()->forceID(3);
    loc()->setTextData();
    ASSERT_EQ(STR_().size(), 75u);
    EXPECT_EQ(STR_()[0], "1-3");
    EXPECT_EQ(STR_()[74], "75-3");
    EXPECT_FALSE(log_.contains("String table"));
}

TEST_F(LocalizationFile, MissingTableLeavesEveryReadLineEmptyButPresent) {
    loc()->setTextData();
    EXPECT_TRUE(log_.contains("File doesn't exist"));
    ASSERT_EQ(STR_().size(), static_cast<std::size_t>(game::kLastStringLineRead));
    for (const std::string& s : STR_()) EXPECT_EQ(s, "");
}

TEST_F(LocalizationFile, DamagedTableNeverLeavesStrShorterThanTheReadLines) {
    writeTable(table(40, 12));
    loc()->forceID(2);
    loc()->setTextData();
    ASSERT_EQ(STR_().size(), static_cast<std::size_t>(game::kLastStringLineRead));
    EXPECT_EQ(STR_()[10], "11-2");
    EXPECT_EQ(STR_()[11], "");  // line 12 lacks the Spanish cell
    EXPECT_EQ(STR_()[39], "40-2");
    EXPECT_EQ(STR_()[74], "");  // past the file's end
    EXPECT_TRUE(log_.contains("no text in language 2 for lines 12, 41, 42, 45"));
}

TEST_F(LocalizationFile, LinesPastTheFileAreNotTouched) {
    // 80 entries are more than the read lines need, so nothing has to be added, and entries beyond
    // the file's three lines must keep their old text.
    STR_().assign(80, "kept");
    writeTable(table(3));
    loc()->setTextData();
    ASSERT_EQ(STR_().size(), 80u);
    EXPECT_EQ(STR_()[2], "3-1");
    EXPECT_EQ(STR_()[3], "kept");
    EXPECT_EQ(STR_()[79], "kept");
}

TEST_F(LocalizationFile, CrlfTableKeepsTheCarriageReturnInTheLastColumn) {
    std::string text = table(2);
    // The insert moves the LF to at + 1, so the search goes on from at + 2; starting any earlier
    // would find the same LF again without end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
    writeTable(text);
    loc()->forceID(25);
    loc()->setTextData();
    EXPECT_EQ(STR_()[0], "1-25\r");
    loc()->forceID(24);
    loc()->setTextData();
    EXPECT_EQ(STR_()[0], "1-24");
}

TEST_F(LocalizationFile, FirstStartAfterAFreshSaveRunsInEnglishThenFollowsTheDevice) {
    writeTable(table(75));
    freshSave(0);
    EXPECT_EQ(loc()->chooseLanguage("fr-FR", locale("fr", "fr_FR")), 1);
    EXPECT_EQ(game.g.langID, 1);
    EXPECT_EQ(game.g.g_saveData[1].buildVer, game::SaveField(1));
    EXPECT_EQ(STR_()[0], "1-1");

    game::unrequire(l_localization::kName);  // the next start
    // The first start stored 1 in buildVer, so the save no longer counts as fresh and the device's
    // French decides.
    EXPECT_EQ(loc()->chooseLanguage("fr-FR", locale("fr", "fr_FR")), 5);
    EXPECT_EQ(STR_()[0], "1-5");
}

TEST_F(LocalizationFile, StoredPickCountsOnlyWithForceLangAndOnlyWhenItIsALanguage) {
    writeTable(table(75));
    struct Case {
        bool forceLang;
        game::SaveField buildVer;
        int expected;
    };
    // The device is French throughout, and none of the stored picks is 5, so an expected 5 means
    // that the device decided.
    const Case cases[] = {
        {false, 6, 5},       // the pick waits for a forceLang build
        {true, 6, 6},
        {true, "6", 6},      // as the file holds it
        {true, "abc", 5},    // no number: the device decides
        {true, 40, 5},       // damaged: the device decides, not a stray column
        {true, 2.5, 5},
        {true, 0, 1},        // a fresh save forces English whatever the switch
    };
    for (const Case& c : cases) {
        game::unrequire(l_localization::kName);
        game.g.switches.forceLang = c.forceLang;
        freshSave(c.buildVer);
        EXPECT_EQ(loc()->chooseLanguage("fr-FR", locale("fr", "fr_FR")), c.expected) << c.buildVer.text();
        // The switches outlive the cases, so chooseLanguage also has to clear a forcedLang left by
        // the case before: "abc" must end without one right after "6" has set it.
        EXPECT_EQ(game.g.switches.forcedLang.has_value(), c.expected != 5) << c.buildVer.text();
    }
    EXPECT_TRUE(log_.contains("Stored language 40 is no language id"));
}
