// The lists of the other kinds: spinners, gears, links, widgets, cameras,
// collision shapes, movers, backgrounds and their colours, the tutorial
// pictures, and the editor's triggers and platforms that no builder takes.
#include "leveldata/editorData.h"

namespace game::leveldata::catalogue {
namespace {

// The common start of the rows below. Fields other than these two keep the defaults of
// CatalogueRow until a list sets them, so each list states only how its kind departs from those
// defaults.
CatalogueRow named(const char* name, const char* type) {
    CatalogueRow row;
    row.name = name;
    row.type = type;
    return row;
}

// Width comes before height. Both are doubles, so swapping them compiles without complaint and
// turns, say, a vertical wall into a horizontal one.
CatalogueRow sized(const char* name, const char* type, double w, double h) {
    CatalogueRow row = named(name, type);
    row.w = w;
    row.h = h;
    return row;
}

// The pictures are shared between sizes: wood_gear6pnt_sml.png serves at 48, 64 and 98. Body
// settings are the same for all spinners, with only the shape depending on the row.
std::vector<CatalogueRow> spinners() {
    const struct {
        const char* name;
        const char* image;
        // Here size is the width. It equals the height except in the three long spinners, such as
        // wood_spinner_typeA at 177 by 64.
        double size, height;
    } entries[] = {
        {"gear_6_pnt_sml", "wood_gear6pnt_sml.png", 48, 48}, {"gear_6_pnt_med", "wood_gear6pnt_sml.png", 64, 64},
        {"gear_6_pnt_lrg", "wood_gear6pnt_sml.png", 98, 98}, {"gear_wheel_med", "wood_rnd_gear_001.png", 82, 82},
        {"gear_wheel_lrg", "wood_rnd_gear_001.png", 256, 256},
        {"gear_wheel_4pnt_med", "wood_rnd_gear_002.png", 80, 80},
        {"gear_wheel_4pnt_lrg", "wood_rnd_gear_002.png", 148, 148},
        {"wood_spinner_sml", "wood_spiner_001.png", 42, 42}, {"wood_spinner_med", "wood_spiner_001.png", 64, 64},
        {"wood_spinner_lrg", "wood_spiner_001.png", 98, 98},
        {"stone_spinner_sml", "wood_stone_spiner_001.png", 42, 42},
        {"stone_spinner_med", "wood_stone_spiner_001.png", 64, 64},
        {"stone_spinner_lrg", "wood_stone_spiner_001.png", 98, 98},
        {"wood_spinner_typeA", "wood_spiner_LNG.png", 177, 64},
        {"wood_spinner_typeB", "wood_spiner_LNG_CAT.png", 190, 40},
        {"wood_spinner_typeC", "wood_spiner_LNG_UP.png", 210, 52},
    };
    std::vector<CatalogueRow> rows;
    int number = 0;
    for (const auto& e : entries) {
        CatalogueRow row = sized(e.name, "spinners", e.size, e.height);
        row.image = e.image;
        row.sheet = "is_lm_ep1_gameplay";
        row.physicsSheet = "col_ep1_objcts";
        row.physicType = "dynamic";
        row.mydensity = 1;
        row.myfriction = 1;
        row.mybounce = 0;
        row.iHasPhysics = true;
        row.isReset = true;
        ++number;
        // The count is raised before this test, so it starts at 1. Rows 8 to 13 run from
        // wood_spinner_sml to stone_spinner_lrg; the toothed gears and wheels before them and the
        // long spinners after them get no shape here. Adding, removing or moving a row above this
        // range shifts it, and the two bounds must then be changed too.
        if (number >= 8 && number <= 13) row.myShape = "round";
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CatalogueRow> gears() {
    std::vector<CatalogueRow> rows;
    // Adds one square row to the captured vector, with one size used for both width and height.
    // Unlike the spinners, gears are given no density, friction, bounce or iHasPhysics here.
    const auto gear = [&](const char* name, const char* image, const char* sheet, double size) {
        CatalogueRow row = sized(name, "gears", size, size);
        // gearObj_NoImage passes null, and its picture field then stays at its default.
        if (image) row.image = image;
        row.sheet = sheet;
        row.physicType = "dynamic";
        row.isReset = true;
        rows.push_back(std::move(row));
    };
    gear("gearObj_NoImage", nullptr, "is_lm_links", 8);
    gear("gearObj_wRivit", "rivit.png", "is_lm_links", 8);
    gear("gearObj_wood_tiny", "wood_center_001.png", "is_lm_ep1_gameplay", 8);
    gear("gearObj_wood_sml", "wood_center_001.png", "is_lm_ep1_gameplay", 16);
    gear("gearObj_wood_med", "wood_center_001.png", "is_lm_ep1_gameplay", 24);
    gear("gearObj_wood_lrg", "wood_center_001.png", "is_lm_ep1_gameplay", 32);
    return rows;
}

// Each row describes one 8 by 14 link. The images are stems with no number or extension, such as
// "chain_link_", and are passed on just as they stand.
std::vector<CatalogueRow> links() {
    const struct {
        const char* name;
        const char* image;
        bool canBreak;
        double bottomLimit;
        bool pivots;
    } entries[] = {
        {"ChainAndRivit", "chain_link_", true, 45, true},    {"ChainNORivit", "chain_link_", true, 45, false},
        {"ChnWTends_NoTouch", "bam_link_", false, 45, true}, {"ChnNOends_NoTouch", "bam_link_", false, 45, false},
        {"ChainAndRivit_0", "chain_link_", true, 0, true},
    };
    std::vector<CatalogueRow> rows;
    for (const auto& e : entries) {
        CatalogueRow row = sized(e.name, "link", 8, 14);
        row.image = e.image;
        row.sheet = "is_lm_links";
        row.physicType = "dynamic";
        row.canBreak = e.canBreak;
        // Both top limits are zero, and the bottom ones are a mirrored pair made from one number:
        // 45 gives -45 on the left and 45 on the right, while ChainAndRivit_0 gives 0 on both
        // sides.
        row.top_limit_L = 0;
        row.top_limit_R = 0;
        row.btm_limit_L = 0 - e.bottomLimit;  // +0, not -0, for the straight chain
        row.btm_limit_R = e.bottomLimit;
        row.isReset = true;
        // Both pivots get the same picture and the same 10 by 10 size. A row without pivots leaves
        // all six fields at their defaults instead of setting a size of zero.
        if (e.pivots) {
            row.ApivotImage = row.BpivotImage = "rivit.png";
            row.ApivotW = row.ApivotH = row.BpivotW = row.BpivotH = 10;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The walls come in two modes, "blocker" and "kill", each upright at 8 by 4000 and lying at 4000
// by 8. The mode is the only thing besides name and size that differs between them; the body
// settings are common to all four.
std::vector<CatalogueRow> widgets() {
    std::vector<CatalogueRow> rows;
    const auto wall = [&](const char* name, const char* mode, double w, double h) {
        CatalogueRow row = sized(name, "widget", w, h);
        row.Cmode = mode;
        row.cgroup = 1;
        row.bounce = 0;
        row.friction = 1;
        row.density = 0;
        row.iHasPhysics = true;
        row.physicType = "kinematic";
        rows.push_back(std::move(row));
    };
    wall("verticalBlocker", "blocker", 8, 4000);
    wall("horizontalBlocker", "blocker", 4000, 8);
    wall("verticalKill", "kill", 8, 4000);
    wall("horizontalKill", "kill", 4000, 8);
    // These eight rows get no size, mode or body settings, so the four walls are the only widgets
    // here with physics. They bring the list to twelve rows.
    for (int i = 0; i < 8; ++i) rows.push_back(named("", "widget"));
    return rows;
}

// The size matches the 480 by 320 frame that buildCamera draws last and hands to the adorners, so
// a new camera starts at the scale of that frame.
std::vector<CatalogueRow> cameras() {
    std::vector<CatalogueRow> rows;
    for (const char* name : {"cam_1", "cam_2", "cam_3", "cam_4", "cam_5", "cam_6", "cam_7", "cam_8"})
        rows.push_back(sized(name, "camera", 480, 320));
    return rows;
}

// The four plain shapes leave seg at its default. For the curves it is given as a number beside
// the name and is not read out of the text, so changing "curve 25seg" alone would still yield 25
// segments.
std::vector<CatalogueRow> collision() {
    std::vector<CatalogueRow> rows;
    for (const char* name : {"square", "circle", "line", "dynamicSquare"}) rows.push_back(named(name, "collision"));
    const struct {
        const char* name;
        double seg;
    } curves[] = {{"curve 25seg", 25}, {"curve 50seg", 50}, {"curve 100seg", 100}, {"curve 10seg", 10}};
    for (const auto& c : curves) {
        CatalogueRow row = named(c.name, "collision");
        row.seg = c.seg;
        rows.push_back(std::move(row));
    }
    return rows;
}

// These rows carry their colour in the separate fields r, g and b, whereas backgrounds and decor
// put an Rgb in the color field. Names need not be unique: two rows are called green_001, one (0,
// 114, 54) and one (0, 89, 82), and both are kept.
std::vector<CatalogueRow> backgroundColours() {
    const struct {
        const char* name;
        double r, g, b;
    } colours[] = {
        {"blue_001", 97, 97, 162},   {"blue_002", 50, 50, 95},      {"blue_003", 32, 32, 172},
        {"blue_004", 119, 119, 203}, {"blue_005", 49, 49, 182},     {"blue_006", 16, 16, 143},
        {"orange_01", 242, 101, 34}, {"green_001", 0, 114, 54},     {"yellow_001", 255, 255, 0},
        {"drk_red_001", 121, 0, 0},  {"red_001", 255, 0, 0},        {"drk_blue_001", 13, 0, 76},
        {"green_001", 0, 89, 82},
    };
    std::vector<CatalogueRow> rows;
    for (const auto& c : colours) {
        CatalogueRow row = named(c.name, "bkgrndcolor");
        row.r = c.r;
        row.g = c.g;
        row.b = c.b;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CatalogueRow> backgrounds() {
    std::vector<CatalogueRow> rows;
    // The first element fixes the type for the others, which is why only it is spelt as std::pair,
    // and its 480.0 is what makes the heights doubles.
    for (const auto& [name, h] : {std::pair{"base", 480.0}, {"base_rec", 320.0}, {"base_rec_thin1", 240.0}}) {
        CatalogueRow row = sized(name, "backgrounds", 480, h);
        row.color = Rgb{120, 120, 120};
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both rows have type "static" like the decor, yet the finger also has a round kinematic body. The
// arrow gets no body settings and is the one marked as having frames.
std::vector<CatalogueRow> tutorial() {
    CatalogueRow finger = sized("finger_slash", "static", 28.5, 79.5);
    finger.image = "finger.png";
    finger.myShape = "round";
    finger.physicType = "kinematic";
    finger.mydensity = finger.myfriction = finger.mybounce = 0;
    finger.iHasPhysics = true;
    CatalogueRow arrow = sized("arrow_1", "static", 45, 16);
    arrow.image = "arrow_1.png";
    arrow.frames = true;
    std::vector<CatalogueRow> rows{finger, arrow};
    // The vector holds copies of finger and arrow, so the shared fields must be written through
    // the rows; setting them on the two locals at this point would be lost.
    for (CatalogueRow& row : rows) {
        row.data = "tutorial";
        row.sheet = "is_lm_tutorial";
        // This is the four-letter text and not an absent value, so a test for an unset mode does
        // not match it.
        row.Cmode = "null";
        row.isReset = true;
    }
    return rows;
}

// Repeated names are kept and order is preserved, so the result has exactly as many rows as there
// are names given.
std::vector<CatalogueRow> namedOnly(const char* type, std::initializer_list<const char*> names) {
    std::vector<CatalogueRow> rows;
    for (const char* name : names) rows.push_back(named(name, type));
    return rows;
}

} // namespace

// The category is not the type written into the rows: "platforms" yields type "platform",
// "bkgrndColors" yields "bkgrndcolor" and "tutorial" yields "static". Code that filters by type
// cannot reuse the category text. Matching is exact, and each call builds its list again.
std::vector<CatalogueRow> kindList(std::string_view category) {
    if (category == "mover") return namedOnly("mover", {"mover"});
    if (category == "spinners") return spinners();
    if (category == "backgrounds") return backgrounds();
    if (category == "gears") return gears();
    if (category == "triggers") return namedOnly("trigger", {"triggers 1", "triggers 2", "triggers 2", ""});
    if (category == "platforms")
        return namedOnly("platform", {"platforms 1", "platforms 2", "platforms 2", "platforms 3", "platforms 4",
                                      "platforms 5", "platforms 6", "", "", "", "", ""});
    if (category == "widget") return widgets();
    if (category == "camera") return cameras();
    if (category == "link") return links();
    if (category == "bkgrndColors") return backgroundColours();
    if (category == "tutorial") return tutorial();
    if (category == "collision") return collision();
    return {};
}

} // namespace game::leveldata::catalogue
