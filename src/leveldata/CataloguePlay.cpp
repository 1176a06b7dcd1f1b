// The lists of things with bodies: "spawn objects", "bamboo_dynamic" and
// "dynamic". Each begins with the rows every level file may name; the rows
// after them are ours (marked so), the kinds the builders and the level key on
// by name, drawn with frames and shapes our art holds.
#include "leveldata/editorData.h"

namespace game::leveldata::catalogue {
namespace {

// One line of the creature table, filled by position. The members from isSound on have defaults,
// so the common animated creature stops after mybounce; to reach a later one, those between must
// be written out, as the cannons do with nullptr, false, "round".
struct SpawnEntry {
    const char* name;
    const char* image;
    const char* sheet;
    double w, h;
    const char* physicType;
    const char* Cmode;
    const char* AI;
    double myHealth, myValue, mydensity, mybounce;
    const char* isSound = nullptr;
    bool frames = true;
    const char* myShape = nullptr;
};

// Turns an entry into a full row. What all spawned things share is fixed here: type, physics
// sheet, a friction of 0.1, a body and isReset. The friction cannot be set from the table, so a
// spawn needing another value must change it on the returned row, as the wisps and gems do with
// other fields.
CatalogueRow spawnRow(const SpawnEntry& e) {
    CatalogueRow row;
    row.name = e.name;
    row.type = "spawn";
    row.image = e.image;
    row.sheet = e.sheet;
    row.physicsSheet = "col_creatures";
    row.w = e.w;
    row.h = e.h;
    row.physicType = e.physicType;
    row.Cmode = e.Cmode;
    row.AI = e.AI;
    row.myHealth = e.myHealth;
    row.myValue = e.myValue;
    row.mydensity = e.mydensity;
    row.myfriction = 0.1;
    row.mybounce = e.mybounce;
    if (e.isSound) row.isSound = e.isSound;
    row.iHasPhysics = true;
    row.isReset = true;
    // The optional fields are written only when the entry asks for them, so otherwise they stay at
    // their defaults; false here means not set, and is never stored.
    if (e.frames) row.frames = true;
    if (e.myShape) row.myShape = e.myShape;
    return row;
}

constexpr const char* kCreatures = "is_lm_creatures";

// Builds the list in four steps: the table, the wisps, the gems and last the single spirit
// catcher. The order of the rows follows the order of these steps.
std::vector<CatalogueRow> spawnObjects() {
    std::vector<CatalogueRow> rows;
    // The type has to be named, because a bare braced list does not tell the compiler that its
    // nested braces are SpawnEntry values.
    for (const SpawnEntry& e : std::initializer_list<SpawnEntry>{
             {"blue_box_1", "blue_box_1.png", kCreatures, 42, 42, "dynamic", "enemy", "guard", 150, 500, 1, 0},
             {"grey_bomb", "grey_bomb_1.png", kCreatures, 42, 42, "dynamic", "enemy", "bomb", 999999, 500, 1, 0,
              "stoneball"},
             {"simple_1", "simple_1.png", kCreatures, 43, 32, "dynamic", "enemy", "guard", 100, 500, 1, 0},
             {"purp_jumper", "purp_jumper.png", kCreatures, 52, 52, "kinematic", "jumper", "jumper", 3000, 500, 7.8,
              0.8},
             {"red_box_1", "red_box_1.png", kCreatures, 42, 42, "dynamic", "enemy", "guard", 100, 500, 1, 0},
             {"yellow_bull_1", "yellow_bull_1.png", kCreatures, 42, 42, "dynamic", "enemy", "guard", 1000, 500, 1, 0},
             // Ours from here on: the rest of the creatures, the bobble head's
             // body (no sprite kind, so not animated) and the cannons.
             {"clinger_green", "clinger_green_1.png", kCreatures, 42, 35, "dynamic", "enemy", "guard", 100, 500, 1, 0},
             {"flyer_yellow_1", "flyer_yellow_1.png", kCreatures, 42, 35, "dynamic", "enemy", "guard", 100, 500, 1, 0},
             {"friendly_1", "friendly_1.png", kCreatures, 42, 42, "dynamic", "friendy", "guard", 100, 0, 1, 0},
             // The body's fixtures are sensors (they only tell which side a hit
             // comes from), so it stands still and carries the swaying head.
             {"bobble_body", "bobble_body.png", kCreatures, 32, 42, "static", "enemy", "bobble", 200, 500, 1, 0,
              nullptr, false},
             // Round cannons: their barrels turn on a pivot, so a circle serves.
             {"Cannon_L", "lm_cannon_left.png", "is_lm_cannon", 64, 40, "dynamic", "cannon", "cannon", 999999, 0, 1,
              0, nullptr, false, "round"},
             {"Cannon_R", "lm_cannon.png", "is_lm_cannon", 64, 40, "dynamic", "cannon", "cannon", 999999, 0, 1, 0,
              nullptr, false, "round"},
         })
        rows.push_back(spawnRow(e));
    for (const char* colour : {"blue", "green", "yellow"}) {
        // Name and picture are filled in after the call, since SpawnEntry holds bare pointers and
        // cannot own text joined at run time. For "blue" the row ends up as wisp_blue with
        // wisp_blue.png.
        CatalogueRow wisp = spawnRow({"", "", kCreatures, 28, 28, "dynamic", "wisp", "wisp", 1, 100, 0, 0, nullptr,
                                      false, "round"});
        wisp.name = std::string("wisp_") + colour;
        wisp.image = std::string("wisp_") + colour + ".png";
        // Cmode "wisp" is what a flying spirit's contact is matched on.
        wisp.color = std::string(colour);
        rows.push_back(std::move(wisp));
    }
    // The gem box's colours; the orange gem's frame is spelt "gem_orage".
    const struct {
        // The colour makes the row's name and also serves as its Cmode; the frame makes only the
        // picture. Keeping them apart lets the orange row be called gem_orange while asking for
        // gem_orage.png.
        const char* colour;
        const char* frame;
        double freeze;
    } gems[] = {{"red", "gem_red", 1}, {"blue", "gem_blue", 1}, {"purp", "gem_purp", 2},
                {"orange", "gem_orage", 2}, {"green", "gem_green", 3}};
    for (const auto& g : gems) {
        CatalogueRow gem = spawnRow({"", "", "is_lm_level_ui", 24, 24, "dynamic", g.colour, "gem", 1, 250, 0, 0,
                                     nullptr, false, "round"});
        gem.name = std::string("gem_") + g.colour;
        gem.image = std::string(g.frame) + ".png";
        // Set on the row because SpawnEntry has no such member. The values run from 1 for red and
        // blue through 2 for purp and orange to 3 for green.
        gem.TimeFreezeValue = g.freeze;
        rows.push_back(std::move(gem));
    }
    rows.push_back(spawnRow({"spiritCatcher", "attractor_twist.png", "is_lm_spirits", 64, 64, "dynamic", "catcher",
                             "catcher", 1, 0, 0, 0, nullptr, false, "round"}));
    return rows;
}

// One line of a prop table. With only a name, picture and size it describes a dynamic wooden body
// that resets, of density 1, friction 1 and no bounce. The order of the members matters, since a
// table must write every member before the one it wants to change: the windmill blades spell out
// all of them to reach the sheet.
struct PropEntry {
    const char* name;
    const char* image;
    double w, h;
    const char* physicType = "dynamic";
    double mydensity = 1, myfriction = 1, mybounce = 0;
    // A silent prop has to say nullptr here; leaving the value out gives the wood sound.
    const char* isSound = "wood";
    bool isReset = true;
    const char* Cmode = "hiter";
    const char* myShape = nullptr;
    bool ignoreCannon = false;
    const char* sheet = "is_lm_ep1_gameplay";
};

// Records the list's name in data, which keeps apart props from the two lists that share the type
// "dynamic".
CatalogueRow propRow(const char* list, const PropEntry& e) {
    CatalogueRow row;
    row.name = e.name;
    row.type = "dynamic";
    row.data = list;
    row.image = e.image;
    row.sheet = e.sheet;
    // The physics sheet is the same for every prop, even when the picture comes from another
    // sheet, as with the windmill blades from the foliage sheet.
    row.physicsSheet = "col_ep1_objcts";
    row.w = e.w;
    row.h = e.h;
    row.physicType = e.physicType;
    row.Cmode = e.Cmode;
    row.mydensity = e.mydensity;
    row.myfriction = e.myfriction;
    row.mybounce = e.mybounce;
    if (e.isSound) row.isSound = e.isSound;
    row.iHasPhysics = true;
    // As in spawnRow, a flag is written only when it is true, so a prop that does not reset has
    // the field at its default.
    if (e.isReset) row.isReset = true;
    if (e.myShape) row.myShape = e.myShape;
    if (e.ignoreCannon) row.ignoreCannon = true;
    return row;
}

std::vector<CatalogueRow> props(const char* list, std::initializer_list<PropEntry> entries) {
    std::vector<CatalogueRow> rows;
    for (const PropEntry& e : entries) rows.push_back(propRow(list, e));
    return rows;
}

// All entries stop after the size and so take every default of PropEntry. They are not exact twins
// of the decor list: Post_Segmeants_Med is 20 wide here, while Post_Segments_Med there is 19 and
// spelt differently, so neither name can stand in for the other.
std::vector<CatalogueRow> bambooDynamic() {
    return props("bamboo_dynamic",
                 {
                     {"Plat_Supports_Short", "wood_platfrom_002.png", 87, 46},
                     {"Plat_Supports_Short_Ends", "wood_platfrom_007.png", 87, 32},
                     {"Post_Segmeants_Med", "wood_post_001.png", 20, 160},
                     {"Plat_Segmeants_Med", "wood_platfrom_004.png", 160, 20},
                     {"Plat_2Seg_Med", "wood_platfrom_003.png", 157, 11},
                     {"Plat_Reg_Rope_Med", "wood_platfrom_006.png", 157, 11},
                     // Ours from here on, in the same form.
                     {"Plat_3Seg_Med", "wood_platfrom_005.png", 160, 11},
                     {"Plat_wEnds_Med", "bamboo_plat_wEnds_001.png", 141, 11},
                     {"Plat_wEnds_small", "bamboo_plat_wEnds_002.png", 90, 11},
                     {"Plat_AllEnds_small", "bamboo_plat_wEnds_004.png", 75, 11},
                     {"Post_Rope1_small", "wood_drk_001.png", 14, 65},
                     {"WoodCross", "wood_crossl.png", 55, 55},
                 });
}

// The numbers after the body type are density, friction and bounce. Bouncey _wood_plat and
// wood_platfrom_002 share picture, size, density 2 and friction 2, and differ in bounce, 1 against
// 0. The three wide platforms, 001, 003 and 004, are silent, have friction 3 and turn isReset off,
// while wood_platfrom_002 leaves it on.
std::vector<CatalogueRow> dynamic() {
    std::vector<CatalogueRow> rows = props(
        "dynamic",
        {
            {"Bouncey _wood_plat", "wood_platfrom_002.png", 93.5, 51.5, "kinematic", 2, 2, 1, nullptr},
            {"wood_post_dynamic", "wood_post_001.png", 16, 128, "dynamic", 1, 1, 0, "wood"},
            {"wood_platfrom_001", "wood_platfrom_001.png", 235, 91, "kinematic", 1, 3, 0, nullptr, false},
            {"wood_platfrom_002", "wood_platfrom_002.png", 93.5, 51.5, "kinematic", 2, 2, 0, nullptr},
            {"wood_platfrom_003", "wood_platfrom_003.png", 235, 16, "kinematic", 1, 3, 0, nullptr, false},
            {"wood_platfrom_004", "wood_platfrom_004.png", 235, 16, "kinematic", 1, 3, 0, nullptr, false},
            // Ours from here on. Cannons take in none of the bouncer, the
            // windmill's blades and the arch, which hold their places.
            {"bam_bouncer", "bam_bounce_1.png", 76, 40, "kinematic", 1, 1, 0.5, "bounce", true, "bouncer", nullptr,
             true},
            {"glass_rec", "glass_rec.png", 96, 24, "dynamic", 1, 0.5, 0, nullptr},
            {"glass_sqr", "glass_sqr.png", 48, 48, "dynamic", 1, 0.5, 0, nullptr},
            {"glass_triangle_90", "glass_triangle_90.png", 48, 48, "dynamic", 1, 0.5, 0, nullptr},
            {"glass_triangle_sqr", "glass_triangle_sqr.png", 48, 48, "dynamic", 1, 0.5, 0, nullptr},
            {"dy_windmill_blades", "wind_blades.png", 128, 123.5, "dynamic", 1, 1, 0, "wood", true, "hiter", "round",
             true, "is_lm_ep1_foliage"},
            {"wood_arch_001", "wood_arch_001.png", 128, 64, "dynamic", 1, 1, 0, "wood", true, "hiter", nullptr, true},
            {"stone_001", "stone_001.png", 56, 56, "dynamic", 3, 0.5, 0.1, "stone"},
            {"wood_crate_001", "wood_crate_001.png", 64, 64, "dynamic", 1, 1, 0, "wood"},
        });
    return rows;
}

} // namespace

// Category names are compared exactly, including the space in "spawn objects". Here the last two
// also appear in each row's data field, because the builders pass the same text to props; a
// renamed category has to be changed in both places to keep them equal.
std::vector<CatalogueRow> playList(std::string_view category) {
    if (category == "spawn objects") return spawnObjects();
    if (category == "bamboo_dynamic") return bambooDynamic();
    if (category == "dynamic") return dynamic();
    return {};
}

} // namespace game::leveldata::catalogue
