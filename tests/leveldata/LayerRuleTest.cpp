/*
 * Checks which layer an object ends up in, which layer groups exist in each mode, and how
 * behaviour fields are copied onto an object. `layerFor` maps a record's layer number to the one
 * used: the editor keeps the number, while play folds the layers together depending on the
 * object's body and name. The groups tested afterwards are the targets of that mapping, so the two
 * must agree.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/editLoadLevel.h"
#include "LevelTestSupport.h"

namespace {

using game::leveldata::layerFor;
namespace d = engine::display;

class LayerRule : public ::testing::Test {
protected:
    leveltest::LevelFixture level;
};

TEST_F(LayerRule, PlayFoldsBodylessSceneryIntoTheBackgroundLayer) {
    auto plain = d::newRect(0, 0, 10, 10);
    auto bodied = d::newRect(0, 0, 10, 10);
    ASSERT_TRUE(engine::physics::addBody(*bodied, engine::physics::BodyType::Static).isValid());
    // A group whose body sits on a child counts as having one (collision lines, curves).
    auto group = d::newGroup();
    auto bar = d::newRect(0, 0, 10, 10, group);
    ASSERT_TRUE(engine::physics::addBody(*bar, engine::physics::BodyType::Static).isValid());
    auto named = [](const char* name) {
        auto r = d::newRect(0, 0, 10, 10);
        r->name = name;
        return r;
    };
    struct Case {
        int layer;
        engine::DisplayObject* object;
        // The layer expected in play. The editor needs no column, as it must return the number
        // unchanged.
        int play;
    };
    // In play 0 and 8 become 6, while 1, 2, 4 and 5 become 5 with or without a body. Layer 6
    // depends on the object: it stays 6 with a body of its own or on a child, or with one of the
    // special names, and otherwise becomes 5, as tree_top does.
    const Case cases[] = {
        {0, plain.get(), 6},  {1, plain.get(), 5},  {2, bodied.get(), 5}, {4, plain.get(), 5},
        {5, bodied.get(), 5}, {6, plain.get(), 5},  {6, bodied.get(), 6}, {6, group.get(), 6},
        {7, plain.get(), 7},  {7, bodied.get(), 7}, {8, plain.get(), 6},
        {6, named("finger_slash").get(), 6}, {6, named("horizontalKill").get(), 6},
        {6, named("verticalBlocker").get(), 6}, {6, named("tree_top").get(), 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layerFor(c.layer, false, *c.object), c.play) << c.layer << " " << c.object->name;
        EXPECT_EQ(layerFor(c.layer, true, *c.object), c.layer) << c.layer << " " << c.object->name;
    }
}

TEST_F(LayerRule, LayersOfBothModes) {
    level.load("");
    EXPECT_EQ(game::leveldata::layerGroup(5)->name, "bground_dis");
    EXPECT_EQ(game::leveldata::layerGroup(6)->data<game::leveldata::LevelLayer>().orgDis, "thisISorg");
    EXPECT_EQ(level.g().ground_dis->alpha, 0);  // faded in by the level start
    // Play has no groups for these numbers, so a layer number from a record must go through
    // `layerFor` before it is used here.
    for (int play : {1, 2, 3, 4, 8}) EXPECT_FALSE(game::leveldata::layerGroup(play)) << play;
    level.load("", true);
    const auto& root = *level.g().level_display;
    const char* order[] = {"color_dis", "clouds_dis", "moutains_dis", "hills_dis", "bground_dis", "ground_dis",
                           "fground_dis", "editor_display", "GUI_dis"};
    std::vector<std::string> names;
    for (const auto& child : root.children()) names.push_back(child->name);
    // Each search starts where the last one ended. Other children may stand in between, but a name
    // that comes too early is no longer found.
    auto at = names.begin();
    for (const char* name : order) {
        at = std::find(at, names.end(), name);
        EXPECT_NE(at, names.end()) << name << " out of order";
    }
    for (int layer = 0; layer <= 8; ++layer) EXPECT_TRUE(game::leveldata::layerGroup(layer)) << layer;
    EXPECT_EQ(game::leveldata::layerGroup(8)->data<game::leveldata::LevelLayer>().layer, 8);
}

TEST_F(LayerRule, CopyBehaviourKeepsAnFTheObjectHolds) {
    auto object = d::newRect(0, 0, 1, 1);
    auto& fields = object->data<game::leveldata::LevelObject>();
    fields.myEvent = game::leveldata::LevelValue::text("f");
    fields.myMode = game::leveldata::LevelValue::text("sender");
    const auto text = game::leveldata::readLevelText(
        leveltest::line({{"myEvent", "TrackVel"}, {"myMode", "onDead"}, {"myReact", "noDamage"}}));
    game::leveldata::copyBehaviour(*object, text.records.at(0));
    // An "f" already on the object blocks the copy, so "TrackVel" is dropped. "sender" is
    // replaced, and myReact, not set before, takes the record's value.
    EXPECT_TRUE(fields.myEvent.isF());
    EXPECT_EQ(fields.myMode.toText(), "onDead");
    EXPECT_EQ(fields.myReact.toText(), "noDamage");
    EXPECT_TRUE(fields.ReverseDelay.isF());  // "f" from the record
}

} // namespace
