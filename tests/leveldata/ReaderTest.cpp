/*
 * Checks how the text of a level becomes display objects, in play and in the editor. The tests
 * load lines and look at the report, at the layers in level.g(), at the current camera from CAM()
 * and at the list of registered objects. Some kinds of record are held back and reach ground_dis a
 * frame later, so a check before advanceFrames(1) sees another state than one after it. Two tests
 * put the fixture's own builder in place of a real one before loading, which shows what the reader
 * itself does to an object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/editLoadLevel.h"
#include "shell/ScreenServices.h"
#include "shell/cleangroup.h"
#include "support/FakeScreens.h"
#include "LevelTestSupport.h"

namespace {

using game::leveldata::Built;
using game::leveldata::BuildContext;
using game::leveldata::CAM;
using game::leveldata::LevelObject;
using game::leveldata::LevelRecord;
using game::leveldata::RawRecord;
using leveltest::line;
using leveltest::lines;
namespace d = engine::display;

// A widget is one of the kinds held back for a frame, which is what the tests use it for.
std::string widget(const std::string& name = "horizontalBlocker", const std::string& y = "300") {
    return line({{"name", name}, {"objType", "widget"}, {"x", "240"}, {"y", y}, {"rotation", "0"}, {"layer", "6"}});
}

// A static object lands in its layer during load. A uuid of "f" means it has none, and passing "f"
// as the layer makes a record that cannot be placed.
std::string finger(const std::string& uuid = "f", const std::string& layer = "6") {
    return line({{"name", "finger_slash"}, {"objType", "static"}, {"image", "finger.png"}, {"sheet", "is_lm_tutorial"},
                 {"data", "tutorial"}, {"imageW", "28.5"}, {"imageH", "79.5"}, {"x", "100"}, {"y", "100"},
                 {"rotation", "0"}, {"layer", layer}, {"uuid", uuid}});
}

// Names come out in child order, so comparing the list checks the stacking as well as which
// objects are there.
std::vector<std::string> childNames(const engine::ObjRef<engine::Group>& group) {
    std::vector<std::string> out;
    for (const auto& c : group->children()) out.push_back(c->name);
    return out;
}

using leveltest::RecordingLevel;

// Every test gets a fresh level and an empty registration list. The list holds object references,
// so entries can still be inspected after load has returned.
class Reader : public ::testing::Test {
protected:
    void SetUp() override {
        leveltest::watchRegistrations(registered);
    }
    // The pointer is static and would outlive the vector it refers to, which dies with the
    // fixture; a later registration would then write to freed memory.
    void TearDown() override { RecordingLevel::registered = nullptr; }

    // A stand-in builder for kinds still to come: a 20 x 20 group with a rect.
    static Built group(const LevelRecord& record, const BuildContext& context) {
        // The group is left without a position, so the x a test later reads must have been set by
        // the reader.
        auto g = d::newGroup(context.parent);
        auto box = d::newRect(-10, -10, 20, 20, g);
        engine::physics::addBody(*box, engine::physics::BodyType::Static);
        g->rotation = 5;  // what a builder may set; the myRot rule decides
        // Tests find these objects by name, and the real builder that would have named them is not
        // running.
        g->name = record.text(game::leveldata::Field::name);
        return {g};
    }

    leveltest::LevelFixture level;
    std::vector<engine::ObjRef<>> registered;
};

// The widget comes first in the file but ends above the finger, because it waits in an invisible
// holding group and joins the layer last. It already counts as built while it waits.
TEST_F(Reader, DeferredObjectsLandAFrameLaterAboveTheRest) {
    const auto report = level.load(lines({widget(), finger()}));
    EXPECT_EQ(report.built, 2);
    EXPECT_EQ(childNames(level.g().ground_dis), std::vector<std::string>{"finger_slash"});
    auto* held = level.app.findByName("horizontalBlocker");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->parent()->name, game::leveldata::editLoadLevel::kHoldingGroup);
    EXPECT_FALSE(held->parent()->isVisible);
    level.app.advanceFrames(1);
    EXPECT_EQ(childNames(level.g().ground_dis), (std::vector<std::string>{"finger_slash", "horizontalBlocker"}));
}

TEST_F(Reader, TheLaterOfTwoCamerasIsCam) {
    // The second camera also stands in another layer; position in the file decides, not the layer.
    level.load(lines({leveltest::camera("cam_1"), leveltest::camera("cam_2", "6")}));
    ASSERT_NE(CAM(), nullptr);
    EXPECT_EQ(CAM()->name, "cam_2");
    // Both cameras remain in the display tree, the replaced one too, and neither may be seen in
    // play.
    for (const char* name : {"cam_1", "cam_2"}) {
        auto* cam = level.app.findByName(name);
        ASSERT_NE(cam, nullptr) << name;
        EXPECT_FALSE(cam->isVisible) << name;
    }
    EXPECT_EQ(CAM()->s_timebonus.toText(), "45");
    EXPECT_EQ(game::leveldata::LevelCamera::count(CAM()->s_spawndeath), 1);
    EXPECT_EQ(CAM()->x, 240);
    EXPECT_EQ(CAM()->contentWidth, 569);  // the widest guide frame
}

// The first load sets a camera on purpose, so the null at the end proves that a new load clears
// the old one. Both later lines have too few fields to be built.
TEST_F(Reader, NoCameraRecordLeavesCamEmpty) {
    level.load(lines({leveltest::camera()}));
    ASSERT_NE(CAM(), nullptr);
    const auto report = level.load(lines({"a|b|c", widget().substr(0, 40)}));
    EXPECT_EQ(report.built, 0);
    EXPECT_EQ(CAM(), nullptr);
}

TEST_F(Reader, CamOutlivesTheCapturedLayer) {
    // A camera record of layer 6 folds into the background layer in play.
    level.load(lines({leveltest::camera("cam_1", "6")}));
    ASSERT_NE(CAM(), nullptr);
    EXPECT_EQ(CAM()->layer.toText(), "5");
    // The group must exist at this point, or finding it gone after the clean-up would prove
    // nothing.
    ASSERT_TRUE(CAM()->group);
    // Cleaning the layer removes the camera's display group. The camera's values live apart from
    // it, so counters can still be read while the group reference turns empty.
    game::cleanGroup(level.g().bground_dis);
    ASSERT_NE(CAM(), nullptr);
    EXPECT_FALSE(CAM()->group);
    EXPECT_EQ(game::leveldata::LevelCamera::count(CAM()->s_spawndeath), 1);
    EXPECT_EQ(game::leveldata::LevelCamera::count(CAM()->s_nextCam), 0);
}

TEST_F(Reader, CameraCountersMissingFromAShortLineAreZero) {
    const std::string full = leveltest::camera();
    std::string shortLine;
    int bars = 0;
    for (char c : full) {
        // Stopping before the 62nd bar keeps the first 62 fields, which leaves out the counters
        // that come later in the record.
        if (c == '|' && ++bars == 62) break;
        shortLine += c;
    }
    level.load(shortLine + "\n");
    ASSERT_NE(CAM(), nullptr);
    // The field stays marked as absent rather than being filled with 0; it is count that turns an
    // absent value into 0.
    EXPECT_TRUE(CAM()->s_spawndeath.isAbsent());
    EXPECT_EQ(game::leveldata::LevelCamera::count(CAM()->s_spawndeath), 0);
}

TEST_F(Reader, TheEditorGivesLayerSixRecordsAUuid) {
    level.load(lines({finger("f", "6"), finger("f", "5")}), true);
    // Children are counted from 1, so child(1) is the one finger loaded into that layer.
    const auto uuidIn = [](const engine::ObjRef<engine::Group>& layer) {
        return layer->child(1)->data<LevelObject>().uuid.toText();
    };
    const std::string fresh = uuidIn(level.g().ground_dis);
    // The id has groups of 8, 4, 4 and 4 characters joined by three dashes, 23 in all. Index 14 is
    // the start of the third group, which holds the version digit 4.
    EXPECT_EQ(fresh.size(), 23u);
    EXPECT_EQ(fresh[14], '4');
    EXPECT_EQ(uuidIn(level.g().bground_dis), "f");
}

// The same layer 6 record as in the editor test, but play makes no new id and leaves the "f" as it
// was read.
TEST_F(Reader, PlayKeepsAMissingUuid) {
    level.load(lines({finger("f", "6")}));
    EXPECT_EQ(level.g().ground_dis->child(1)->data<LevelObject>().uuid.toText(), "f");
}

TEST_F(Reader, TheEditorKeepsWhatItCannotBuildForTheWriter) {
    const std::string unknown = line({{"name", "x"}, {"objType", "teleporter"}, {"layer", "3"}, {"x", "1"}});
    const std::string badLayer = finger("f", "f");
    // The leading bar adds an empty first field and moves the others one place on, so the name is
    // found at index 1 further down.
    const std::string barred = "|" + finger();
    const auto report = level.load(lines({unknown, badLayer, barred, "a|b", finger()}), true);
    EXPECT_EQ(report.built, 1);
    std::vector<const RawRecord*> kept;
    // Only objects made for lines that could not be built carry a RawRecord, so this search finds
    // those and passes over the finger.
    for (auto* o : level.app.findAll([](const engine::DisplayObject& o) { return o.findData<RawRecord>(); })) {
        EXPECT_FALSE(o->isVisible);
        EXPECT_TRUE(o->data<LevelObject>().isSaved.isSet());
        kept.push_back(o->findData<RawRecord>());
    }
    ASSERT_EQ(kept.size(), 3u);  // the short line is only logged
    // The raw values must give back the exact source text, otherwise saving the level would alter
    // a line the editor never understood.
    EXPECT_EQ(game::leveldata::formatRaw(kept[0]->values), unknown);
    EXPECT_EQ(kept[0]->line, 1);
    EXPECT_EQ(game::leveldata::formatRaw(kept[1]->values), badLayer);
    EXPECT_EQ(kept[2]->line, 3);
    EXPECT_EQ(kept[2]->values[1], "finger_slash");
    // An unknown type does not cost a record its layer: with layer 3 the placeholder goes into
    // that layer's group.
    auto* first = level.app.findAll([](const engine::DisplayObject& o) { return o.findData<RawRecord>(); })[0];
    EXPECT_EQ(first->parent()->name, "moutains_dis");
}

// In play nothing is written back, so the same kinds of line leave no placeholder behind.
TEST_F(Reader, PlayKeepsNothingItCannotBuild) {
    const std::string unknown = line({{"name", "x"}, {"objType", "teleporter"}, {"layer", "3"}, {"x", "1"}});
    const auto report = level.load(lines({unknown, "|" + finger(), finger()}));
    EXPECT_EQ(report.built, 1);
    EXPECT_TRUE(level.app.findAll([](const engine::DisplayObject& o) { return o.findData<RawRecord>(); }).empty());
}

TEST_F(Reader, AMissingFileIsReported) {
    // The capture has to exist before the load whose message it is meant to catch.
    engine::LogCapture log;
    const auto report = level.loadFile("ep_3_lvl_27");
    EXPECT_FALSE(report.found);
    EXPECT_TRUE(report.hasErrors());
    EXPECT_TRUE(log.contains("File doesn't exist"));
    // Writing the file and loading the same name again shows that a failed load leaves nothing
    // behind that blocks the next.
    level.writeLevel("ep_3_lvl_27", lines({leveltest::camera()}));
    const auto found = level.loadFile("ep_3_lvl_27");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.built, 1);
    EXPECT_FALSE(found.hasErrors());
}

TEST_F(Reader, TheRemovedLoaderBuildsNothing) {
    // After RESET the reader ignores even a valid file; the camera record in it would otherwise
    // set CAM.
    level.reader()->RESET();
    level.writeLevel("ep_3_lvl_27", lines({leveltest::camera()}));
    const auto report = level.loadFile("ep_3_lvl_27");
    EXPECT_EQ(report.built, 0);
    EXPECT_EQ(CAM(), nullptr);
}

// The angle has three sources in order: a number in myRot wins (12 over 30), "f" falls back to
// rotation (30), and a line with no myRot field leaves the 5 set by the builder.
TEST_F(Reader, DynamicObjectsTakeMyRotAndAreRegisteredBeforeTheyLand) {
    level.reader()->builders().dynamicObject = group;
    const auto dyn = [](const char* name, const std::string& rotation, const std::string& myRot) {
        return line({{"name", name}, {"objType", "dynamic"}, {"x", "50"}, {"y", "60"}, {"rotation", rotation},
                     {"layer", "6"}, {"myRot", myRot}, {"uuid", "f"}, {"myEvent", "TrackVel"}});
    };
    const std::string shortLine = leveltest::cut(dyn("short", "30", "f"), 1);  // no myRot at all
    level.load(lines({dyn("byMyRot", "30", "12"), dyn("byRotation", "30", "f"), shortLine}));
    ASSERT_EQ(registered.size(), 3u);
    EXPECT_EQ(registered[0]->rotation, 12);
    EXPECT_EQ(registered[1]->rotation, 30);
    EXPECT_EQ(registered[2]->rotation, 5);  // the builder's
    EXPECT_EQ(registered[0]->x, 50);
    EXPECT_EQ(registered[0]->data<LevelObject>().myEvent.toText(), "TrackVel");
    // Registration happens during load, while the object is still outside its final layer; the
    // frame after that moves it in.
    EXPECT_NE(registered[0]->parent(), level.g().ground_dis.get());
    level.app.advanceFrames(1);
    EXPECT_EQ(registered[0]->parent(), level.g().ground_dis.get());
}

TEST_F(Reader, SpawnsGoOnTopAndCatchersAreNeitherTrackedNorRegistered) {
    level.reader()->builders().spawn = group;
    const auto spawn = [](const char* name, const char* layer) {
        return line({{"name", name}, {"objType", "spawn"}, {"x", "50"}, {"y", "60"}, {"rotation", "0"},
                     {"layer", layer}});
    };
    // The layers 5, 7 and 6 make no difference to where these spawns end up. All land in
    // ground_dis above the finger, though it is last in the file, and keep their order among
    // themselves.
    level.load(lines({spawn("spiritCatcher", "5"), spawn("wisp_blue", "7"), spawn("red_box_1", "6"), finger()}));
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0]->name, "wisp_blue");
    level.app.advanceFrames(1);
    EXPECT_EQ(childNames(level.g().ground_dis),
              (std::vector<std::string>{"finger_slash", "spiritCatcher", "wisp_blue", "red_box_1"}));
    EXPECT_TRUE(level.app.findByName("spiritCatcher")->data<LevelObject>().dontTrack);
    EXPECT_FALSE(level.app.findByName("red_box_1")->data<LevelObject>().dontTrack);
}

// The main demand is that damaged text never stops a load, in either mode. The three frames let
// held-back steps run as well, so trouble there would also show.
TEST_F(Reader, DamagedFixturesLoadInBothModes) {
    for (const std::string& name : leveltest::fixtureNames()) {
        level.writeLevel(name, leveltest::fixtureText(name));
        for (bool editor : {false, true}) {
            const auto report = level.loadFile(name, editor);
            EXPECT_TRUE(report.found) << name;
            level.app.advanceFrames(3);
            if (name == "ep_3_lvl_28") {
                // The reader names every line it refuses.
                std::set<int> refused;
                // A set is used because one line may raise several problems. Warnings are left
                // out, as a line with only a warning is not refused.
                for (const auto& p : report.problems)
                    if (!p.warning) refused.insert(p.line);
                for (int bad : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20, 28})
                    EXPECT_TRUE(refused.count(bad)) << "line " << bad << (editor ? " editor" : " play");
                EXPECT_FALSE(refused.count(1));
                EXPECT_FALSE(refused.count(2));
            }
        }
    }
}

} // namespace
