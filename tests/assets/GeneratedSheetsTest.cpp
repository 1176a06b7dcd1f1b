// Checks the generated art in the build's resource directory against the
// names, sizes and sequences the game relies on.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "assets/SheetDescriptor.h"
#include "assets/SheetFormat.h"
#include "engine/display/ImageSheet.h"
#include "engine/files/Files.h"
#include "engine/harness/TestApp.h"

using namespace assets;

namespace {

const std::string kRes = SP_DEFAULT_RES_DIR;

// "cannon_{1..9}" and "scene_05{a..d}" style ranges, with as many digits as the first end.
std::vector<std::string> expand(const std::string& word) {
    // A word holds at most one range. One without a brace is returned as it stands, before the
    // other positions are used.
    const auto open = word.find('{'), dots = word.find(".."), close = word.find('}');
    if (open == std::string::npos) return {word};
    const std::string head = word.substr(0, open), tail = word.substr(close + 1);
    // For "scene_05{a..d}" head is "scene_05", a is "a", b is "d" and tail is empty. The 2 steps
    // over the dots.
    const std::string a = word.substr(open + 1, dots - open - 1), b = word.substr(dots + 2, close - dots - 2);
    std::vector<std::string> out;
    // Lower-case letters sort after the digits, so the first character tells the two kinds of
    // range apart. A letter range uses just one character from each end.
    if (a[0] >= 'a') {
        for (char c = a[0]; c <= b[0]; ++c) out.push_back(head + c + tail);
        return out;
    }
    for (int n = std::stoi(a); n <= std::stoi(b); ++n) {
        std::string num = std::to_string(n);
        // Pads with zeros to the width of the range's first end. In {01..12} the number 3 becomes
        // "03" and 10 stays as it is; in {1..16} nothing is padded, since the first end has one
        // digit.
        num.insert(0, a.size() > num.size() ? a.size() - num.size() : 0, '0');
        out.push_back(head + num + tail);
    }
    return out;
}

// Every name of a blank-separated list, ranges expanded, in order.
std::vector<std::string> expandAll(const std::string& list) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < list.size()) {
        // For the last word find returns npos, and the minimum turns that into the end of the
        // list. Moving pos past it then ends the loop.
        const std::size_t end = std::min(list.find(' ', pos), list.size());
        // Skips the empty word between two blanks in a row. The tables below join string literals
        // across lines, so each line but the last must end in a blank, or two names would run
        // together.
        if (end > pos)
            for (const std::string& n : expand(list.substr(pos, end - pos))) out.push_back(n);
        pos = end + 1;
    }
    return out;
}

// A set, so a name listed twice is counted once and shows up as a wrong count in
// ListedCountsMatchTheTable.
std::set<std::string> names(const std::string& list) {
    const auto all = expandAll(list);
    return {all.begin(), all.end()};
}

// One row describes a sheet in all its variants; sheetOf() links a variant to its row.
struct Listed {
    const char* sheet;
    std::size_t count;  // as the sheet list gives it, a check on this table
    const char* names;
};

