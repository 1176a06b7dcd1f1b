/*
 * Follows glyph packs from a written .glyphs table to the text a font draws. The fixture's
 * constructor writes a table and a blank PNG for each entry of kPacks; the tests then reach them
 * through requireGlyphPack, which gives the pack's own tables, or through loadFontSheet, which
 * builds the font FONT1 from them. The two must stay apart, because a font sets its own space
 * width. Glyph numbers start at 1, the frames vector at 0.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GlyphSetData.h"
#include "assets/GlyphFormat.h"
#include "assets/GlyphPack.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "shell/dmBitmapFont.h"
#include "support/FreshGame.h"

// Packs of exactly the characters each pack lists of its own, before the
// string table adds any: their numbering and what their languages lose.
namespace {

// glyphs is the count the character list must yield. spaceCell is the space's width in the table;
// the 40 of fontPackA differs from the 20 its font is loaded with, so a test can tell the two
// widths apart.
struct PackCase {
    const char* name;
    int width, height;
    std::size_t glyphs;
    int spaceCell;
};
constexpr PackCase kPacks[] = {
    {"fontPackA", 1024, 512, 276, 40}, {"fontPackB", 1024, 1024, 361, 20}, {"fontPackC", 1024, 1024, 445, 20}};

// Cells of 30 x 20 in rows; the space keeps its own cell width, and every
// glyph is centred 15 right of its pen.
constexpr int kCellW = 32, kGlyphW = 30, kGlyphH = 20;

// Cells step by 42 across and 24 down, 24 to a row, so even a space 40 wide touches no neighbour
// and a row ends by 23 * 42 + 40 = 1006 of 1024. Glyph 445 has i = 444 and lies at x = 12 * 42 =
// 504, y = 18 * 24 = 432. The set yields its characters in ascending order, which the format
// demands.
assets::GlyphData fixturePack(const PackCase& p) {
    assets::GlyphData pack{p.width, p.height, {}};
    int i = 0;
    for (char32_t c : glyphsets::listedCharacters(p.name)) {
        const int w = c == U' ' ? p.spaceCell : kGlyphW;
        pack.glyphs.push_back({c, (i % 24) * 42, (i / 24) * 24, w, kGlyphH, w / 2, 0, 0});
        ++i;
    }
    return pack;
}

class PartPackTest : public ::testing::Test, public testsupport::FreshGameOnOwnFiles {
protected:
    // The bases are constructed before this body, so res() already works here. The PNG has to
    // exist for a font to load, but its pixels stay blank because the tests read numbers,
    // positions and texts.
    PartPackTest() {
        for (const PackCase& p : kPacks) {
            std::ofstream(res(std::string(p.name) + ".glyphs"), std::ios::binary) << assets::formatGlyphs(fixturePack(p));
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_ARGB8888);
            IMG_SavePNG(s, res(std::string(p.name) + ".png").c_str());
            SDL_FreeSurface(s);
        }
    }
    std::shared_ptr<game::dmBitmapFont> DM() { return game::require<game::dmBitmapFont>(); }
    std::string drawn(const char* pack, const std::string& text) {
        DM()->loadFontSheet("FONT1", pack, pack, 20);
        return DM()->newText({.fontName = "FONT1", .text = text})->getText();
    }
};

} // namespace

TEST_F(PartPackTest, GlyphsAreNumberedFromTheSpaceInCodePointOrder) {
    for (const PackCase& p : kPacks) {
        const auto pack = game::requireGlyphPack(p.name);
        ASSERT_TRUE(pack) << p.name;
        const auto& frames = pack->getSheet().frames;
        EXPECT_EQ(frames.size(), p.glyphs) << p.name;
        EXPECT_EQ(pack->getFrame().size(), frames.size()) << p.name;
        EXPECT_EQ(pack->getFrame().at(" "), 1) << p.name;
        EXPECT_EQ(pack->getSheet().sheetContentWidth, p.width);
        EXPECT_EQ(pack->getSheet().sheetContentHeight, p.height);
        for (std::size_t n = 1; n <= frames.size(); ++n) {
            EXPECT_EQ(pack->getFrame().at(frames[n - 1].name), static_cast<int>(n)) << p.name << " glyph " << n;
            if (n > 1) {
                EXPECT_LT(engine::utf8::codepoint(frames[n - 2].name), engine::utf8::codepoint(frames[n - 1].name));
            }
        }
    }
}

TEST_F(PartPackTest, LoadingTwiceGivesEqualTablesAndTheSpaceWidthOnlyInTheFont) {
    for (const PackCase& p : kPacks) {
        DM()->loadFontSheet("FONT1", p.name, p.name, 20);
        EXPECT_EQ(DM()->font("FONT1")->pos.frames[0].width, 20) << p.name;
        const auto first = game::requireGlyphPack(p.name);
        // Dropping the module makes the next request read the file again; without it both pointers
        // would be the same pack and the comparisons below would prove nothing.
        game.modules.unrequire(p.name);
        const auto second = game::requireGlyphPack(p.name);
        EXPECT_EQ(first->getSheet().frames[0].width, p.spaceCell) << p.name;
        EXPECT_EQ(second->getSheet().frames[0].width, p.spaceCell) << p.name;
        ASSERT_EQ(first->getSheet().frames.size(), second->getSheet().frames.size());
        for (std::size_t i = 0; i < first->getSheet().frames.size(); ++i)
            EXPECT_EQ(first->getSheet().frames[i].name, second->getSheet().frames[i].name);
        EXPECT_EQ(first->getFrame(), second->getFrame()) << p.name;
    }
}

TEST_F(PartPackTest, TextsLoseWhatTheirPackLacks) {
    struct Case {
        const char* pack;
        std::string text, drawn;
    };
    const Case cases[] = {
        {"fontPackB", "a,b\"c&d_e!", "abcde!"},
        {"fontPackC", "a,b\"c&d_e!", "abc&de!"},
        {"fontPackA", "a<b=c>d[e\\f]g^h`i{j|k}l~m", "abcdefghijklm"},
        {"fontPackA", "\u00E2\u017B\u0416x", "x"},  // â, Ż, Ж
        {"fontPackA", "a,b\"c&d_e", "a,b\"c&d_e"},
    };
    for (const Case& c : cases) EXPECT_EQ(drawn(c.pack, c.text), c.drawn) << c.pack << ": " << c.text;
}

TEST_F(PartPackTest, NoBreakSpaceAdvancesByItsOwnWidth) {
    DM()->loadFontSheet("FONT1", "fontPackC", "fontPackC", 20);
    // Collects the x of each glyph image, which is its pen plus half its cell. fixturePack narrows
    // the plain space alone, so the no-break space keeps the 30 of other glyphs and is centred at
    // 30 + 15.
    const auto xs = [&](const std::string& text) {
        auto t = DM()->newText({.fontName = "FONT1", .text = text});
        std::vector<double> out;
        for (const auto& image : dynamic_cast<engine::Group*>(t->child(1))->children()) out.push_back(image->x);
        return out;
    };
    // Pens at 0, 30 and then 30 + 20 (the font's space advance) or 30 + 30.
    EXPECT_EQ(xs("1 1"), (std::vector<double>{15, 30 + 10, 50 + 15}));
    EXPECT_EQ(xs("1\u00A01"), (std::vector<double>{15, 30 + 15, 60 + 15}));
}
