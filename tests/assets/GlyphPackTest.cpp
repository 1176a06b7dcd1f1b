/*
 * Covers the glyph pack text format, the choice of a pack by language, and how packs and fonts
 * share their tables. The format tests call parseGlyphs and formatGlyphs directly; the FontTest
 * ones go through requireGlyphPack and loadFontSheet on files in the resource directory. A font
 * takes a copy of the pack's positions, so changing its space width must not reach the pack.
 */
#include <gtest/gtest.h>

#include "shell/Game.h"

#include <fstream>
#include <string>

#include "assets/GlyphFormat.h"
#include "assets/GlyphPack.h"
#include "shell/FontFixture.h"

using fontfixture::FontTest;

// Comparing the two formatted texts covers every field the format writes, without needing an
// equality operator on the data.
TEST(GlyphFormat, PackTextRoundTrips) {
    const assets::GlyphData pack = fontfixture::fixtureData();
    std::string why;
    const auto back = assets::parseGlyphs(assets::formatGlyphs(pack), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(assets::formatGlyphs(*back), assets::formatGlyphs(pack));
    EXPECT_EQ(back->glyphs.size(), pack.glyphs.size());
}

TEST(GlyphFormat, UnsoundPacksAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"", "empty"},
        {"size 64\n", "line 1"},
        {"size 64 64\n1 33 0 0 8 8 4 0 0\n", "first glyph is not the space"},
        {"size 64 64\n1 32 0 0 8 8 4 0 0\n3 33 8 0 8 8 4 0 0\n", "line 3: glyph number"},
        {"size 64 64\n1 32 0 0 8 8 4 0 0\n2 40 8 0 8 8 4 0 0\n3 39 16 0 8 8 4 0 0\n", "out of order"},
        {"size 64 64\n1 32 0 0 8 8 4 0 0\n2 32 8 0 8 8 4 0 0\n", "out of order"},
        {"size 64 64\n1 32 0 0 8 8 4 0 0\n2 33 4 0 8 8 4 0 0\n", "overlap"},
        {"size 64 64\n1 32 0 0 8 8 4 0 0\n2 33 60 0 8 8 4 0 0\n", "outside the texture"},
        {"size 64 64\n1 32 0 0 8 8 4 0 0\n2 33 8 0 0 8 4 0 0\n", "empty"},
        {"size 64 64\n1 32 0 0 8 8 4 0 0\n2 55296 8 0 8 8 4 0 0\n", "no character"},
        {"size 64 64\n1 32 0 0 8 8 4 0\n", "expected"},
        {"size 2048 64\n1 32 0 0 8 8 4 0 0\n", "texture size"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(assets::parseGlyphs(c.text, &why)) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " gave: " << why;
    }
}

TEST(GlyphPackRule, LanguagePicksItsPack) {
    struct Case {
        int langID;
        const char* pack;
    };
    const Case cases[] = {{1, "fontPackA"}, {2, "fontPackA"}, {3, "fontPackC"}, {4, "fontPackB"},
                          {6, "fontPackB"}, {12, "fontPackC"}, {15, "fontPackA"}, {19, "fontPackA"},
                          {23, "fontPackA"}, {25, "fontPackA"}};
    // EXPECT_STREQ compares the characters; EXPECT_EQ would compare the addresses of the two
    // literals.
    for (const Case& c : cases) EXPECT_STREQ(assets::glyphPackFor(c.langID), c.pack) << c.langID;
}

// Numbers are one above the index in frames, so the glyph numbered 9 is frames[8].
TEST_F(FontTest, PackIndexesItsCharactersAsUtf8InGlyphOrder) {
    const auto pack = game::requireGlyphPack("fontPackT");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->getFrame().size(), pack->getSheet().frames.size());
    EXPECT_EQ(pack->getFrame().at(" "), 1);
    EXPECT_EQ(pack->getFrame().at("\u00A0"), 8);
    EXPECT_EQ(pack->getFrame().at("\u4E00"), 9);
    EXPECT_EQ(pack->getSheet().frames[8].name, "\u4E00");
    EXPECT_EQ(&pack->getSheet(), &game::requireGlyphPack("fontPackT")->getSheet());  // the same tables each call
}

// pos.frames[0] and frameWidth(1) mean the same glyph, the space: its advance becomes 20 in the
// font's copy while the drawn rectangle stays 40 wide. As the pack is unloaded after the load, the
// next request reads the file again and must find 40.
TEST_F(FontTest, LoadingAFontChangesOnlyItsOwnCopyAndUnloadsThePack) {
    loadFont();
    const auto entry = DM()->font("FONT1");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "fontPackT");
    EXPECT_EQ(entry->pos.frames[0].width, 20);
    EXPECT_DOUBLE_EQ(entry->sheet->frameWidth(1), 40);  // the space is drawn at its rectangle
    EXPECT_FALSE(game.modules.isLoaded("fontPackT"));
    EXPECT_EQ(game::requireGlyphPack("fontPackT")->getSheet().frames[0].width, 40);

    loadFont();  // a second load sees the pack as it was read
    EXPECT_NE(DM()->font("FONT1"), entry);
    EXPECT_EQ(DM()->font("FONT1")->pos.frames[0].width, 20);
}

// Three ways to fail: no table, a table without its PNG, and a name that is a path. FONT1 is never
// loaded successfully here, so the null check after the second call covers the first one as well.
TEST_F(FontTest, MissingPackOrTextureLeavesNoFont) {
    DM()->loadFontSheet("FONT1", "fontPackX", "fontPackX", 20);
    EXPECT_TRUE(log_.contains("Glyph pack fontPackX not found"));
    std::ofstream(res("fontPackY.glyphs")) << assets::formatGlyphs(fontfixture::fixtureData());
    DM()->loadFontSheet("FONT1", "fontPackY", "fontPackY", 20);
    EXPECT_TRUE(log_.contains("Glyph texture of fontPackY not found"));
    EXPECT_FALSE(DM()->font("FONT1"));
    DM()->loadFontSheet("FONT1", "../fontPackT", "x", 20);
    EXPECT_FALSE(DM()->font("FONT1"));
}
