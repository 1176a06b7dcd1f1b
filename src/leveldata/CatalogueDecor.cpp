// The decor lists: body-less pictures of type "static", each a name, its
// picture on one sheet, the size the editor gives a new one and sometimes a tint.
#include "leveldata/editorData.h"

namespace game::leveldata::catalogue {
namespace {

// One line of a decor table. The text members are bare pointers, so the tables feed them string
// literals, which last as long as the program. Values are given by position: a tint is the fifth,
// so an entry with a tint must also spell out the image, if only as nullptr.
struct DecorEntry {
    const char* name;
    const char* image;  // null: the name followed by ".png"
    double w, h;
    std::optional<Rgb> tint = std::nullopt;
};

// One addDecor call covers one sheet, so a list that draws on both, as staticObjects does, needs
// two calls.
constexpr const char* kGameplay = "is_lm_ep1_gameplay";
constexpr const char* kFoliage = "is_lm_ep1_foliage";

// Appends one row per entry, in table order, after whatever the vector already holds, so repeated
// calls build up one list. Names are not checked against earlier rows. Fields not set here keep
// the defaults of CatalogueRow, and no physics field is among those set.
void addDecor(std::vector<CatalogueRow>& rows, const char* sheet, std::initializer_list<DecorEntry> entries) {
    for (const DecorEntry& e : entries) {
        // A fresh row per entry keeps a tint from carrying over: ep1_grass_h sets (49, 123, 0),
        // and ep1_grass_a right after it must not inherit that.
        CatalogueRow row;
        row.name = e.name;
        row.type = "static";
        // A given image is used exactly as written, with no extension added. So moon, which has
        // none, becomes "moon.png", while windmill_bace takes "wind_bace.png".
        row.image = e.image ? std::string(e.image) : std::string(e.name) + ".png";
        row.sheet = sheet;
        row.w = e.w;
        row.h = e.h;
        // Without a tint the colour field stays at its default instead of being set to some
        // neutral colour.
        if (e.tint) row.color = *e.tint;
        rows.push_back(std::move(row));
    }
}

std::vector<CatalogueRow> bamboo() {
    std::vector<CatalogueRow> rows;
    addDecor(rows, kGameplay, {
        {"Plat_Supports_Short", "wood_platfrom_002.png", 87, 46},
        {"Plat_Supports_Short_Ends", "wood_platfrom_007.png", 87, 32},
        {"Plat_Supports_Large", "wood_platfrom_001.png", 157, 60},
        {"Post_Segments_Med", "wood_post_001.png", 19, 160},
        {"Plat_Segments_Med", "wood_platfrom_004.png", 160, 19},
        {"Plat_2Seg_Med", "wood_platfrom_003.png", 157, 11},
        {"Plat_Reg_Rope_Med", "wood_platfrom_006.png", 157, 11},
        // The one row whose picture carries no ".png".
        {"Plat_wEnds_Med", "bamboo_plat_wEnds_001", 141, 11},
        {"Plat_3Seg_Med", "wood_platfrom_005.png", 160, 11},
        {"Plat_Reg_Xsmall", "wood_platfrom_sm_06.png", 69, 9},
        {"Plat_wEnds_small", "bamboo_plat_wEnds_002.png", 90, 11},
        {"Plat_AllEnds_small", "bamboo_plat_wEnds_004.png", 75, 11},
        {"Plat_Rope1_Xsmall", "wood_platfrom_sm_03.png", 69, 9},
        {"Plat_Rope2_Xsmall", "wood_platfrom_sm_04.png", 69, 9},
        {"Plat_Rope3_Xsmall", "wood_platfrom_sm_05.png", 69, 9},
        {"Plat_wEnds_Xsmall", "bamboo_plat_wEnds_003.png", 75, 11},
        {"Plat_EndsCurved_Xsmall", "bamboo_plat_wEnds_006.png", 75, 19},
        {"Post_Rope1_small", "wood_drk_001.png", 14, 65},
        {"Post_Rope2_small", "wood_drk_002.png", 14, 65},
        {"WoodCross", "wood_crossl.png", 55, 55},
        {"Rope_End1", "roap_end_001.png", 16, 21},
        {"Rope_End2", "roap_end_002.png", 15, 26},
        {"Rope_End3", "roap_end_003.png", 15, 26},
        {"Rope_End4", "roap_end_004.png", 17, 10},
        {"Rope_End5", "roap_end_005.png", 15, 15},
        {"Rope_End6", "roap_end_006.png", 9, 25},
        {"bamboo_end", nullptr, 23, 23},
        {"Spike_curve", "spike_001.png", 32, 57},
        {"Spike_lrg", "spike_002.png", 15, 48},
        {"Spike_med", "spike_003.png", 15, 34},
        {"Spike_sml", "spike_004.png", 9, 25},
        {"cannon_base_1", nullptr, 64, 64},
        {"cannon_base_2", nullptr, 64, 64},
        {"cannon_base_3", nullptr, 64, 32},
    });
    return rows;
}

// The three tall trees have the same pictures and sizes as rows in staticObjects under other
// names: ep1_tree_2 here and ep1_tree_002 there are both ep1_tree_drk_b.png at 230 by 651. The two
// lists share no data, so a change meant for both has to be made twice.
std::vector<CatalogueRow> trees() {
    std::vector<CatalogueRow> rows;
    addDecor(rows, kFoliage, {
        {"tree_top_b", "tree_top_2.png", 640, 181},
        {"shape_tree_A", "ep1_tree_A.png", 101, 256},
        {"shape_tree_B", "ep1_tree_B.png", 240, 58},
        {"shape_tree_C", "ep1_tree_C.png", 240, 40.5},
        {"shape_tree_F", "ep1_tree_F.png", 256, 62.5},
        {"shape_tree_E", "ep1_tree_E.png", 99, 31.5},
        {"ep1_tree_1", "ep1_tree_drk_a.png", 230, 960},
        {"ep1_tree_2", "ep1_tree_drk_b.png", 230, 651},
        {"ep1_tree_3", "ep1_tree_drk_c.png", 230, 570},
    });
    return rows;
}

// All of these rows recur in staticObjects with the same values. The light rocks are listed there
// and not here.
std::vector<CatalogueRow> brickAndStone() {
    std::vector<CatalogueRow> rows;
    addDecor(rows, kFoliage, {
        {"brick_dark", "brick_drk_001.png", 81.3, 143.3},
        {"brick_light", "brick_drk_001.png", 81.3, 143.3},
        {"rock_A_dark", "rocka_drk_001.png", 85.3, 85.3},
        {"rock_B_dark", "rockb_drk_002.png", 85.3, 59},
        {"rock_C_dark", "rockc_drk_003.png", 56, 59},
        {"ep1_sml_rock_01", nullptr, 149, 74},
        {"ep1_sml_rock_02", nullptr, 160, 74},
    });
    return rows;
}

// No entry here gives an image, so each row's name is also its picture's name. Renaming a row
// would make it ask for another picture unless the old file name is then written in place of
// nullptr. The two tints are repeated in staticObjects and have to be changed there as well to
// stay equal.
std::vector<CatalogueRow> foliageAndGround() {
    std::vector<CatalogueRow> rows;
    addDecor(rows, kFoliage, {
        {"ep1_grass_h", nullptr, 960, 144, Rgb{49, 123, 0}},
        {"ep1_grass_a", nullptr, 960, 68},
        {"ep_grass_flat_01", nullptr, 147, 32},
        {"ep1_bush_01", nullptr, 480, 212},
        {"ep1_bush_noLine_01", nullptr, 256, 113},
        {"ep1_fern_01", nullptr, 149, 194},
        {"ep1_fern_02", nullptr, 149, 194},
        {"ep1_fern_line_01", nullptr, 149, 194},
        {"ep1_fern_line_02", nullptr, 149, 194},
        {"ep1_grass_a_line", nullptr, 960, 69},
        {"ep1_grnd_001", nullptr, 1024, 64, Rgb{233, 194, 118}},
    });
    return rows;
}

// Where a row has a descriptive name, the image is spelt out, while staticObjects uses the file's
// own name. For example, hut_small_Round here and hut_small_02 there both give hut_small_02.png at
// 128 by 128. The windmill pieces and the skull are not in staticObjects.
std::vector<CatalogueRow> backgroundObjects() {
    std::vector<CatalogueRow> rows;
    addDecor(rows, kFoliage, {
        {"stars", nullptr, 480, 189},
        {"sparkel", nullptr, 640, 235},
        {"light_beam", nullptr, 256, 328},
        {"hills_back_drop_A", nullptr, 640, 181},
        {"hills_back_drop_Jagged", "hills_back_drop_B.png", 640, 181},
        {"hut_large", nullptr, 128, 128},
        {"hut_small_RoundHorns", "hut_small_01.png", 128, 128},
        {"hut_small_Round", "hut_small_02.png", 128, 128},
        {"hut_small_slantRoof", "hut_small_03.png", 128, 128},
        {"moon", nullptr, 128, 128},
        {"hills_back_drop_Smooth", "hills_back_drop_C.png", 640, 181},
        {"windmill_bace", "wind_bace.png", 256, 359},
        {"windmill_blades", "wind_blades.png", 256, 247},
        {"skull", nullptr, 64, 64},
    });
    return rows;
}

// The static builder's default list.
std::vector<CatalogueRow> staticObjects() {
    std::vector<CatalogueRow> rows;
    addDecor(rows, kGameplay, {
        {"wood_stand_lrg", "wood_platfrom_001.png", 235, 91},
        {"wood_stand_sml", "wood_platfrom_002.png", 93, 51},
        {"wood_beam_long", "wood_platfrom_003.png", 235, 16},
        {"wood_beam_short", "wood_platfrom_sm_01.png", 98, 13},
        {"wood_beam_long2", "wood_platfrom_004.png", 64, 64},
        {"wood_2x4_light", "wood_end_001.png", 16, 35},
        {"wood_2x4_drk", "wood_end_002.png", 16, 35},
        {"woodpost_lng", "wood_post_001.png", 16, 128},
        {"woodpost_sort_drk1", "wood_drk_001.png", 17, 79},
        {"woodpost_sort_drk2", "wood_drk_002.png", 19, 79},
    });
    // This appends to the same vector, so the foliage rows follow the wooden ones. Swapping the
    // two calls would change the order of the list.
    addDecor(rows, kFoliage, {
        {"tree_top", nullptr, 256, 97.5},
        {"tree_top_b", "tree_top_2.png", 640, 181},
        {"ep1_grass_h", nullptr, 960, 144, Rgb{49, 123, 0}},
        {"ep1_grass_a", nullptr, 960, 68},
        {"shape_tree_A", "ep1_tree_A.png", 101, 256},
        {"shape_tree_B", "ep1_tree_B.png", 240, 58},
        {"shape_tree_C", "ep1_tree_C.png", 240, 40.5},
        {"shape_tree_F", "ep1_tree_F.png", 256, 62.5},
        {"shape_tree_E", "ep1_tree_E.png", 99, 31.5},
        {"ep1_grnd_001", nullptr, 1024, 64, Rgb{233, 194, 118}},
        {"ep1_tree_drk_a", nullptr, 230, 960},
        {"ep1_tree_002", "ep1_tree_drk_b.png", 230, 651},
        {"ep1_tree_003", "ep1_tree_drk_c.png", 230, 570},
        {"sml_shadow", "shadow_sml.png", 66, 24},
        {"brick_dark", "brick_drk_001.png", 81.3, 143.3},
        {"brick_light", "brick_drk_001.png", 81.3, 143.3},
        {"rock_A_light", "rocka_lignt_001.png", 85.3, 85.3},
        {"rock_A_dark", "rocka_drk_001.png", 85.3, 85.3},
        {"rock_B_light", "rockb_lignt_002.png", 85.3, 59},
        {"rock_B_dark", "rockb_drk_002.png", 85.3, 59},
        {"rock_C_light", "rockc_lignt_003.png", 56, 59},
        {"rock_C_dark", "rockc_drk_003.png", 56, 59},
        {"tree_top_bl", nullptr, 256, 97.5, Rgb{0, 47, 0}},
        {"ep_grass_flat_01", nullptr, 147, 32},
        {"stars", nullptr, 480, 189},
        {"sparkel", nullptr, 640, 235},
        {"ep1_bush_01", nullptr, 480, 212},
        {"ep1_bush_noLine_01", nullptr, 256, 113},
        {"ep1_fern_01", nullptr, 149, 194},
        {"ep1_fern_02", nullptr, 149, 194},
        {"ep1_sml_rock_01", nullptr, 149, 74},
        {"ep1_sml_rock_02", nullptr, 160, 74},
        {"ep1_fern_line_01", nullptr, 149, 194},
        {"ep1_fern_line_02", nullptr, 149, 194},
        {"light_beam", nullptr, 256, 328},
        {"hills_back_drop_A", nullptr, 640, 181},
        {"hills_back_drop_B", nullptr, 640, 181},
        {"hut_large", nullptr, 128, 128},
        {"hut_small_01", nullptr, 128, 128},
        {"hut_small_02", nullptr, 128, 128},
        {"hut_small_03", nullptr, 128, 128},
        {"moon", nullptr, 128, 128},
        {"hills_back_drop_C", nullptr, 640, 181},
        {"ep1_grass_a_line", nullptr, 960, 69},
    });
    return rows;
}

} // namespace

// Picks a list by exact, case-sensitive name: "Brick&Stone" matches and "brick&stone" does not.
// The list is built anew at each call and returned by value, so a caller may alter its own list
// without affecting later calls.
std::vector<CatalogueRow> decorList(std::string_view category) {
    if (category == "bamboo") return bamboo();
    if (category == "trees") return trees();
    if (category == "Brick&Stone") return brickAndStone();
    if (category == "foliage&Grnd") return foliageAndGround();
    if (category == "backgrnd_objects") return backgroundObjects();
    if (category == "s_objects_ep1") return staticObjects();
    // An unknown category gives an empty list and no error. kindList and playList do the same, and
    // no category is accepted by more than one of the three, so the order in which they are asked
    // does not matter.
    return {};
}

} // namespace game::leveldata::catalogue