// The frames each sheet holds for the game's screens, catalogue and sequences.
const Listed kListed[] = {
    {"is_lm_cannon", 11, "cannon_{1..9} lm_cannon lm_cannon_left"},
    {"is_lm_creatures", 78,
     "blue_box_{1..5} bobble_body bobble_head_{1..5} bobble_whole clinger_green_{1..5} flyer_yellow_{1..5} "
     "friendly_{1..6} grey_bomb_{1..6} jumper_ball lm_blue_ball lm_green_ball lm_red_ball lm_yellow_ball purp_jumper "
     "purp_jumper_{2..7} red_box_{1..5} simple_{1..5} spark_{1..6} stone_orb_rag stone_orb_round wing_{1..6} "
     "wisp_blue wisp_green wisp_yellow yellow_bull_{1..5}"},
    {"is_lm_ep1_foliage", 40,
     "brick_drk_001 ep1_bush_01 ep1_bush_noLine_01 ep1_fern_01 ep1_fern_02 ep1_fern_line_01 ep1_fern_line_02 "
     "ep1_grass_a ep1_grass_a_line ep1_grass_h ep1_grnd_001 ep1_sml_rock_01 ep1_sml_rock_02 ep1_tree_B ep1_tree_C "
     "ep1_tree_drk_a ep1_tree_drk_b ep1_tree_drk_c ep1_tree_E ep1_tree_F ep_grass_flat_01 hills_back_drop_A "
     "hills_back_drop_B hills_back_drop_C hut_large hut_small_{01..03} light_beam moon rocka_drk_001 rockb_drk_002 "
     "rockc_drk_003 shadow_sml skull sparkel stars tree_top_2 wind_bace wind_blades"},
    {"is_lm_ep1_gameplay", 56,
     "bam_bounce_{1..3} bam_bounce_6 bam_bounce_7 bamboo_end bamboo_plat_wEnds_{001..004} bamboo_plat_wEnds_006 "
     "cannon_base_1 glass_rec glass_sqr glass_triangle_90 glass_triangle_sqr roap_end_{001..006} spike_{001..004} "
     "stone_{001..004} wood_arch_001 wood_center_001 wood_crate_001 wood_crossl wood_drk_001 wood_drk_002 "
     "wood_gear6pnt_sml wood_platfrom_{001..007} wood_platfrom_sm_{01..06} wood_post_001 wood_rnd_gear_001 "
     "wood_rnd_gear_002 wood_spiner_001 wood_spiner_LNG wood_stone_spiner_001"},
    {"is_lm_explode", 22,
     "a_explosion b_explosion c_explosion e_explosion f_explosion g_explosion h_explosion i_explosion j_explosion "
     "k_explosion l_explosion m_explosion n_explosion smoke_plume{1..9}"},
    {"is_lm_front_end_ui", 30,
     "bars btn-back-base btn-episode{1..3} btn-episode_soon btn_config_arrow btn_config_base_highlit "
     "btn_config_base_sqr_highlit btn_dot1 btn_dot2 btn_info btn_lvl_off btn_lvl_on cup ep-drop-shadow ep-lock "
     "FaceBook_128x128 flash_blue flash_orange gamecenter heart heart_red home kel_logo naked-lock openfeint play "
     "play_hightlight star"},
    {"is_lm_level_ui", 73,
     "avatar bar_highlight bdr_corn bdr_horz bdr_vert bomb border_side btn-back-base btn-back-base_wide "
     "btn-back-base_wideBase btn_avatar_base btn_blue_bk btn_config_arrow btn_config_base btn_config_base_highlit "
     "btn_config_base_hl btn_config_base_sqr_highlit btn_config_gear btn_editor btn_help btn_info btn_music btn_next "
     "btn_num btn_plus btn_red_off btn_replay btn_replay_drk btn_sound check clockNoBackgrnd flash_blue flash_orange "
     "frozen_hl gem_blue gem_blue_sml gem_green gem_green_sml gem_orage gem_orage_sml gem_purp gem_purp_sml gem_red "
     "gem_red_sml Infinity LC_highlight loading_{01..12} nSpiritBar_green nSpiritBar_gry nSpiritBar_hlight "
     "spirit_bar2 spirit_bar_highlight spirit_bar_highlight2 star_base_blk star_base_gold star_flar thebomb "
     "time_freeze_base ver_split vol whitearrow whitedot"},
    {"is_lm_links", 33, "bam_link_{1..16} chain_link_{1..16} rivit"},
    {"is_lm_virere", 4, "base logo logoFull virEre_1"},
    {"is_lm_spirits", 48,
     "attractor_ring attractor_twist blue_box_1 blue_eater_1 bobble_head_1 bubble clinger_green_1 feather_{1..5} "
     "Flare2 Flare7 flyer_yellow_1 gen_spirit glass_{01..06} glowline glowline2 grey_bomb_1 Halo3 link_{1..6} "
     "lm_wing{1..6} purp_jumper red_box_1 simple_1 star_base_blk star_fx_{1..5} yellow_bull_1"},
    {"is_lm_store", 11,
     "bck_bnw bck_green bck_hlight blue_wide btn-back-base_wide btn-back-base_wideBase btn-back-base_wideBase_bnw "
     "gameCenterLogo info_blank like OF_Logo_Flattened"},
    {"is_lm_tutorial", 9, "chain_break_1 chain_break_2 fire_cannon glass_block_1 glass_block_2 info_blank spirit_cap_{1..3}"},
    {"lm_scene_01", 4, "scene_01 scene_left_01 scene_left_02 scene_right_01"},
    {"lm_scene_01b", 4, "lighting scene_02a scene_02aa scene_02b"},
    {"lm_scene_02", 2, "scene_03 scene_04"},
    {"lm_scene_03", 8, "eyes scene_05{a..d} scene_06{a..c}"},
};

