/*
 * Checks the shipped string table in stages: its bytes and line layout, then the cells the game
 * reads, then what particular screens demand of them, and last whether each text can be drawn. A
 * line holds a label and one tab-separated cell per language, and stringTableColumn picks out the
 * cells of one language. Line numbers count from 1, so line n sits at index n - 1 of a column.
 * Only the last test needs an app, a game and the generated glyph packs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/GlyphPack.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_localization.h"
#include "shell/util.h"

// Checks of the string table we ship, as authored in data/.
namespace {

// Reads in binary mode so that a CR reaches the checks unchanged. A file that cannot be opened
// gives an empty string, which the first test refuses.
std::string shippedTable() {
    std::ifstream in(std::string(SP_TEST_SOURCE_DIR) + "/data/" + game::l_localization::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Arabic, Hebrew and Thai texts must take the system font, which needs a
// first or last character from U+0458 to U+0E4C; otherwise every letter drops.
bool drawnWithSystemFont(const std::string& text) {
    const std::vector<char32_t> cps = engine::utf8::decode(text);
    const auto inRange = [](char32_t c) { return c >= 0x458 && c <= 0xE4C; };
    // Only the two ends count, and a single character is never enough: a Hebrew word on its own
    // passes, but the same word between "(" and ")" does not.
    return cps.size() >= 2 && (inRange(cps.front()) || inRange(cps.back()));
}

bool isSystemFontLanguage(int id) { return id == 15 || id == 19 || id == 23; }

} // namespace

TEST(StringTable, FileIsPlainUtf8WithOneFullLinePerText) {
    const std::string text = shippedTable();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos) << "a CR would stay in the last language's texts";
    // A replacement character is taken as the sign of broken UTF-8, so one that really stands in
    // the table fails too.
    for (char32_t c : engine::utf8::decode(text)) ASSERT_NE(c, engine::utf8::kReplacement);

    const auto lines = game::util::split(text, "\n");
    ASSERT_GE(lines.size(), static_cast<std::size_t>(game::kLastStringLineRead));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto cells = game::util::split(lines[n], "\t");
        EXPECT_EQ(cells.size(), 1u + game::kLanguageCount) << "line " << n + 1;
        EXPECT_FALSE(lines[n].empty() || lines[n][0] == '\t') << "line " << n + 1 << " needs its label";
    }
}

TEST(StringTable, EveryLineTheGameReadsHasATextInEveryLanguage) {
    const std::string text = shippedTable();
    for (int id = 1; id <= game::kLanguageCount; ++id) {
        const auto column = game::stringTableColumn(text, id);
        for (int n : game::kStringLinesRead) {
            // Stops the test before a table that is too short is indexed past its end.
            ASSERT_LT(static_cast<std::size_t>(n - 1), column.size()) << "line " << n;
            const auto& cell = column[static_cast<std::size_t>(n - 1)];
            ASSERT_TRUE(cell.has_value()) << "line " << n << ", language " << id;
            EXPECT_FALSE(cell->empty()) << "line " << n << ", language " << id;
        }
    }
}

TEST(StringTable, TextsMeetWhatTheirScreensNeed) {
    const std::string text = shippedTable();
    for (int id = 1; id <= game::kLanguageCount; ++id) {
        const auto column = game::stringTableColumn(text, id);
        // A missing cell reads as an empty text here, while a line beyond the table throws and so
        // fails the test.
        const auto line = [&](int n) { return column.at(static_cast<std::size_t>(n - 1)).value_or(""); };

        // The game-network toggle tells its two states apart by their texts.
        EXPECT_NE(line(7), line(8)) << "language " << id;

        // The bombs pop-up splits line 40 into its upper and lower box.
        const auto pieces = game::util::split(line(40), "=");
        // Demands exactly one "=" with text on both sides, and must stop on failure because
        // pieces[1] is read next.
        ASSERT_EQ(pieces.size(), 2u) << "language " << id;
        EXPECT_FALSE(pieces[0].empty() || pieces[1].empty()) << "language " << id;
        for (int n : game::kStringLinesRead) {
            if (n == 40) continue;
            EXPECT_EQ(line(n).find('='), std::string::npos) << "line " << n << ", language " << id;
        }

        if (!isSystemFontLanguage(id)) continue;
        for (int n : game::kStringLinesRead) {
            const auto shown = n == 40 ? pieces : std::vector<std::string>{line(n)};
            for (const std::string& s : shown) EXPECT_TRUE(drawnWithSystemFont(s)) << "line " << n << ", language " << id;
        }
    }
}

// Against the packs the build made: every text a screen shows is drawn whole,
// from its language's pack or with the system font.
TEST(StringTable, EveryTextRendersWholeInItsLanguage) {
    engine::TestApp app;
    game::Game game;
    engine::LogQuiet quiet;
    const std::string text = shippedTable();
    for (int id = 1; id <= game::kLanguageCount; ++id) {
        const char* packName = assets::glyphPackFor(id);
        const auto pack = game::requireGlyphPack(packName);
        // Packs come from the build, so the first one missing ends the test as skipped, not
        // failed, and the languages after it go unchecked.
        if (!pack) GTEST_SKIP() << packName << " has not been generated into the resource directory";
        const auto column = game::stringTableColumn(text, id);
        for (int n : game::kStringLinesRead) {
            const std::string line = column.at(static_cast<std::size_t>(n - 1)).value_or("");
            for (const std::string& shown : n == 40 ? game::util::split(line, "=") : std::vector<std::string>{line}) {
                if (game::needsSystemFont(shown)) continue;
                std::string missing;  // as code points, readable in the failure
                for (char32_t c : engine::utf8::decode(shown)) {
                    // The pack's frames are keyed by the character itself as UTF-8 text, so each
                    // code point is encoded again for the lookup.
                    if (pack->getFrame().count(engine::utf8::fromCodepoint(c))) continue;
                    char name[16];
                    // The longest result, "U+10FFFF " with its terminator, takes 10 of the 16
                    // bytes.
                    std::snprintf(name, sizeof name, "U+%04lX ", static_cast<unsigned long>(c));
                    missing += name;
                }
                EXPECT_EQ(missing, "") << "line " << n << ", language " << id << " (" << packName << ")";
            }
        }
    }
}
