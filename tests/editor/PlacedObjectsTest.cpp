// Objects placed from the palette, in a level opened as the game opens one:
// they are built by the editor's own builders, not by the level reader, so
// their first save is the one that shows whether the two agree (saved, opened
// and saved again, the file must not change); and what placing, duplicating
// and saving them tells the developer.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/EditorLevel.h"
#include "editor/LevelList.h"
#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "leveldata/editorData.h"

namespace edtest {
namespace {

class PlacedObjects : public EditorLevel {
protected:
    // The first palette row of that name in the category, placed as a tap on
    // it places it; the selection afterwards (null when nothing was placed).
    engine::Group* place(const std::string& category, const std::string& name) {
        ed()->state().focusObject = {};
        for (const auto& row : game::require<game::leveldata::editorData>()->getLevelObjests(category))
            if (row.name == name) {
                ed()->levelList().placeFromPalette(row);
                return ed()->state().focusObject.get();
            }
        ADD_FAILURE() << "no row " << name << " in " << category;
        return nullptr;
    }
    long objectsOnLayer() { return g().ground_dis ? g().ground_dis->numChildren() : 0; }
    std::string saved(const std::string& level) {
        tapCb("save");
        app.advanceMs(200);
        EXPECT_EQ(line("MODE"), "Saved: " + level);
        return file(level);
    }
    static std::vector<std::string> linesOf(const std::string& text) {
        std::vector<std::string> out;
        for (const engine::text::Line& l : engine::text::lines(text)) out.emplace_back(l.text);
        return out;
    }
};

TEST_F(PlacedObjects, PlacedObjectsSaveOpenAndSaveTheSame) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    const struct {
        const char *category, *name;
    } rows[] = {
        {"spawn objects", "simple_1"},     {"spawn objects", "spiritCatcher"}, {"bamboo", "Plat_Supports_Short"},
        {"s_objects_ep1", "ep1_grass_h"},  {"bamboo_dynamic", "WoodCross"},    {"dynamic", "wood_crate_001"},
        {"collision", "square"},           {"collision", "circle"},            {"gears", "gearObj_wood_lrg"},
        {"mover", "mover"},                {"widget", "horizontalKill"},       {"backgrounds", "base_rec"},
        {"spinners", "gear_wheel_med"},    {"camera", "cam_4"},            {"link", "ChainAndRivit"},
        {"collision", "line"},             {"collision", "curve 25seg"},    {"spawn objects", "grey_bomb"},
    };
    double dx = -200;
    for (const auto& r : rows) {
        engine::Group* placed = place(r.category, r.name);
        ASSERT_NE(placed, nullptr) << r.name;
        // Moved aside, so that no two share a place.
        placed->x += dx;
        placed->y += dx / 4;
        dx += 25;
    }
    const std::string first = saved("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    const std::string second = saved("ep_1_lvl_2");

    // The reader places some kinds a frame after the rest, so those records
    // come later in the second file: the records are compared, not their order.
    auto a = linesOf(first), b = linesOf(second);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) EXPECT_EQ(a[i], b[i]);
    for (const std::string& l : a) EXPECT_EQ(std::count(l.begin(), l.end(), '|'), 93) << l;
    for (const auto& r : rows) {
        const std::string start = r.name + std::string("|");
        EXPECT_TRUE(std::any_of(a.begin(), a.end(), [&](const std::string& l) { return l.starts_with(start); }))
            << r.name << " was saved";
    }
}

// What cannot be copied builds nothing and says so: a camera (one per level,
// and its counters belong to it) and a widget row without a size.
TEST_F(PlacedObjects, WhatCannotBeDuplicatedSaysSo) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    engine::Group* cam = place("camera", "cam_3");
    ASSERT_NE(cam, nullptr);
    const long before = objectsOnLayer();
    tapCb("dupe");
    EXPECT_EQ(line("MODE"), "Cannot duplicate: cam_3");
    EXPECT_EQ(objectsOnLayer(), before);
    EXPECT_EQ(ed()->state().focusObject.get(), cam) << "the camera stays selected";

    const auto widgets = game::require<game::leveldata::editorData>()->getLevelObjests("widget");
    const auto unnamed = std::find_if(widgets.begin(), widgets.end(), [](const auto& r) { return !r.w; });
    ASSERT_NE(unnamed, widgets.end());
    ed()->updateFocuseText("mode", "");
    ed()->levelList().placeFromPalette(*unnamed);
    EXPECT_EQ(line("MODE"), "Cannot duplicate: " + unnamed->name.value_or(""));
    EXPECT_EQ(objectsOnLayer(), before);
}

// Play centres its view on the camera's x, y, as the reader's camera frame
// stands about its group: the palette camera's green frame must cover the
// same ground, moved or not.
TEST_F(PlacedObjects, APaletteCamerasFrameIsCentredOnWhereItStands) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    engine::Group* cam = place("camera", "cam_1");
    ASSERT_NE(cam, nullptr);
    for (const engine::Point at : {engine::Point{cam->x, cam->y}, {100, 40}}) {
        cam->x = at.x;
        cam->y = at.y;
        const engine::Rect* frame = nullptr;
        for (const auto& c : cam->children())
            if (auto* r = dynamic_cast<const engine::Rect*>(c.get()); r && r->width() == 480 && r->height() == 320)
                frame = r;
        ASSERT_NE(frame, nullptr);
        const engine::Bounds b = frame->contentBounds();
        const engine::Point centre = g().ground_dis->contentToLocal(b.center());
        EXPECT_NEAR(centre.x, at.x, 1e-9);
        EXPECT_NEAR(centre.y, at.y, 1e-9);
    }
}

// A palette camera's rule counters start unset; each one never tapped is
// saved as "f" with a warning naming it, and a tapped one is saved quietly.
TEST_F(PlacedObjects, APaletteCamerasUntappedCountersWarnAtSave) {
    copyFixture("ep_1_lvl_2");
    ASSERT_TRUE(open("ep_1_lvl_2"));
    engine::Group* cam = place("camera", "cam_2");
    ASSERT_NE(cam, nullptr);
    const auto warned = [](const engine::LogCapture& log, const std::string& counter) {
        return log.contains("editSave: camera cam_2 saves \"f\" for its " + counter + ", which was never set");
    };
    {
        engine::LogCapture log;
        saved("ep_1_lvl_2");
        for (const char* counter : {"Death Count", "Event Count", "Next Cam"})
            EXPECT_TRUE(warned(log, counter)) << counter;
    }
    for (const auto& c : cam->children())
        if (c->id == "cam" && c->name == "spawndeath") {
            engine::Event e;
            e.name = "tap";
            e.target = c->ref();
            ed()->tapCb(e);
            break;
        }
    engine::LogCapture log;
    saved("ep_1_lvl_2");
    EXPECT_FALSE(warned(log, "Death Count")) << "tapped once, so set";
    EXPECT_TRUE(warned(log, "Event Count"));
    EXPECT_TRUE(warned(log, "Next Cam"));
}

} // namespace
} // namespace edtest