// Frames we add, in every variant of their sheet: the pictures catalogue rows
// name that the lists lack (the tutorial arrow's eight frames among them).
const std::map<std::string, std::string> kAdded = {
    {"is_lm_ep1_gameplay", "cannon_base_2 cannon_base_3 wood_end_001 wood_end_002 wood_spiner_LNG_CAT wood_spiner_LNG_UP"},
    {"is_lm_ep1_foliage", "ep1_tree_A tree_top tree_top_bl rocka_lignt_001 rockb_lignt_002 rockc_lignt_003"},
    {"is_lm_tutorial", "finger arrow_{1..8}"},
};

// The module is a sheet name, with "@15x" added for the high-resolution variant. Sizes are in
// pixels of the whole texture.
struct Variant {
    const char* module;
    int w, h;
};

// Every variant and its texture size; the high-resolution interface and
// tutorial sheets are ours, since the game asks for them on every screen.
const Variant kVariants[] = {
    {"is_lm_cannon", 508, 421},         {"is_lm_cannon@15x", 498, 879},
    {"is_lm_creatures", 511, 584},      {"is_lm_creatures@15x", 1015, 1021},
    {"is_lm_ep1_foliage", 1023, 1024},  {"is_lm_ep1_foliage@15x", 1024, 1019},
    {"is_lm_ep1_gameplay", 511, 468},   {"is_lm_ep1_gameplay@15x", 1016, 1019},
    {"is_lm_explode", 493, 512},        {"is_lm_explode@15x", 499, 784},
    {"is_lm_front_end_ui", 510, 1021},  {"is_lm_front_end_ui@15x", 1022, 1022},
    {"is_lm_level_ui", 1022, 512},      {"is_lm_level_ui@15x", 1024, 1024},
    {"is_lm_links", 247, 512},          {"is_lm_links@15x", 495, 1016},
    {"is_lm_virere", 847, 1019},        {"is_lm_spirits", 511, 510},
    {"is_lm_spirits@15x", 511, 837},    {"is_lm_store", 492, 925},
    {"is_lm_store@15x", 978, 1009},     {"is_lm_tutorial", 986, 980},
    {"is_lm_tutorial@15x", 986, 980},   {"lm_scene_01", 942, 465},
    {"lm_scene_01@15x", 1022, 873},     {"lm_scene_01b", 468, 964},
    {"lm_scene_01b@15x", 756, 902},     {"lm_scene_02", 298, 448},
    {"lm_scene_02@15x", 680, 1022},     {"lm_scene_03", 505, 978},
    {"lm_scene_03@15x", 981, 993},
};

// "is_lm_links@15x" gives "is_lm_links". Without an "@" find returns npos, and substr then keeps
// the whole name.
std::string sheetOf(const std::string& module) { return module.substr(0, module.find('@')); }

// Null when the descriptor file can't be read, so callers assert on the result before using it.
std::shared_ptr<SheetDescriptor> load(const std::string& module) {
    const auto text = engine::files::readAll(kRes + "/" + descriptorFile(module), engine::files::Mode::Text);
    return text ? SheetDescriptor::fromText(module, *text) : nullptr;
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type.
    // Width therefore lies at byte 16 and height at byte 20, and 24 bytes are enough without
    // decoding the image.
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    // A missing or shorter file fails the read and gives 0 x 0, which matches no listed size.
    if (!in) return {0, 0};
    // PNG stores its integers with the high byte first. The bytes 0, 0, 4, 0 give 4 << 8, which is
    // 1024.
    const auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {be(16), be(20)};
}

// Turns a name into its 1-based frame number and then into an index. A missing name makes at()
// throw, which GoogleTest reports as a failure of the test. The reference points into the
// descriptor, so the descriptor must outlive it.
const engine::FrameRect& rectOf(const SheetDescriptor& d, const std::string& name) {
    return d.getSheet().frames.at(static_cast<std::size_t>(d.getFrame().at(name) - 1));
}

} // namespace

// Checks the table above against itself, without reading any generated file. A name dropped,
// doubled or misspelt into another name while editing kListed is caught here, before it can
// confuse the comparison with the sheets.
TEST(AssetsGeneratedSheets, ListedCountsMatchTheTable) {
    for (const Listed& l : kListed) EXPECT_EQ(names(l.names).size(), l.count) << l.sheet;
}

