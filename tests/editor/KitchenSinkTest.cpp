// Every kind in one level: the fixture that holds one of each, plus one of
// each placed from the palette, saved, opened and saved again: the same file
// byte for byte, every line 94 values.
#include <gtest/gtest.h>

#include "editor/EditorLevel.h"
#include "editor/ObjectHandles.h"
#include "editor/LinkPicks.h"
#include "engine/core/TextLines.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/editorData.h"

namespace edtest {
namespace {

class KitchenSink : public EditorLevel {
protected:
    void placeEach() {
        auto data = game::require<game::leveldata::editorData>();
        const struct {
            const char* category;
            const char* name;
        } rows[] = {{"spawn objects", "grey_bomb"}, {"spawn objects", "red_box_1"}, {"s_objects_ep1", "Plat_Supports_Short"},
                    {"dynamic", "stone_001"},       {"spinners", "wood_spinner_med"}, {"backgrounds", "base_rec"},
                    {"widget", "verticalKill"},    {"link", "ChainAndRivit"},     {"gears", "gearObj_wood_sml"},
                    {"collision", "square"},       {"collision", "dynamicSquare"}, {"collision", "circle"},
                    {"collision", "line"},         {"collision", "curve 10seg"},  {"mover", "mover"}};
        for (const auto& r : rows) {
            bool found = false;
            for (const auto& row : data->getLevelObjests(r.category))
                if (row.name == r.name && !found) {
                    ed()->placeFromPalette(row);
                    found = true;
                }
            EXPECT_TRUE(found) << r.name;
        }
        // A tiled strip too.
        ed()->getOFFSETisTile() = {true, 3, 1, true, false};
        for (const auto& row : data->getLevelObjests("s_objects_ep1"))
            if (row.name == "Plat_Supports_Short") ed()->placeFromPalette(row);
    }
    void save() {
        tapCb("save");
        app.advanceMs(200);
    }
};

TEST_F(KitchenSink, EveryKindSavesTwiceTheSame) {
    copyFixture("ep_1_lvl_3");
    ASSERT_TRUE(open("ep_1_lvl_3"));
    const std::size_t before = engine::text::lines(file("ep_1_lvl_3")).size();
    placeEach();
    save();
    ASSERT_EQ(line("MODE"), "Saved: ep_1_lvl_3");
    const std::string f1 = file("ep_1_lvl_3");
    const auto lines1 = engine::text::lines(f1);
    EXPECT_GE(lines1.size(), before + 16);
    for (const auto& l : lines1)
        EXPECT_EQ(engine::text::split(l.text, "|").size(), 94u) << l.text;
    EXPECT_NE(f1.find("|static|"), std::string::npos);
    ASSERT_TRUE(open("ep_1_lvl_3"));
    save();
    EXPECT_EQ(file("ep_1_lvl_3"), f1);
}

// What the reader builds in the editor carries the handles the editor's
// listeners expect.
TEST_F(KitchenSink, ObjectsReadFromAFileCarryTheirHandles) {
    copyFixture("ep_1_lvl_3");
    ASSERT_TRUE(open("ep_1_lvl_3"));
    std::map<std::string, engine::Group*> byName;
    for (int n = 1; n <= 7; ++n)
        if (auto layer = game::leveldata::layerGroup(n))
            for (const auto& c : layer->children())
                if (auto* g = dynamic_cast<engine::Group*>(c.get()); g && g->findData<game::leveldata::LevelObject>())
                    byName.emplace(g->name, g);
    ASSERT_TRUE(byName.count("square"));
    EXPECT_TRUE(byName["square"]->data<game::editor::ShapeHandles>().tab_right);
    ASSERT_TRUE(byName.count("circle"));
    EXPECT_TRUE(byName["circle"]->data<game::editor::ShapeHandles>().handle_1);
    ASSERT_TRUE(byName.count("gearObj_wood_sml"));
    EXPECT_TRUE(byName["gearObj_wood_sml"]->data<game::editor::PickFields>().my_CircleC);
    ASSERT_TRUE(byName.count("ChainNORivit"));
    const auto& link = byName["ChainNORivit"]->data<game::leveldata::LevelObject>();
    ASSERT_TRUE(link.play.pointA);
    EXPECT_TRUE(link.play.pointA->hasEventListener("touch"));
    EXPECT_TRUE(link.play.pointA->hasEventListener("tap"));
    ASSERT_TRUE(byName.count("line"));
    EXPECT_TRUE(byName["line"]->data<game::leveldata::LevelObject>().play.pointB->hasEventListener("touch"));
    ASSERT_TRUE(byName.count("mover"));
    const auto& mover = byName["mover"]->data<game::leveldata::LevelObject>();
    ASSERT_GE(mover.play.points.size(), 2u);
    EXPECT_TRUE(mover.play.points[0].obj);
    EXPECT_TRUE(mover.myRec);
}

} // namespace
} // namespace edtest
