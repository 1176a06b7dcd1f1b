/*
 * Checks the text form of sheet descriptors and the order of frame names on which the numbering
 * rests. frameNameLess defines that order, and parseSheet demands that numbers run from 1 without
 * gaps while names rise strictly in it. A refusal gives no sheet and puts a reason in the second
 * argument; formatSheet writes a parsed sheet back as the same text.
 */
#include <gtest/gtest.h>

#include "assets/SheetFormat.h"

using namespace assets;

// Each pair is tried both ways round, so an order that calls both names smaller would fail.
// Folding to small letters decides the ep1_tree pair with E: in plain ASCII the capital E (69)
// would come before d (100), but folded, d comes before e.
TEST(AssetsSheetFormat, NumberingOrderFoldsCaseAndPutsPrefixesFirst) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"bam_link_1", "bam_link_10"},       // a name before every longer name that begins with it
        {"bam_link_10", "bam_link_2"},       // character by character, not by number
        {"bam_bounce_7", "bamboo_end"},      // "_" before letters
        {"btn-back-base", "btn_avatar_base"},  // "-" before "_"
        {"ep1_tree_C", "ep1_tree_drk_a"},    // capitals fold to small letters...
        {"ep1_tree_drk_a", "ep1_tree_E"},    // ...on both sides
        {"a-1", "a1"},                       // "-" before digits
        {"a9", "a_"},                        // digits before "_"
        {"Z_", "za"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(frameNameLess(c.before, c.after)) << c.before << " < " << c.after;
        EXPECT_FALSE(frameNameLess(c.after, c.before)) << c.after << " > " << c.before;
    }
    // Because such names are equal in the order, neither may follow the other, and a sheet holding
    // both is refused as out of order.
    EXPECT_FALSE(frameNameLess("Infinity", "infinity")) << "names that fold alike are equal in the order";
    EXPECT_FALSE(frameNameLess("infinity", "Infinity"));
}

// The right and bottom edges are exclusive: the first frame covers y 0 to 224, the second starts
// at 224 and ends at 448, the full height, so they neither overlap nor leave the texture.
TEST(AssetsSheetFormat, ParsesAndWritesTheSameText) {
    const std::string text = "size 298 448\n1 scene_03 0 0 298 224\n2 scene_04 0 224 298 224\n";
    std::string why;
    const auto sheet = parseSheet(text, &why);
    ASSERT_TRUE(sheet) << why;
    EXPECT_EQ(sheet->width, 298);
    EXPECT_EQ(sheet->height, 448);
    ASSERT_EQ(sheet->frames.size(), 2u);
    EXPECT_EQ(sheet->frames[1].name, "scene_04");
    EXPECT_EQ(sheet->frames[1].y, 224);
    EXPECT_EQ(formatSheet(*sheet), text) << "frames that fill the texture edge to edge are sound";
}

// The carriage return has to be dropped before the fields are read, or the last number of each
// line would be "5\r" and no whole number.
TEST(AssetsSheetFormat, AcceptsWindowsLineEnds) {
    EXPECT_TRUE(parseSheet("size 10 10\r\n1 a 0 0 5 5\r\n2 b 5 5 5 5\r\n"));
}

// Each text has a fault of the kind its label names, and the fragment makes sure it was refused
// for that one. For the edges, 13 + 4 = 17 passes 16; the overlapping frames share just the pixel
// at 7,7. A blank line is not skipped but counts as a frame line without fields.
TEST(AssetsSheetFormat, RefusesUnsoundDescriptors) {
    const struct {
        const char* what;
        const char* text;
        const char* reason;  // a fragment of the refusal
    } cases[] = {
        {"empty", "", "empty"},
        {"no size line", "1 a 0 0 4 4\n", "size"},
        {"size not numbers", "size ten 10\n1 a 0 0 4 4\n", "whole numbers"},
        {"too large a texture", "size 2048 16\n1 a 0 0 4 4\n", "out of range"},
        {"no frames", "size 16 16\n", "no frames"},
        {"missing field", "size 16 16\n1 a 0 0 4\n", "expected"},
        {"blank line", "size 16 16\n1 a 0 0 4 4\n\n2 b 8 8 4 4\n", "expected"},
        {"number out of sequence", "size 16 16\n2 a 0 0 4 4\n", "sequence"},
        {"rectangle not numbers", "size 16 16\n1 a 0 0 4 4.5\n", "whole numbers"},
        {"name with a dot", "size 16 16\n1 a.png 0 0 4 4\n", "bad frame name"},
        {"names out of order", "size 16 16\n1 b 0 0 4 4\n2 a 8 8 4 4\n", "out of order"},
        {"names folding alike", "size 16 16\n1 Flare2 0 0 4 4\n2 flare2 8 8 4 4\n", "out of order"},
        {"empty rectangle", "size 16 16\n1 a 0 0 0 4\n", "empty"},
        {"negative corner", "size 16 16\n1 a -1 0 4 4\n", "outside"},
        {"past the right edge", "size 16 16\n1 a 13 0 4 4\n", "outside"},
        {"past the bottom edge", "size 16 16\n1 a 0 13 4 4\n", "outside"},
        {"overlapping frames", "size 16 16\n1 a 0 0 8 8\n2 b 7 7 8 8\n", "overlap"},
        {"one frame inside another", "size 16 16\n1 a 0 0 16 16\n2 b 4 4 2 2\n", "overlap"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parseSheet(c.text, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(AssetsSheetFormat, RefusalNamesTheLine) {
    std::string why;
    EXPECT_FALSE(parseSheet("size 16 16\n1 a 0 0 4 4\n2 b 8 8 4\n", &why));
    EXPECT_NE(why.find("line 3"), std::string::npos) << why;
}