TEST(AssetsGeneratedSheets, EveryVariantHoldsExactlyItsNamesAndOurAdditions) {
    for (const Variant& v : kVariants) {
        const std::string sheet = sheetOf(v.module);
        const auto d = load(v.module);
        ASSERT_TRUE(d) << v.module;
        // Comparing whole sets finds both missing and extra frames. A variant whose sheet has no
        // row in kListed starts from an empty set, so a new entry in kVariants needs a row there
        // as well.
        std::set<std::string> expected;
        for (const Listed& l : kListed)
            if (sheet == l.sheet) expected = names(l.names);
        // Additions are kept apart from the listed names so that kListed's counts stay as given.
        // The tutorial sheet, for example, expects its 9 listed frames plus the finger and 8
        // arrows, 18 in all.
        if (const auto it = kAdded.find(sheet); it != kAdded.end())
            for (const std::string& n : names(it->second)) expected.insert(n);
        std::set<std::string> got;
        for (const auto& [name, number] : d->getFrame()) got.insert(name);
        EXPECT_EQ(got, expected) << v.module;
    }
}

// The size is stored twice, in the descriptor and in the PNG header, and both must match the
// table. If they disagreed, frame rectangles would be laid over a texture of another size.
TEST(AssetsGeneratedSheets, TexturesHaveTheirListedSizes) {
    for (const Variant& v : kVariants) {
        const auto d = load(v.module);
        ASSERT_TRUE(d) << v.module;
        EXPECT_EQ(d->getSheet().sheetContentWidth, v.w) << v.module;
        EXPECT_EQ(d->getSheet().sheetContentHeight, v.h) << v.module;
        EXPECT_EQ(pngSize(kRes + "/" + textureFile(v.module)), std::make_pair(v.w, v.h)) << v.module;
    }
}

TEST(AssetsGeneratedSheets, EveryVariantMakesAnImageSheet) {
    // Declared before the loop so that the app outlives every image sheet made in it.
    engine::TestApp app;
    for (const Variant& v : kVariants) {
        const auto d = load(v.module);
        ASSERT_TRUE(d) << v.module;
        const auto sheet = engine::graphics::newImageSheet(kRes + "/" + textureFile(v.module), d->getSheet());
        ASSERT_TRUE(sheet) << v.module;
        EXPECT_EQ(sheet->frameCount(), static_cast<int>(d->getFrame().size())) << v.module;
        // Holds for the @15x variants too: their frames keep their own pixel sizes here and are
        // not scaled down to base size.
        EXPECT_EQ(sheet->frameWidth(1), d->getSheet().frames[0].width) << v.module << ": one pixel is one point";
    }
}

// The expected numbers follow from sorting the names as text, not by their numbers: bam_link_1
// comes first, bam_link_10 to bam_link_16 take 2 to 8, and bam_link_2 is ninth. Code that needs a
// link's frame must look it up by name, as adding the link's number to the first frame would pick
// another link.
TEST(AssetsGeneratedSheets, LinkNumberingInBothVariants) {
    for (const char* module : {"is_lm_links", "is_lm_links@15x"}) {
        const auto d = load(module);
        ASSERT_TRUE(d) << module;
        EXPECT_EQ(d->frameNumber("bam_link_1"), 1) << module;
        EXPECT_EQ(d->frameNumber("bam_link_10"), 2) << module;
        EXPECT_EQ(d->frameNumber("bam_link_2"), 9) << module;
    }
}

// Collision shapes are traced on the high-resolution art and halved for base art.
TEST(AssetsGeneratedSheets, BaseFramesAreHalfTheHighResolutionFrames) {
    // These sheets must halve exactly, so every high-resolution frame has an even width and
    // height. The link sheet is left out because most of its heights are odd; the next test has
    // its rule.
    for (const char* sheet : {"is_lm_creatures", "is_lm_ep1_gameplay"}) {
        const auto base = load(sheet), high = load(std::string(sheet) + "@15x");
        ASSERT_TRUE(base && high) << sheet;
        // Walks the base names only. A name that the high-resolution sheet lacks makes rectOf
        // throw; one that only the high-resolution sheet has is caught by the test of exact names.
        for (const auto& [name, number] : base->getFrame()) {
            const engine::FrameRect& b = rectOf(*base, name);
            const engine::FrameRect& h = rectOf(*high, name);
            EXPECT_EQ(2 * b.width, h.width) << sheet << " " << name;
            EXPECT_EQ(2 * b.height, h.height) << sheet << " " << name;
        }
    }
}

