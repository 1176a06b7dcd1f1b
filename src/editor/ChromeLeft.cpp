/*
 * Fills a group with the left tool bar or with one of its pop-outs, chosen by the kind string.
 * Tables give each tool's id and pictures, and the position follows from its place in the table,
 * so reordering rows moves buttons. The controls themselves are made by ChromeKit, and nothing
 * here keeps state between calls.
 */
#include "editor/ChromeLeft.h"

#include "engine/display/Display.h"

namespace game::editor {
namespace {

// Closed, the bar covers x -52 to -2, just outside the left edge, and both columns of tools lie
// within it.
constexpr double kBarLeft = -52, kBarW = 50, kTop = 14, kStep = 24, kMainX = -38, kSecondX = -14;
constexpr double kPopX = -20, kPopTop = 150, kPopStep = 26;

struct Tool {
    const char* id;
    const char* off;
    const char* on;  // nullptr: no on image
    bool flash, registered;
};

// The main column top to bottom.
constexpr Tool kMain[] = {
    {"delet", "btn-off-delet", "btn-on-delet", true, false},   {"cam", "btn-cam-on", "btn-cam-lock", true, false},
    {"pick", "btn-off-arrow", "btn-on-arrow", false, true},    {"move", "btn-off-move", "btn-on-move", false, true},
    {"rotate", "btn-off-rotate", "btn-on-rotate", false, true}, {"scale", "btn-off-scale", "btn-on-scale", false, true},
    {"alpha", "alpha-off", "alpha-on", false, true},           {"layer", "btn-layer-off", "btn-layer-on", false, true},
    {"zdepth", "btn-zdepth-off", "btn-zdepth-on", false, true}, {"config_obj", "btn-off-config", "btn-on-config", true, false},
    {"lock", "btn-off-lock", "btn-on-lock", false, true},      {"hand", "btn-off-hand", "btn-on-hand", false, true},
};

constexpr Tool kSecond[] = {
    {"sound", "sound", nullptr, false, false},
    {"ph-button", "ph-button", nullptr, false, false},
    {"colorpick", "colorPicker", nullptr, false, false},
    {"dupe", "btn-on-past", nullptr, false, false},
};

void leftBar(ChromeKit& kit, engine::Group& group) {
    kit.add(group, {.frame = "lft-slider-tab", .id = "left-tab", .x = 6, .y = 160, .size = 16});
    // The picture is made as a 300-point square and then squeezed to the bar's width: 50 / 300 of
    // 300 is 50. It is added before the tools so that they are drawn over it.
    auto& bar = kit.add(group, {.frame = "lft-slider", .id = "", .x = kBarLeft + kBarW / 2, .y = 160, .size = 300,
                                .listen = Listen::None});
    bar.xScale = kBarW / 300;
    int row = 0;
    for (const Tool& t : kMain) {
        // Rows run from 14 to 14 + 24 * 11 = 278. The row number goes up outside the check below,
        // so a tool without an on image would leave a gap and not shift the rest.
        const double y = kTop + kStep * row++;
        if (t.on) kit.pair(group, t.off, t.on, t.id, kMainX, y, t.flash, t.registered);
    }
    row = 0;
    // The second column starts two rows down, at 14 + 48 = 62, level with "pick", and ends at 134,
    // level with "scale". Only the id and the off picture are read from these rows.
    for (const Tool& t : kSecond)
        kit.add(group, {.frame = t.off, .id = t.id, .x = kSecondX, .y = kTop + kStep * (row++ + 2)});
}

// Rows must be filled from the top. Unused ones are left with a null id, and popOut stops at the
// first of those.
struct PopOut {
    const char* kind;
    const char* backdrop;
    struct Row {
        const char* id;
        const char* off;
        const char* on;
    } rows[5];
};

constexpr PopOut kPops[] = {
    {"left-tab-pop-scale", "tabPopBot",
     {{"plus", "btn-off-plus", "btn-on-plus"}, {"min", "btn-off-min", "btn-on-min"},
      {"reset", "btn-off-reset", "btn-on-reset"}, {"flipH", "btn-off-flipH", "btn-on-flipH"},
      {"flipV", "btn-off-flipV", "btn-on-flipV"}}},
    {"left-tab-pop-rot", "tabPopBotRot",
     {{"1deg", "btn-off-oneprecent", "btn-on-oneprecent"}, {"15deg", "btn-off-15precent", "btn-on-15precent"},
      {"45deg", "btn-off-45precent", "btn-on-45precent"}, {"90deg", "btn-off-90precent", "btn-on-90precent"},
      {"resetdeg", "btn-off-reset", "btn-on-resett"}}},
    {"left-tab-pop-alp", "tabPopBotAlp",
     {{"alphaplus", "btn-off-plus", "btn-on-plus"}, {"alphaplusmin", "btn-off-min", "btn-on-min"},
      {"alphaplusreset", "btn-off-reset", "btn-on-reset"}, {}, {}}},
    {"left-tab-pop-hand", "tabPopBothand",
     {{"zoom-in", "btn-off-plus", "btn-on-plus"}, {"zoom-out", "btn-off-min", "btn-on-min"},
      {"zoom-reset", "btn-off-zoomreset", "btn-on-zoomreset"}, {"move-reset", "btn-off-reset", "btn-on-reset"}, {}}},
    {"left-tab-pop-zdepth", "zdepthPOP",
     {{"zdepthplus", "btn-off-plus", "btn-on-plus"}, {"zdepthmin", "btn-off-min", "btn-on-min"}, {}, {}, {}}},
};

bool isStep(const std::string& id) { return id == "1deg" || id == "15deg" || id == "45deg" || id == "90deg"; }

void popOut(ChromeKit& kit, engine::Group& group, const PopOut& pop) {
    // Centred on the third of five rows, 150 + 52 = 202, whatever the number of rows in use.
    auto& back = kit.add(group, {.frame = "lft-slider-popout", .id = pop.backdrop, .x = kPopX,
                                 .y = kPopTop + 2 * kPopStep, .size = 140, .registered = true, .listen = Listen::None});
    back.xScale = 30.0 / 140;
    int row = 0;
    for (const auto& r : pop.rows) {
        if (!r.id) break;
        const bool step = isStep(r.id);
        // The four degree steps are registered and do not flash; the other buttons, "resetdeg"
        // among them, flash and are not registered.
        kit.pair(group, r.off, r.on, r.id, kPopX, kPopTop + kPopStep * row++, !step, step);
    }
}

} // namespace

// The kind must match exactly. When it matches nothing, the group is left untouched.
bool buildLeft(ChromeKit& kit, engine::Group& group, const std::string& kind) {
    if (kind == "left-tab") {
        leftBar(kit, group);
        return true;
    }
    for (const PopOut& pop : kPops)
        if (kind == pop.kind) {
            popOut(kit, group, pop);
            return true;
        }
    return false;
}

} // namespace game::editor
