/*
 * Pins down the editor's catalogue: which lists it has, how many rows each holds, how names are
 * spelt and which values the rows carry. A test takes a list by its exact name and hands the rows
 * to `findKind`, which merges those that match a kind name into one row and gives an empty row
 * when none does. The last test joins the catalogue to the shipped art and looks up the picture
 * and shape that a row names. Each test makes its own catalogue, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "assets/ShapeTable.h"
#include "assets/SheetDescriptor.h"
#include "engine/core/Log.h"
#include "leveldata/CatalogueRow.h"
#include "leveldata/ResourceArt.h"
#include "leveldata/editorData.h"
#include "shell/LG.h"

namespace {

using game::leveldata::CatalogueRow;
using game::leveldata::editorData;
using game::leveldata::findKind;
using game::leveldata::NameMatch;
using game::leveldata::Rgb;

std::vector<std::string> names(const std::vector<CatalogueRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.name.value_or("<none>"));
    return out;
}

// The lists whose art is checked by the last test. A list missing here is skipped by that test
// without any message, so a new list has to be added by hand.
const char* const kLists[] = {"spawn objects", "mover", "bamboo", "bamboo_dynamic", "spinners", "backgrounds",
                              "trees", "Brick&Stone", "foliage&Grnd", "backgrnd_objects", "s_objects_ep1",
                              "dynamic", "gears", "triggers", "bouncers", "platforms", "widget", "camera", "link",
                              "bkgrndColors", "tutorial", "collision"};

TEST(Catalogue, CategoriesAndListSizes) {
    const editorData catalogue;
    const auto categories = catalogue.getLevelTypeObjests();
    // Entries go by position, not by name: bamboo stands at 0 and 2, gears at 9 and 18, and the
    // last two are blank. A search by name would find just the first of a pair.
    ASSERT_EQ(categories.size(), 25u);
    EXPECT_EQ(categories[0].name, "bamboo");
    EXPECT_EQ(categories[2].name, "bamboo");
    EXPECT_EQ(categories[9].name, "gears");
    EXPECT_EQ(categories[18].name, "gears");
    EXPECT_EQ(categories[23].name, "");
    EXPECT_EQ(categories[24].name, "");
    EXPECT_EQ(categories[5].name, "foliage&Grnd");
    EXPECT_EQ(categories[0].type, "");
    const std::pair<const char*, std::size_t> sizes[] = {
        {"mover", 1},       {"bamboo", 34},        {"spinners", 16},     {"backgrounds", 3}, {"trees", 9},
        {"Brick&Stone", 7}, {"foliage&Grnd", 11},  {"backgrnd_objects", 14}, {"s_objects_ep1", 54}, {"gears", 6},
        {"triggers", 4},    {"bouncers", 0},       {"platforms", 12},    {"widget", 12},     {"camera", 8},
        {"link", 5},        {"bkgrndColors", 13},  {"tutorial", 2},      {"collision", 8},
    };
    // The list name is part of the failure message, since the loop runs all the sizes through one
    // line.
    for (const auto& [list, size] : sizes) EXPECT_EQ(catalogue.getLevelObjests(list).size(), size) << list;
    // An unknown list gives no rows and no error, the same result as the known but empty
    // "bouncers". The names are case-sensitive: "spawn objects" has rows, "spawn Objects" has
    // none.
    EXPECT_TRUE(catalogue.getLevelObjests("Bouncers").empty());
    EXPECT_TRUE(catalogue.getLevelObjests("spawn Objects").empty());
    EXPECT_TRUE(catalogue.getLevelObjests("").empty());
    const auto collision = catalogue.getLevelObjests("collision");
    EXPECT_EQ(collision[6].name, "curve 100seg");
    EXPECT_EQ(collision[6].seg, 100);
    EXPECT_EQ(collision[7].name, "curve 10seg");
    EXPECT_EQ(collision[7].seg, 10);
}

TEST(Catalogue, EpisodesAndLevels) {
    const editorData catalogue;
    const auto episodes = catalogue.getEpisodes();
    ASSERT_EQ(episodes.size(), 4u);
    EXPECT_EQ(episodes[0].name, "");
    EXPECT_EQ(episodes[3].name, "Episode 3");
    const auto levels = catalogue.getLevel("Episode 2");
    // One blank row, 84 levels and two blank rows make 87. With the blank in front, the index
    // equals the level number: row 30 is ep_2_lvl_30.
    ASSERT_EQ(levels.size(), 87u);
    EXPECT_EQ(levels[1].name, "ep_2_lvl_1");
    EXPECT_EQ(levels[30].name, "ep_2_lvl_30");
    EXPECT_EQ(levels[84].name, "ep_2_lvl_84");
    for (std::size_t blank : {0u, 85u, 86u}) EXPECT_EQ(levels[blank].name, "");
    // An unknown episode still gives 87 rows, all with blank names, so a caller cannot tell it
    // from a known one by the size. The empty text matters because the first episode entry is
    // blank as well.
    for (const char* other : {"", "Episode 4", "episode 1"}) {
        const auto none = catalogue.getLevel(other);
        ASSERT_EQ(none.size(), 87u);
        for (const auto& row : none) EXPECT_EQ(row.name, "") << other;
    }
}

TEST(Catalogue, SpellingsAreTheLevelFilesKeys) {
    const editorData catalogue;
    // Compares whole names, so a near spelling does not count as present.
    const auto has = [&](const char* list, const char* name) {
        const auto rows = names(catalogue.getLevelObjests(list));
        return std::find(rows.begin(), rows.end(), name) != rows.end();
    };
    // These spellings are keys and must stay as they are, odd blanks and letters included. The
    // same part can differ between lists: bamboo_dynamic has "Post_Segmeants_Med" where bamboo has
    // "Post_Segments_Med". Tidying one up would make lookups by equality miss it.
    EXPECT_TRUE(has("dynamic", "Bouncey _wood_plat"));
    EXPECT_TRUE(has("bamboo_dynamic", "Post_Segmeants_Med"));
    EXPECT_TRUE(has("bamboo_dynamic", "Plat_Segmeants_Med"));
    EXPECT_TRUE(has("bamboo", "Post_Segments_Med"));
    EXPECT_TRUE(has("bamboo", "Plat_Segments_Med"));
    EXPECT_TRUE(has("backgrnd_objects", "windmill_bace"));
    // The rows levels and later kinds key on.
    for (const char* spawn : {"clinger_green", "flyer_yellow_1", "friendly_1", "bobble_body", "wisp_blue",
                              "wisp_green", "wisp_yellow", "gem_red", "gem_blue", "gem_purp", "gem_orange",
                              "gem_green", "spiritCatcher", "Cannon_L", "Cannon_R"})
        EXPECT_TRUE(has("spawn objects", spawn)) << spawn;
    for (const char* prop : {"bam_bouncer", "glass_rec", "glass_sqr", "glass_triangle_90", "glass_triangle_sqr",
                             "dy_windmill_blades", "wood_arch_001", "stone_001"})
        EXPECT_TRUE(has("dynamic", prop)) << prop;
    const auto row = [&](const char* list, const char* name) {
        return findKind(catalogue.getLevelObjests(list), name, NameMatch::Equal);
    };
    EXPECT_EQ(row("bamboo", "Plat_wEnds_Med").image, "bamboo_plat_wEnds_001");
    // Values can be spelt oddly too. This one has to agree with a frame name in the sheet, not
    // with the row's own name.
    EXPECT_EQ(row("spawn objects", "gem_orange").image, "gem_orage.png");
    EXPECT_EQ(row("spawn objects", "spiritCatcher").image, "attractor_twist.png");
    EXPECT_EQ(row("spawn objects", "spiritCatcher").sheet, "is_lm_spirits");
    EXPECT_EQ(row("spawn objects", "friendly_1").Cmode, "friendy");
    EXPECT_EQ(row("spawn objects", "bobble_body").AI, "bobble");
    EXPECT_FALSE(row("spawn objects", "bobble_body").frames);
    EXPECT_EQ(row("spawn objects", "purp_jumper").physicType, "kinematic");
    EXPECT_EQ(row("dynamic", "bam_bouncer").Cmode, "bouncer");
    EXPECT_EQ(row("dynamic", "dy_windmill_blades").myShape, "round");
    EXPECT_EQ(row("widget", "verticalKill").w, 8);
    EXPECT_EQ(row("widget", "verticalKill").h, 4000);
    EXPECT_EQ(row("widget", "verticalKill").Cmode, "kill");
    for (const char* wisp : {"wisp_blue", "wisp_green", "wisp_yellow"}) {
        const CatalogueRow w = row("spawn objects", wisp);
        EXPECT_EQ(w.myShape, "round");
        EXPECT_EQ(w.AI, "wisp");
        EXPECT_TRUE(w.myValue);
        ASSERT_TRUE(w.color);
        // The colour column is a variant, so code that reads it must ask which kind it holds; for
        // the wisps it is text.
        EXPECT_TRUE(std::holds_alternative<std::string>(*w.color));
    }
    for (const char* gem : {"gem_red", "gem_blue", "gem_purp", "gem_orange", "gem_green"}) {
        const CatalogueRow g = row("spawn objects", gem);
        EXPECT_NE(g.AI->find("gem"), std::string::npos);
        // Cmode is the gem's name without its prefix: "purp" for gem_purp. It follows the name and
        // not the picture, so gem_orange has "orange" although its image is gem_orage.png.
        EXPECT_EQ("gem_" + *g.Cmode, gem);
        EXPECT_TRUE(g.TimeFreezeValue);
    }
}

TEST(Catalogue, LookupsMergeInListOrder) {
    const editorData catalogue;
    // Containment: "ChainAndRivit" takes both chain rows, the later winning.
    const CatalogueRow chain = findKind(catalogue.getLevelObjests("link"), "ChainAndRivit", NameMatch::Contains);
    EXPECT_EQ(chain.name, "ChainAndRivit_0");
    EXPECT_EQ(chain.btm_limit_L, 0);
    EXPECT_EQ(chain.ApivotImage, "rivit.png");
    // The repeated "green_001": an exact match takes the later colour.
    const CatalogueRow green = findKind(catalogue.getLevelObjests("bkgrndColors"), "green_001", NameMatch::Equal);
    EXPECT_EQ(green.g, 89);
    EXPECT_EQ(green.b, 82);
    // "red_001" is contained in "drk_red_001" too; by equality it is itself.
    EXPECT_EQ(findKind(catalogue.getLevelObjests("bkgrndColors"), "red_001", NameMatch::Equal).r, 255);
    EXPECT_EQ(findKind(catalogue.getLevelObjests("bkgrndColors"), "red_001", NameMatch::Contains).r, 255);
    // An empty name matches nothing, even by containment; pattern characters are plain text.
    EXPECT_EQ(findKind(catalogue.getLevelObjests("link"), "", NameMatch::Contains), CatalogueRow{});
    EXPECT_EQ(findKind(catalogue.getLevelObjests("link"), "Chain.*", NameMatch::Contains), CatalogueRow{});
    EXPECT_EQ(findKind(catalogue.getLevelObjests("bamboo"), "no such kind", NameMatch::Equal), CatalogueRow{});
    // The tint of a decor row; absent columns stay absent.
    const CatalogueRow grass = findKind(catalogue.getLevelObjests("s_objects_ep1"), "ep1_grass_h", NameMatch::Equal);
    EXPECT_EQ(grass.tint(), (Rgb{49, 123, 0}));
    EXPECT_FALSE(grass.myValue);
    // The second argument redirects a static to another list, and "f" leaves it at the default
    // one. For the other types tried here it has no effect: "dynamic" with "x" is still "dynamic".
    EXPECT_EQ(game::leveldata::listFor("static", "f"), "s_objects_ep1");
    EXPECT_EQ(game::leveldata::listFor("static", "tutorial"), "tutorial");
    EXPECT_EQ(game::leveldata::listFor("spinners", ""), "spinners");
    EXPECT_EQ(game::leveldata::listFor("dynamic", "x"), "dynamic");
}

TEST(Catalogue, EveryCallGivesFreshRows) {
    const editorData catalogue;
    auto rows = catalogue.getLevelObjests("widget");
    // Both the edit and the clearing touch the caller's copy alone; the next call still reads 8.
    rows[0].w = 1;
    rows.clear();
    EXPECT_EQ(catalogue.getLevelObjests("widget")[0].w, 8);
    auto categories = catalogue.getLevelTypeObjests();
    categories[0].name = "changed";
    EXPECT_EQ(catalogue.getLevelTypeObjests()[0].name, "bamboo");
}

// Every row's picture is in both variants of its sheet, and every row built
// from a shape table has its shape: the art the builders will ask for.
TEST(Catalogue, EveryRowsArtExists) {
    engine::LogQuiet quiet;
    const editorData catalogue;
    game::leveldata::ResourceArt art(SP_DEFAULT_RES_DIR);
    for (const char* list : kLists) {
        for (const CatalogueRow& row : catalogue.getLevelObjests(list)) {
            // Rows that draw nothing from a sheet have no art to look for.
            if (!row.image || !row.sheet) continue;
            const bool link = row.type == "link";
            // Rows write their image with ".png" (gem_orage.png) or without it
            // (bamboo_plat_wEnds_001), so the name is normalised before the frame lookup. Link
            // rows need a frame whose name has 16 added at the end.
            const std::string frame = game::LG::cleanPng(*row.image) + (link ? "16" : "");
            for (const std::string& variant : {*row.sheet, *row.sheet + "@15x"})
                EXPECT_TRUE(art.hasFrame(variant, frame)) << list << ": " << *row.name << " " << variant << " " << frame;
            // A row with `myShape` names its outline itself and needs no table entry. Gears and
            // links are left out although they may name a physics sheet.
            const bool shaped = !row.myShape && row.physicsSheet && row.type != "gears" && row.type != "link";
            if (shaped) {
                // Shapes are looked up just in the "@15x" table, unlike the frames, which must be
                // in both variants.
                EXPECT_TRUE(art.hasShape(*row.physicsSheet + "@15x", game::LG::cleanPng(*row.image)))
                    << list << ": " << *row.name;
            }
        }
    }
}

} // namespace