// A link's high-resolution height is its shape's height (odd for most), and
// the base frame is half of it, rounded up; the first piece is 25 and 13.
TEST(AssetsGeneratedSheets, LinkFramesFollowTheLinkShapes) {
    // The same heights as in the collision table test for chain links, indexed by link number less
    // one. A change to one list has to be made in the other, or art and shape would be held to
    // different lengths.
    const int shapeHeights[] = {25, 57, 89, 121, 153, 185, 218, 249, 281, 314, 346, 377, 409, 442, 474, 505};
    const auto base = load("is_lm_links"), high = load("is_lm_links@15x");
    ASSERT_TRUE(base && high);
    for (const char* stem : {"chain_link_", "bam_link_"}) {
        for (int n = 1; n <= 16; ++n) {
            const std::string name = stem + std::to_string(n);
            const engine::FrameRect& b = rectOf(*base, name);
            const engine::FrameRect& h = rectOf(*high, name);
            EXPECT_EQ(h.height, shapeHeights[n - 1]) << name;
            // Adding 1 before the integer division rounds up: 57 gives 29, while an even 218 gives
            // 109. Widths are not rounded, so the high-resolution width must be even.
            EXPECT_EQ(b.height, (h.height + 1) / 2) << name;
            EXPECT_EQ(2 * b.width, h.width) << name;
        }
    }
    // The rivit has no entry in the height list, and only its width is compared.
    EXPECT_EQ(2 * rectOf(*base, "rivit").width, rectOf(*high, "rivit").width);
}

// Consecutive numbers let a sequence be given as a first frame and a count, and equal sizes keep
// the picture from changing size as it plays. The names need not be consecutive: the explosion
// goes from c to e and the bounce from 3 to 6, yet their frames must still follow one another
// without a gap.
TEST(AssetsGeneratedSheets, SequenceFramesAreConsecutiveAndOfOneSize) {
    const struct {
        const char* sheet;
        const char* frames;  // in play order
    } sequences[] = {
        {"is_lm_explode", "a_explosion b_explosion c_explosion e_explosion f_explosion g_explosion h_explosion "
                          "i_explosion j_explosion k_explosion l_explosion m_explosion n_explosion"},
        {"is_lm_explode", "smoke_plume1 smoke_plume2 smoke_plume3 smoke_plume4 smoke_plume5 smoke_plume6 "
                          "smoke_plume7 smoke_plume8 smoke_plume9"},
        {"is_lm_spirits", "lm_wing1 lm_wing2 lm_wing3 lm_wing4 lm_wing5 lm_wing6"},
        {"is_lm_spirits", "star_fx_1 star_fx_2 star_fx_3 star_fx_4 star_fx_5"},
        {"is_lm_creatures", "spark_1 spark_2 spark_3 spark_4 spark_5 spark_6"},
        {"is_lm_creatures", "wing_1 wing_2 wing_3 wing_4 wing_5 wing_6"},
        {"is_lm_creatures", "purp_jumper purp_jumper_2 purp_jumper_3 purp_jumper_4 purp_jumper_5 purp_jumper_6 purp_jumper_7"},
        {"is_lm_creatures", "blue_box_1 blue_box_2 blue_box_3 blue_box_4 blue_box_5"},
        {"is_lm_creatures", "red_box_1 red_box_2 red_box_3 red_box_4 red_box_5"},
        {"is_lm_creatures", "yellow_bull_1 yellow_bull_2 yellow_bull_3 yellow_bull_4 yellow_bull_5"},
        {"is_lm_creatures", "simple_1 simple_2 simple_3 simple_4 simple_5"},
        {"is_lm_creatures", "clinger_green_1 clinger_green_2 clinger_green_3 clinger_green_4 clinger_green_5"},
        {"is_lm_creatures", "flyer_yellow_1 flyer_yellow_2 flyer_yellow_3 flyer_yellow_4 flyer_yellow_5"},
        {"is_lm_creatures", "bobble_head_1 bobble_head_2 bobble_head_3 bobble_head_4 bobble_head_5"},
        {"is_lm_creatures", "friendly_1 friendly_2 friendly_3 friendly_4 friendly_5 friendly_6"},
        {"is_lm_creatures", "grey_bomb_1 grey_bomb_2 grey_bomb_3 grey_bomb_4 grey_bomb_5 grey_bomb_6"},
        {"is_lm_cannon", "cannon_1 cannon_2 cannon_3 cannon_4 cannon_5 cannon_6 cannon_7 cannon_8 cannon_9"},
        {"is_lm_ep1_gameplay", "bam_bounce_1 bam_bounce_2 bam_bounce_3 bam_bounce_6 bam_bounce_7"},
        {"is_lm_level_ui", "loading_{01..12}"},
        {"is_lm_tutorial", "arrow_{1..8}"},
    };
    for (const Variant& v : kVariants) {
        const auto d = load(v.module);
        ASSERT_TRUE(d) << v.module;
        for (const auto& seq : sequences) {
            // Sequences are matched by sheet, so each is checked in both the base and the @15x
            // variant where the two exist. A sheet without sequences only has its descriptor
            // loaded.
            if (sheetOf(v.module) != seq.sheet) continue;
            // Some rows spell out their frames and others use ranges; both end up as the same
            // ordered list. The order matters here, so this uses expandAll and not names(), which
            // would sort them.
            const std::vector<std::string> frames = expandAll(seq.frames);
            // The first frame sets both the starting number and the size for the rest. With a
            // start of 5, the third frame must be number 7.
            const int first = d->frameNumber(frames[0]);
            const engine::FrameRect& size = rectOf(*d, frames[0]);
            for (std::size_t i = 0; i < frames.size(); ++i) {
                EXPECT_EQ(d->frameNumber(frames[i]), first + static_cast<int>(i)) << v.module << " " << frames[i];
                const engine::FrameRect& r = rectOf(*d, frames[i]);
                EXPECT_TRUE(r.width == size.width && r.height == size.height) << v.module << " " << frames[i];
            }
        }
    }
}

