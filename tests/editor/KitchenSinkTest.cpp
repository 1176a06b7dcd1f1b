// Every kind in one level: the fixture that holds one of each, read in the
// editor, carries the handles the editor's listeners expect.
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

class KitchenSink : public EditorLevel {};

// What the reader builds in the editor carries the handles the editor's
// listeners expect.
TEST_F(KitchenSink, ObjectsReadFromAFileCarryTheirHandles) {
    copyFixture("ep_1_lvl_3");
    ASSERT_TRUE(open("ep_1_lvl_3"));
    std::map<std::string, engine::Group*> byName;
    for (int n = 1; n <= 7; ++n)
        if (auto layer = game::leveldata::layerGroup(n))
            for (const auto& c : layer->children())
                if (auto* g = dynamic_cast<engine::Group*>(c.get());
                    g && g->findData<game::leveldata::LevelObject>() &&
                    g->findData<game::leveldata::LevelObject>()->isSaved.isSet())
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
