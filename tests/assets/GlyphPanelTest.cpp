/*
 * Draws shipped strings in several languages onto one 480 x 320 panel, checks that no character
 * was lost, and saves a screenshot. The strings come from the string table by language and line
 * number, and each is laid out by dmBitmapFont in a font named after its pack. A text that kept
 * all its characters returns its source from getText, which is what the checks compare. The
 * picture is taken last, once everything is on the panel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/GlyphPack.h"
#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_localization.h"
#include "shell/util.h"

// A panel of texts in the generated packs and the system font, written to
// <build>/screenshots/glyph_panel.png for a look by eye.
namespace {

// The table is read as raw bytes, so line ends and UTF-8 text arrive unchanged.
std::string shippedTable() {
    std::ifstream in(std::string(SP_TEST_SOURCE_DIR) + "/data/" + game::l_localization::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Line n of the table in a language, only the first of a split text.
std::string tableText(const std::string& table, int langID, int n) {
    const auto cell = game::stringTableColumn(table, langID).at(static_cast<std::size_t>(n - 1)).value_or("");
    return game::util::split(cell, "=").at(0);
}

} // namespace

TEST(GlyphPanel, EveryScriptDrawsWholeOnOnePanel) {
    engine::TestApp app;
    game::Game game;
    // Only the first pack is looked for; without it the test is skipped rather than failed, since
    // the packs are a generated product.
    if (!game::requireGlyphPack("fontPackA")) GTEST_SKIP() << "the glyph packs have not been generated";
    auto DM = game::require<game::dmBitmapFont>();
    // Naming each font after its pack lets all three stay loaded together.
    for (const char* pack : {"fontPackA", "fontPackB", "fontPackC"}) DM->loadFontSheet(pack, pack, pack, 20);

    auto panel = engine::display::newGroup();
    engine::display::newRect(0, 0, 480, 320, panel)->setFillColor(28, 34, 70);

    const std::string table = shippedTable();
    game::BitmapTextOptions title{.fontName = "fontPackA", .text = tableText(table, 1, 3), .x = 90, .y = 64,
                                  .charSpacing = 0, .rWidth = 300, .rHeight = 34, .rFlowX = "center",
                                  .rFlowY = "center", .parent = panel};
    auto fitted = DM->newText(title);
    fitted->setColor(255, 220, 90);
    EXPECT_EQ(fitted->getText(), title.text.value);

    // The episode carousel's arch: a title along a circle below it.
    game::BitmapTextOptions arch{.fontName = "fontPackA", .text = tableText(table, 1, 6), .x = 232, .y = 218,
                                 .charSpacing = 0, .parent = panel};
    auto curved = DM->newText(arch);
    curved->xScale = curved->yScale = 0.45;
    curved->curvedText(440, -30, 30, "up");
    EXPECT_EQ(curved->getText(), arch.text.value);

    struct Line {
        int langID;
        const char* font;
    };
    // Languages 11, 20, 15, 19 and 23 all name fontPackA, yet 15, 19 and 23 must come out as
    // vector text and the other two as glyph images.
    const Line lines[] = {{4, "fontPackB"}, {3, "fontPackC"}, {12, "fontPackC"}, {11, "fontPackA"},
                          {20, "fontPackA"}, {15, "fontPackA"}, {19, "fontPackA"}, {23, "fontPackA"}};
    // Rows are 24 apart and 20 high, so the eighth stands at 112 + 7 * 24 = 280 and stays on the
    // panel.
    double y = 112;
    for (const Line& l : lines) {
        game::BitmapTextOptions o{.fontName = l.font, .text = tableText(table, l.langID, 40), .x = 16, .y = y,
                                  .charSpacing = 0, .rWidth = 448, .rHeight = 20, .rFlowX = "center",
                                  .rFlowY = "center", .parent = panel};
        auto t = DM->newText(o);
        EXPECT_EQ(t->getText(), o.text.value) << "language " << l.langID;
        EXPECT_EQ(t->isVector, l.langID == 15 || l.langID == 19 || l.langID == 23) << "language " << l.langID;
        y += 24;
    }

    const auto dir = std::filesystem::path(SP_DEFAULT_RES_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(app.screenshot((dir / "glyph_panel.png").string()));
}