TEST(AssetsGeneratedSheets, JumperIsOneBallOfTheShapesRadius) {
    const auto high = load("is_lm_creatures@15x");
    ASSERT_TRUE(high);
    // Twice the radius of 78 that the collision table gives the jumper. The art and the table have
    // to change together, or the drawn ball and its body would differ in size.
    EXPECT_EQ(rectOf(*high, "purp_jumper").width, 156) << "the jumper's body is a circle of radius 78";
    EXPECT_EQ(rectOf(*high, "purp_jumper").height, 156);
}

TEST(AssetsGeneratedSheets, SceneTwoFillsItsTexture) {
    // The two frames are stacked with no border: 224 + 224 is the base texture's height of 448,
    // and 511 + 511 is the 1022 of the high-resolution one. A gap of even one pixel would move the
    // lower frame off y = half.
    const struct {
        const char* module;
        int w, half;
    } cases[] = {{"lm_scene_02", 298, 224}, {"lm_scene_02@15x", 680, 511}};
    for (const auto& c : cases) {
        const auto d = load(c.module);
        ASSERT_TRUE(d) << c.module;
        const engine::FrameRect& top = rectOf(*d, "scene_03");
        const engine::FrameRect& bottom = rectOf(*d, "scene_04");
        EXPECT_TRUE(top.x == 0 && top.y == 0 && top.width == c.w && top.height == c.half) << c.module;
        EXPECT_TRUE(bottom.x == 0 && bottom.y == c.half && bottom.width == c.w && bottom.height == c.half) << c.module;
    }
}

// These pictures belong to no sheet and have no descriptor, so their sizes are checked on the
// files themselves. Where a picture has an @15x version, it is exactly twice the base size, such
// as 506 x 320 and 1012 x 640.
TEST(AssetsGeneratedSheets, LooseImages) {
    const struct {
        const char* file;
        int w, h;
    } images[] = {
        {"lm_backGround.jpg", 506, 320},   {"lm_backGround@15x.jpg", 1012, 640}, {"lm_backPortal.png", 380, 343},
        {"lm_backPortal@15x.png", 760, 686}, {"info_power.png", 660, 386},     {"info_speed.png", 660, 386},
        {"info_time.png", 660, 386},       {"info_bomb.png", 660, 386},         {"spirit_mask2.png", 256, 32},
        {"spirit_mask2@15x.png", 512, 64}, {"mask-410.png", 208, 308},
    };
    for (const auto& img : images) {
        // Loads the whole image, since some are JPEGs, which pngSize can't read; this also shows
        // that the file decodes.
        SDL_Surface* s = IMG_Load((kRes + "/" + img.file).c_str());
        ASSERT_TRUE(s) << img.file;
        // EXPECT lets the test go on after a wrong size, so the surface is still freed below and
        // the remaining images are still checked.
        EXPECT_EQ(s->w, img.w) << img.file;
        EXPECT_EQ(s->h, img.h) << img.file;
        SDL_FreeSurface(s);
    }
}
