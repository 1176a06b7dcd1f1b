// The grabber over the generated art: the link sheets, which only have image-
// sheet descriptors, answer "x.png" names, and chains beyond 16 links come
// stretched from picture 16 in both art scales.
#include <gtest/gtest.h>

#include "shell/SpriteGrab.h"
#include "support/FreshGame.h"

TEST(SpriteGrab, LinkSheetsOfTheGeneratedArt) {
    testsupport::FreshGame fresh;
    const struct {
        const char* sheet;
        const char* frame;
        double h;
    } cases[] = {
        {"is_lm_links", "chain_link_1.png", 13},        {"is_lm_links", "bam_link_16.png", 253},
        {"is_lm_links", "chain_link_17.png", 269},      {"is_lm_links", "bam_link_30.png", 477},
        {"is_lm_links@15x", "chain_link_1.png", 25},    {"is_lm_links@15x", "chain_link_16.png", 505},
        {"is_lm_links@15x", "chain_link_17.png", 538},  {"is_lm_links@15x", "bam_link_30.png", 954},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.frame);
        const auto sheet = game::grabSheet(c.sheet);
        ASSERT_TRUE(sheet);
        auto img = sheet->grab(c.frame);
        ASSERT_TRUE(img);
        EXPECT_DOUBLE_EQ(img->height(), c.h);
    }
    EXPECT_FALSE(game::grabSheet("is_lm_links")->grab("chain_link_31.png"));
    EXPECT_FALSE(game::grabSheet("no_such_sheet"));
}

// Every frame the editor's pop-ups ask of its grabber sheet is there, drawn
// at twice the size the pop-ups show it.
TEST(SpriteGrab, EditorSheetHoldsThePopUpButtons) {
    testsupport::FreshGame fresh;
    const auto sheet = game::grabSheet("editorSprites");
    ASSERT_TRUE(sheet);
    for (const char* frame : {"btn-on-delet.png", "btn-on-check.png", "btn-Horizontal-off.png", "btn-Horizontal-on.png",
                              "btn-vertical-off.png", "btn-vertical-on.png", "btn-sub-off.png", "btn-sub-on.png",
                              "btn-add-off.png", "btn-add-on.png", "btn-rightArrow-off.png", "btn-rightArrow-on.png",
                              "btn-base-off.png", "btn-reg-off.png", "btn-reg-on.png"}) {
        auto img = sheet->grab(frame);
        ASSERT_TRUE(img) << frame;
        EXPECT_GE(img->width(), 40) << frame;
    }
    EXPECT_FALSE(sheet->grab("btn-on-delet"));
}
