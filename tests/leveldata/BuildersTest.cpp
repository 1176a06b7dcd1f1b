/*
 * Loads one- and two-line level texts and checks the display objects built from them: tints,
 * sizes, visibility, physics bodies and editor adorners. The helpers write a record as a line of
 * named fields, `level.load` builds it into the layer groups reached through `level.g()`, and
 * `only` fetches the single result. Several tests load the same record for play and again with the
 * editor flag, because the editor puts the picture inside a group whose LevelObject refers to it.
 * A new load replaces what the previous one left in the layers, and the child counts rely on that.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Body.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelObject.h"
#include "leveldata/SceneryBuilders.h"
#include "LevelTestSupport.h"

namespace {

using game::leveldata::EditorHandle;
using game::leveldata::EditorObject;
using game::leveldata::LevelObject;
using leveltest::line;
using leveltest::lines;

std::string tree(leveltest::Fields extra = {}) {
    leveltest::FieldList f{{"name", "ep1_grass_h"}, {"objType", "static"}, {"image", "ep1_grass_h.png"},
                           {"sheet", "is_lm_ep1_foliage"}, {"imageW", "96"}, {"imageH", "14"}, {"x", "100"},
                           {"y", "50"}, {"rotation", "0"}, {"layer", "7"}};
    // Extras go behind the defaults, so a field given twice counts with its later value:
    // `tree({{"name", "moon"}})` holds both names and is read as moon.
    for (const auto& [name, value] : extra) f.emplace_back(name, value);
    return leveltest::lineOf(f);
}

std::string background(const leveltest::FieldList& colours) {
    leveltest::FieldList f{{"name", "base_rec"}, {"objType", "backgrounds"}, {"x", "240"}, {"y", "160"},
                           {"rotation", "0"}, {"layer", "1"}, {"myW", "480"}, {"myH", "320"}};
    // The colours are a separate argument so that a test can leave them out entirely, which is not
    // the same as giving them as "f".
    f.insert(f.end(), colours.begin(), colours.end());
    return leveltest::lineOf(f);
}

class Builders : public ::testing::Test {
protected:
    // The layer's last child; the one object in it but for what the layers come with.
    engine::DisplayObject& only(const engine::ObjRef<engine::Group>& layer, long others = 0) {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot
        // stand in a function that has a result. `others` is the number of children the layer
        // holds before the record is built.
        EXPECT_EQ(layer->numChildren(), others + 1);
        // Children are numbered from 1, so the count is also the index of the last one.
        return *layer->child(layer->numChildren());
    }
    // gtest makes a new fixture object for each test, so settings such as `dis_scale` carry over
    // between loads of one test but not into the next test.
    leveltest::LevelFixture level;
};

TEST_F(Builders, StaticTints) {
    // The three channels are texts, as they stand in a record, where "f" marks a field without a
    // value. `tint` is the fill expected in both modes.
    struct Case {
        const char* name;
        const char* r;
        const char* g;
        const char* b;
        engine::Color tint;
    };
    const engine::Color white{255, 255, 255, 255}, grass{49, 123, 0, 255};
    const Case cases[] = {
        {"ep1_grass_h", "f", "f", "f", grass},         // the row's colour
        {"ep1_grass_h", "255", "f", "0", grass},       // a partial record colour keeps it
        {"ep1_grass_h", "10", "20", "30", {10, 20, 30, 255}},
        {"ep1_grass_h", "300", "-5", "30", {255, 0, 30, 255}},  // clamped
        {"moon", "f", "f", "f", white},                // no row in the default list, no tint
        {"moon", "1", "2", "3", {1, 2, 3, 255}},
    };
    for (const Case& c : cases) {
        for (bool editor : {false, true}) {
            // The name alone picks the catalogue row here: image and sheet remain those of the
            // grass, even for moon.
            level.load(lines({tree({{"name", c.name}, {"r", c.r}, {"g", c.g}, {"b", c.b}})}), editor);
            engine::DisplayObject& object = only(level.g().fground_dis);
            // In play the picture itself is the layer's child. In the editor the child is a group,
            // and the picture hangs on its LevelObject.
            const engine::DisplayObject* picture = editor ? object.data<LevelObject>().myObject.get() : &object;
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->fillColor(), c.tint) << c.name << " " << c.r << c.g << c.b << (editor ? " editor" : "");
        }
    }
}

TEST_F(Builders, StaticsAreDrawnAtImageSizeTimesTheirScales) {
    // 96 x 2 gives the width of 192 and 14 x 0.5 the height of 7. The content size is positive
    // although xScale is negative, so mirroring has to be checked on the scale itself. An alpha of
    // "f" becomes 1.
    level.load(lines({tree({{"xScale", "-2"}, {"yScale", "0.5"}, {"alpha", "f"}})}));
    engine::DisplayObject& picture = only(level.g().fground_dis);
    EXPECT_DOUBLE_EQ(picture.contentWidth(), 192);
    EXPECT_DOUBLE_EQ(picture.contentHeight(), 7);
    EXPECT_LT(picture.xScale, 0);  // mirrored
    EXPECT_EQ(picture.alpha, 1);
    EXPECT_EQ(picture.x, 100);
    EXPECT_EQ(picture.data<LevelObject>().physicType.toText(), "static");
    // The editor's group carries the scales, around a picture of imageW x imageH.
    level.load(lines({tree({{"xScale", "-2"}, {"yScale", "0.5"}})}), true);
    engine::DisplayObject& group = only(level.g().fground_dis);
    EXPECT_EQ(group.xScale, -2);
    EXPECT_EQ(group.data<LevelObject>().myObject->width(), 96);
    const EditorObject& sel = group.data<EditorObject>();
    ASSERT_TRUE(sel.moveBox);
    // For a static, the box that moves it and the box around it are one object, so a change to
    // either shows in both.
    EXPECT_EQ(sel.moveBox.get(), sel.box.get());
    // The box is 5 units wider than the unscaled picture: 96 + 5 = 101. The scale of 2 is not in
    // this number because the group carries it.
    EXPECT_EQ(sel.moveBox->width(), 101);
    EXPECT_FALSE(sel.moveBox->isVisible);
    EXPECT_EQ(sel.moveBox->data<EditorHandle>().moveType, "box");
    EXPECT_EQ(sel.moveCircle->data<EditorHandle>().moveType, "circle");
    EXPECT_EQ(sel.pick, "locked");
    // The flag is kept as text, so it must be compared with "true" and not tested as a boolean.
    EXPECT_EQ(sel.isMovable, "true");
}

TEST_F(Builders, TheTutorialArrowPlaysHidden) {
    // `data` names the catalogue list to search. With "tutorial" the arrow's row is found and
    // gives an animated sprite; with "f" a static is looked up in the default list, which has no
    // such row.
    const auto arrow = [](const char* data) {
        return line({{"name", "arrow_1"}, {"objType", "static"}, {"image", "arrow_1.png"}, {"sheet", "is_lm_tutorial"},
                     {"data", data}, {"imageW", "45"}, {"imageH", "16"}, {"x", "10"}, {"y", "10"}, {"rotation", "0"},
                     {"layer", "7"}});
    };
    level.load(lines({arrow("tutorial")}));
    auto* sprite = dynamic_cast<engine::Sprite*>(&only(level.g().fground_dis));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sequence(), "play");
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_FALSE(sprite->isVisible);
    // Without its list the row is not found: a still image.
    level.load(lines({arrow("f")}));
    engine::DisplayObject& still = only(level.g().fground_dis);
    EXPECT_STREQ(still.kind(), "image");
    EXPECT_TRUE(still.isVisible);
}

// The first record names a picture its sheet does not have, the second a sheet name with a path in
// it. Both are reported with line numbers counted from 1, so a refused record does not stop the
// load from reading on.
TEST_F(Builders, AStaticWithoutItsArtIsRefused) {
    const auto report = level.load(lines({tree({{"image", "nothing.png"}}), tree({{"sheet", "../x"}})}));
    EXPECT_EQ(report.built, 0);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].line, 1);
    EXPECT_EQ(report.problems[1].line, 2);
    EXPECT_EQ(level.g().fground_dis->numChildren(), 0);
}

TEST_F(Builders, BackgroundFills) {
    struct Case {
        // The first pair must be `r`, since the editor check further down compares it with the
        // field the object keeps.
        leveltest::FieldList colours;
        bool gradient;
        engine::Color top, bottom;
    };
    const engine::Color black{0, 0, 0, 255}, white{255, 255, 255, 255};
    // One "f" among the top channels is enough to give up the gradient, even with the other five
    // set. The colours of those cases stay empty because they are not compared.
    const Case cases[] = {
        {{{"r", "20"}, {"g", "20"}, {"b", "60"}, {"rb", "90"}, {"gb", "60"}, {"bb", "120"}}, true,
         {20, 20, 60, 255}, {90, 60, 120, 255}},
        {{{"r", "f"}, {"g", "20"}, {"b", "60"}, {"rb", "90"}, {"gb", "60"}, {"bb", "120"}}, false, {}, {}},
        {{{"r", "20"}, {"g", "f"}, {"b", "60"}, {"rb", "90"}, {"gb", "60"}, {"bb", "120"}}, false, {}, {}},
        {{{"r", "f"}, {"g", "f"}, {"b", "f"}, {"rb", "f"}, {"gb", "f"}, {"bb", "f"}}, false, {}, {}},
    };
    for (const Case& c : cases) {
        // The fill is first worked out straight from the record and then checked on the built
        // rectangle, so a failure shows which of the two steps went wrong.
        const auto record = game::leveldata::readLevelText(background(c.colours)).records.at(0);
        const auto fill = game::leveldata::backgroundFill(record);
        EXPECT_EQ(fill.gradient, c.gradient);
        if (c.gradient) {
            EXPECT_EQ(fill.top, c.top);
            EXPECT_EQ(fill.bottom, c.bottom);
        }
        for (bool editor : {false, true}) {
            // The record asks for layer 1. The editor keeps it there, in color_dis, while play
            // moves scenery without a body to bground_dis.
            level.load(lines({background(c.colours)}), editor);
            // The editor's first layer also holds its backdrop.
            engine::DisplayObject& object = editor ? only(level.g().color_dis, 1) : only(level.g().bground_dis);
            const engine::DisplayObject* rect = editor ? object.data<LevelObject>().myRec.get() : &object;
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect->gradient().has_value(), c.gradient);
            if (!c.gradient) {
                EXPECT_EQ(rect->fillColor(), white);
            }
            if (editor) {
                EXPECT_EQ(object.data<LevelObject>().r.toText(), c.colours[0].second);  // kept as read
            }
        }
    }
    // A line that ends before the colour fields: black at the top to white at the bottom.
    const std::string shortLine = leveltest::cut(background({}), 7);
    const auto fill = game::leveldata::backgroundFill(game::leveldata::readLevelText(shortLine).records.at(0));
    EXPECT_TRUE(fill.gradient);
    EXPECT_EQ(fill.top, black);
    EXPECT_EQ(fill.bottom, white);
}

TEST_F(Builders, OverlaysTakeThePictureOfTheirArtScale) {
    EXPECT_EQ(game::leveldata::overlayFile("ep1_overlay_hills", "@15x"), "ep1_overlay_hills@15x.jpg");
    EXPECT_EQ(game::leveldata::overlayFile("ep1_overlay_hills", ""), "ep1_overlay_hills.jpg");
    const auto overlay = [](const char* image) {
        return line({{"name", "hills"}, {"objType", "overlays"}, {"image", image}, {"imageW", "480"},
                     {"imageH", "160"}, {"x", "240"}, {"y", "80"}, {"rotation", "0"}, {"alpha", "0.5"},
                     {"layer", "3"}, {"xScale", "1"}, {"yScale", "f"}});
    };
    for (bool highRes : {true, false}) {
        // The scale must be set before the load, which picks the picture file by it. The drawn
        // size is 480 x 160 with either file, as it comes from imageW and imageH; a yScale of "f"
        // counts as 1.
        level.g().dis_scale = highRes ? "@15x" : "";
        level.load(lines({overlay("ep1_overlay_hills")}));
        engine::DisplayObject& picture = only(level.g().bground_dis);
        EXPECT_DOUBLE_EQ(picture.contentWidth(), 480);
        EXPECT_DOUBLE_EQ(picture.contentHeight(), 160);
        EXPECT_EQ(picture.alpha, 0.5);
        EXPECT_EQ(picture.data<LevelObject>().image.toText(), "ep1_overlay_hills");
    }
    // The capture has to exist before the load whose messages it collects. `dis_scale` is still ""
    // from the last pass of the loop, which is why the logged file name has no suffix.
    engine::LogCapture log;
    const auto report = level.load(lines({overlay("no_such_picture"), overlay("../ep1_overlay_hills")}), true);
    EXPECT_EQ(report.built, 0);
    EXPECT_TRUE(log.contains("overlay picture no_such_picture.jpg not found"));
}

TEST_F(Builders, WidgetsTakeTheirRowsSize) {
    const auto widget = [](const char* name, const char* rotation = "0") {
        return line({{"name", name}, {"objType", "widget"}, {"x", "240"}, {"y", "300"}, {"rotation", rotation},
                     {"layer", "6"}, {"myW", "12"}, {"myH", "12"}});
    };
    // The record says 12 x 12, but the row of verticalKill says 8 x 4000, and the bar takes the
    // row's size. The second widget is refused without affecting the first.
    const auto report = level.load(lines({widget("verticalKill", "30"), widget("diagonalKill")}));
    EXPECT_EQ(report.built, 1);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].line, 2);
    level.app.advanceFrames(1);
    engine::DisplayObject& group = only(level.g().ground_dis);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(group.rotation, 0);
    auto* bar = static_cast<engine::Group&>(group).child(1);
    EXPECT_EQ(bar->name, "widgetKiller");
    EXPECT_EQ(bar->width(), 8);
    EXPECT_EQ(bar->height(), 4000);
    EXPECT_NEAR(bar->rotation, 30, 1e-4);  // the bar turns, with its body
    EXPECT_EQ(group.data<LevelObject>().physicType.toText(), "widget");
    EXPECT_EQ(group.data<LevelObject>().myW.toText(), "12");  // the record's, kept
    EXPECT_EQ(engine::physics::bodyOf(*bar).bodyType(), engine::physics::BodyType::Kinematic);
    EXPECT_FALSE(engine::physics::bodyOf(*bar).isSensor());
    EXPECT_TRUE(bar->hasEventListener("collision"));
    // In the editor: no body, a red kill bar, the group takes the row's size.
    level.load(lines({widget("verticalKill")}), true);
    level.app.advanceFrames(1);
    engine::DisplayObject& edited = only(level.g().ground_dis);
    auto* editorBar = static_cast<engine::Group&>(edited).child(1);
    // `bodyOf` can be asked about an object without a body: it returns a handle that reports
    // itself as not valid.
    EXPECT_FALSE(engine::physics::bodyOf(*editorBar).isValid());
    EXPECT_EQ(editorBar->fillColor(), (engine::Color{255, 0, 0, 255}));
    EXPECT_EQ(edited.data<LevelObject>().myW.toText(), "8");
    EXPECT_EQ(edited.alpha, 1);
}

TEST_F(Builders, TheEditorsCameraIsLabelledAndSelectable) {
    level.load(lines({leveltest::camera("cam_3", "7")}), true);
    auto& group = static_cast<engine::Group&>(only(level.g().fground_dis));
    EXPECT_FALSE(group.isVisible);
    ASSERT_NE(game::leveldata::CAM(), nullptr);
    EXPECT_EQ(game::leveldata::cameraOf(group), game::leveldata::CAM());
    EXPECT_STREQ(group.child(1)->kind(), "text");
    // Five guide frames, the content area last, with the box and ring around it.
    ASSERT_EQ(group.numChildren(), 1 + 5 + 2);
    EXPECT_EQ(group.child(6)->width(), 480);
    EXPECT_EQ(group.child(6)->strokeWidth, 2);
    const EditorObject& sel = group.data<EditorObject>();
    EXPECT_EQ(sel.moveBox->width(), 485);
    EXPECT_EQ(sel.moveBox->height(), 325);
    EXPECT_EQ(static_cast<engine::Circle*>(sel.moveCircle.get())->radius, 160);
    EXPECT_EQ(group.x, 240);
    EXPECT_EQ(game::leveldata::CAM()->layer.toText(), "7");
}

} // namespace
