/*
 * Hands lists of command line words to parseOptions() and checks the options or the error text
 * that come back. Success is an empty error, so the good cases check that before they read any
 * option. Most rules are kept in tables whose rows hold the words and the expected outcome, and a
 * failing row prints its words. Nothing is started and no state is shared, so the tests can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "engine/app/Options.h"

using namespace engine;

// A device brings its own window size, such as 800 by 480 for android, and no words at all mean
// linux with 960 by 640. An explicit --window wins whether it stands before or after --device, so
// the device's size must not simply be written over it when the device is read. An underscore in a
// language tag becomes a hyphen: pt_BR is kept as pt-BR.
TEST(Options, DeviceLanguageAndDirectories) {
    const struct {
        std::vector<std::string> args;
        std::string device, lang, levels;
        int w, h;
    } cases[] = {
        {{}, "linux", "", "", 960, 640},
        {{"--device", "android"}, "android", "", "", 800, 480},
        {{"--device", "kindle-fire"}, "kindle-fire", "", "", 1024, 600},
        {{"--device", "win-simulator"}, "win-simulator", "", "", 480, 320},
        {{"--window", "1280x720", "--device", "ios"}, "ios", "", "", 1280, 720},
        {{"--device", "nook-color", "--window", "640x480"}, "nook-color", "", "", 640, 480},
        {{"--lang", "fr-FR"}, "linux", "fr-FR", "", 960, 640},
        {{"--lang", "pt_BR"}, "linux", "pt-BR", "", 960, 640},
        {{"--lang", "zh-Hant-TW"}, "linux", "zh-Hant-TW", "", 960, 640},
        {{"--levels-dir", "/tmp/levels"}, "linux", "", "/tmp/levels", 960, 640},
    };
    for (const auto& c : cases) {
        const ParsedOptions p = parseOptions(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        // Stops at the first row that fails to parse, since its options would mean nothing.
        ASSERT_EQ(p.error, "") << what;
        EXPECT_EQ(p.options.device, c.device) << what;
        EXPECT_EQ(p.options.uiLanguage, c.lang) << what;
        EXPECT_EQ(p.options.levelsDir, c.levels) << what;
        EXPECT_EQ(p.options.windowWidth, c.w) << what;
        EXPECT_EQ(p.options.windowHeight, c.h) << what;
    }
}

// A missing value and an empty one are treated alike. Device names are matched with their case, so
// "Linux" is refused, and a language tag must be longer than one letter and free of signs such as
// ";" and "/". Options aren't completed from their beginning either: "--levels" is unknown
// although "--levels-dir" exists.
TEST(Options, BadValuesAreErrors) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--device"}, "--device needs one of: linux, android"},
        {{"--device", "pocket-pc"}, "--device needs one of"},
        {{"--device", "Linux"}, "--device needs one of"},
        {{"--lang"}, "--lang needs a language tag"},
        {{"--lang", ""}, "--lang needs a language tag"},
        {{"--lang", "f"}, "--lang needs a language tag"},
        {{"--lang", "fr-FR;rm"}, "--lang needs a language tag"},
        {{"--lang", "../fr"}, "--lang needs a language tag"},
        {{"--levels-dir"}, "--levels-dir needs a directory"},
        {{"--levels-dir", ""}, "--levels-dir needs a directory"},
        {{"--documents", ""}, "--documents needs a directory"},
        {{"--window", "0x640"}, "--window needs WIDTHxHEIGHT"},
        {{"--levels"}, "unknown option: --levels"},
        {{"--level", "ep_1_lvl_2"}, "--level needs --dev"},
        {{"--dev", "--level"}, "--level needs a level name"},
        {{"--trace"}, "--trace needs a file"},
        {{"--check-level"}, "--check-level needs level files"},
        {{"--show-level"}, "--show-level needs a level name"},
        {{"--show-level", ""}, "--show-level needs a level name"},
    };
    for (const auto& c : cases) {
        const ParsedOptions p = parseOptions(c.args);
        // The expected text may stand anywhere in the message, so a row can name just the part
        // that matters, such as the first two devices of a longer list.
        EXPECT_NE(p.error.find(c.error), std::string::npos) << ::testing::PrintToString(c.args) << ": " << p.error;
    }
}

TEST(Options, ALevelToStartAndATraceFile) {
    // --level is accepted because --dev is among the words; alone it is an error, as the table
    // above shows.
    const ParsedOptions p = parseOptions({"--dev", "--level", "ep_1_lvl_1", "--trace", "run.trace"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.level, "ep_1_lvl_1");
    EXPECT_EQ(p.options.trace, "run.trace");
}

TEST(Options, UsageNamesEveryDevice) {
    // This list is kept by hand, so a new device has to be added here for its place in the usage
    // text to be checked.
    for (const char* name : {"linux", "android", "kindle-fire", "nook-color", "ios", "win-simulator", "mac-simulator"})
        EXPECT_NE(usage().find(name), std::string::npos) << name;
}

TEST(Options, LevelTools) {
    // The check takes every word after it as a file, options included.
    const ParsedOptions check = parseOptions({"--resources", "/r", "--check-level", "a.lvl", "--headless"});
    ASSERT_EQ(check.error, "");
    EXPECT_EQ(check.options.resourceDir, "/r");
    EXPECT_EQ(check.options.checkLevels, (std::vector<std::string>{"a.lvl", "--headless"}));
    EXPECT_FALSE(check.options.headless);
    // --show-level takes a single name, so --frames after it is still read as an option.
    const ParsedOptions show = parseOptions({"--headless", "--show-level", "ep_1_lvl_2", "--frames", "3"});
    ASSERT_EQ(show.error, "");
    EXPECT_EQ(show.options.showLevel, "ep_1_lvl_2");
    EXPECT_EQ(show.options.frames, 3);
}

// --editor takes the names the editor's Levels list offers, and a levels
// directory to read and write them in.
TEST(Options, EditorLevelNames) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--editor", "ep_1_lvl_1", "--levels-dir", "/tmp/l"}, ""},
        {{"--levels-dir", "/tmp/l", "--editor", "ep_3_lvl_84"}, ""},
        {{"--editor", "ep_2_lvl_30", "--levels-dir", "/tmp/l"}, ""},
        {{"--editor", "ep_1_lvl_1"}, "--editor needs --levels-dir"},
        {{"--editor"}, "--editor needs a level name"},
        {{"--editor", "ep_4_lvl_1", "--levels-dir", "/tmp/l"}, "--editor needs a level name"},
        {{"--editor", "ep_0_lvl_1", "--levels-dir", "/tmp/l"}, "--editor needs a level name"},
        {{"--editor", "ep_1_lvl_85", "--levels-dir", "/tmp/l"}, "--editor needs a level name"},
        {{"--editor", "ep_1_lvl_0", "--levels-dir", "/tmp/l"}, "--editor needs a level name"},
        {{"--editor", "ep_1_lvl_01", "--levels-dir", "/tmp/l"}, "--editor needs a level name"},
        {{"--editor", "ep_1_lvl_1x", "--levels-dir", "/tmp/l"}, "--editor needs a level name"},
        {{"--editor", "../ep_1_lvl_1", "--levels-dir", "/tmp/l"}, "--editor needs a level name"},
        {{"--editor", "level1", "--levels-dir", "/tmp/l"}, "--editor needs a level name"},
    };
    for (const auto& c : cases) {
        const ParsedOptions p = parseOptions(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        // An empty expected error marks a row that has to be accepted.
        if (*c.error == 0) {
            EXPECT_EQ(p.error, "") << what;
            EXPECT_FALSE(p.options.editor.empty()) << what;
        } else {
            // rfind() from position 0 can match only at the very start, so the message has to
            // begin with this text.
            EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << what << ": " << p.error;
        }
    }
}
