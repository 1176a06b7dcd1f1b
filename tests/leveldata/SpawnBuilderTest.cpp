// Spawns in both modes: the shape fit, the push defaults, layers and replay
// registration, the bobble head, the flyer and what the editor group carries.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "leveldata/LevelObject.h"
#include "leveldata/SpawnBuilder.h"
#include "LevelTestSupport.h"

namespace {

using game::leveldata::LevelObject;
using leveltest::line;
using leveltest::lines;
using leveltest::RecordingLevel;
namespace physics = engine::physics;

// The defaults name no AI, push, material or image size, so a test that finds such values on the
// loaded object sees what the builder filled in. Extras are appended behind the defaults.
std::string spawn(const std::string& name, const std::string& image, leveltest::Fields extra = {},
                  const std::string& sheet = "is_lm_creatures") {
    leveltest::FieldList f{{"name", name},  {"objType", "spawn"}, {"image", image}, {"sheet", sheet},
                           {"x", "200"},    {"y", "100"},         {"rotation", "0"}, {"layer", "6"},
                           {"uuid", "A0000001-0000-4000-8000"}};
    for (const auto& [k, v] : extra) f.emplace_back(k, v);
    return leveltest::lineOf(f);
}

// Besides the level and its report, the fixture records every registration, so tests can tell
// objects registered once, twice or not at all.
class Spawns : public ::testing::Test {
protected:
    void SetUp() override {
        leveltest::watchRegistrations(registered);
    }
    // The static pointer must not stay aimed at this fixture's vector once the fixture is gone.
    void TearDown() override { RecordingLevel::registered = nullptr; }

    // Loads the lines and lets the deferred steps run.
    void load(const std::vector<std::string>& each, bool isEditor = false) {
        report = level.load(lines(each), isEditor);
        level.app.advanceFrames(1);
    }
    // The search starts at level_display rather than at one layer, so it also reaches an object
    // that has not landed yet. The result is null when the name is not there.
    engine::DisplayObject* find(const std::string& name) { return leveltest::named(*level.g().level_display, name); }
    // Objects are compared by identity, not by name, and each match adds one, so a double
    // registration shows as 2.
    int registrations(const engine::DisplayObject* object) {
        int n = 0;
        for (const auto& r : registered) n += r.get() == object;
        return n;
    }

    leveltest::LevelFixture level;
    std::vector<engine::ObjRef<>> registered;
    game::leveldata::LevelLoadReport report;
};

TEST(SpawnShape, FitsTheDrawnWidthOfEitherArt) {
    // blue_box_1 is drawn 42 points wide; its frame is 64 pixels wide in base
    // art (divisor 2) and 123 in high-resolution art.
    EXPECT_DOUBLE_EQ(game::leveldata::spawnShapeScale(42, 64, 2), 0.308125);
    // Both results fit the drawn width over the frame width and the divisor, less 0.02: 42 / 64 /
    // 2 - 0.02 = 0.308125, and 42 / 123 - 0.02 is about 0.3215.
    EXPECT_NEAR(game::leveldata::spawnShapeScale(42, 123, 1), 0.3215, 1e-4);
}

// A jumper without pushes gets 0 on each side, while a bomb gets 10 on the left and keeps "f" on
// the right. A number in the record replaces the default for its own side only.
TEST(SpawnDefaults, PushesOfJumpersAndBombs) {
    struct Case {
        const char* name;
        const char* image;
        const char* ai;
        const char* left;
        const char* right;
        double wantLeft, wantRight;
    } cases[] = {
        {"purp_jumper", "purp_jumper.png", "jumper", "f", "f", 0, 0},
        {"purp_jumper", "purp_jumper.png", "f", "f", "7", 0, 7},  // the row's AI counts too
        {"grey_bomb", "grey_bomb_1.png", "f", "f", "f", 10, -1},
        {"grey_bomb", "grey_bomb_1.png", "f", "25", "f", 25, -1},
    };
    // One table serves both modes, because these defaults must not depend on whether the level is
    // played or edited.
    for (bool isEditor : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " left " + c.left + (isEditor ? " editor" : " play"));
            leveltest::LevelFixture fresh;
            fresh.load(lines({spawn(c.name, c.image, {{"AI", c.ai}, {"cam_left", c.left}, {"cam_right", c.right}})}),
                       isEditor);
            fresh.app.advanceFrames(1);
            auto* object = leveltest::named(*fresh.g().ground_dis, c.name);
            ASSERT_NE(object, nullptr);
            const LevelObject& fields = object->data<LevelObject>();
            EXPECT_EQ(fields.cam_left.asNumber(), c.wantLeft);
            // An expected right push of -1 means that the field must still read "f".
            if (c.wantRight >= 0) EXPECT_EQ(fields.cam_right.asNumber(), c.wantRight);
            else EXPECT_TRUE(fields.cam_right.isF());
        }
    }
}

// The records ask for layers 7, 5 and 7, yet all three must stand in ground_dis, where the bodies
// are.
TEST_F(Spawns, PickUpsAndThePortalStandInThePhysicsLayer) {
    load({spawn("spiritCatcher", "attractor_twist.png", {{"layer", "7"}}, "is_lm_spirits"),
          spawn("wisp_blue", "wisp_blue.png", {{"layer", "5"}}), spawn("gem_red", "gem_red.png", {{"layer", "7"}}, "is_lm_level_ui")});
    EXPECT_TRUE(report.problems.empty());
    for (const char* name : {"spiritCatcher", "wisp_blue", "gem_red"}) {
        SCOPED_TRACE(name);
        auto* object = find(name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->parent(), level.g().ground_dis.get());
        EXPECT_TRUE(physics::bodyOf(*object).isValid());
    }
    EXPECT_EQ(registrations(find("spiritCatcher")), 0);
    EXPECT_EQ(registrations(find("wisp_blue")), 1);
    EXPECT_EQ(registrations(find("gem_red")), 2);  // by the builder and again by the reader
    EXPECT_TRUE(find("gem_red")->data<LevelObject>().play.isGem);
    EXPECT_TRUE(physics::bodyOf(*find("gem_red")).isSensor());
    // The catcher needs a dynamic body, while the wisp stays where it was placed.
    EXPECT_EQ(physics::bodyOf(*find("spiritCatcher")).bodyType(), physics::BodyType::Dynamic);
    EXPECT_EQ(physics::bodyOf(*find("wisp_blue")).bodyType(), physics::BodyType::Static);
    // A spirit takes a wisp only when the wisp's Cmode says "wisp".
    EXPECT_EQ(find("wisp_blue")->data<LevelObject>().Cmode, game::leveldata::LevelValue::text("wisp"));
}

TEST_F(Spawns, TheBobbleHeadCreatureHasTwoBodies) {
    // This bypasses the fixture's load, which would advance a frame and hide the difference
    // between the head, placed at once, and the body, which lands later.
    report = level.load(lines({spawn("bobble_body", "bobble_body.png")}));  // the head stands in its layer at once
    auto* body = find("bobble_body");
    auto* head = find("bobble");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    const LevelObject& fields = body->data<LevelObject>();
    // The body keeps a reference to the very head found in the layer, which is how the two parts
    // belong together.
    EXPECT_EQ(fields.play.myHead.get(), head);
    EXPECT_TRUE(fields.play.noGhost);
    EXPECT_TRUE(physics::bodyOf(*body).isValid());
    EXPECT_TRUE(physics::bodyOf(*head).isValid());
    // The head sits above the body's y of 100: 100 - 17.33 + 3 is about 85.67.
    EXPECT_NEAR(head->y, 100 - 26 / 1.5 + 3, 1e-9);
    EXPECT_EQ(registrations(head), 1);
    level.app.advanceFrames(1);
    EXPECT_EQ(body->parent(), level.g().ground_dis.get());
}

TEST_F(Spawns, TheFlyerPlacesItselfWithWingsAndAFloatingBody) {
    load({spawn("flyer_yellow_1", "flyer_yellow_1.png")});
    EXPECT_TRUE(report.problems.empty());
    auto* flyer = find("flyer_yellow_1");
    ASSERT_NE(flyer, nullptr);
    EXPECT_STREQ(flyer->kind(), "group");
    EXPECT_EQ(flyer->parent(), level.g().ground_dis.get());
    const LevelObject& fields = flyer->data<LevelObject>();
    EXPECT_TRUE(fields.play.wing_left && fields.play.wing_right);
    // The flyer is a group built from several parts, so the record's uuid must be seen to reach
    // the group itself.
    EXPECT_EQ(fields.uuid, game::leveldata::LevelValue::text("A0000001-0000-4000-8000"));
    physics::Body b = physics::bodyOf(*flyer);
    EXPECT_TRUE(b.isSensor());
    // With no pull from gravity the body floats, and as a sensor it reports contacts without
    // pushing what it meets.
    EXPECT_EQ(b.gravityScale(), 0);
    EXPECT_EQ(registrations(flyer), 0);  // the wiring registers it
}

// The image is one that another test loads without trouble, so the single problem comes from the
// name, which has no row of defaults.
TEST(SpawnDefaults, RefusedWithoutARowInBothModes) {
    for (bool isEditor : {false, true}) {
        leveltest::LevelFixture fresh;
        auto r = fresh.load(lines({spawn("no_such_creature", "red_box_1.png")}), isEditor);
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].line, 1);
    }
}

TEST_F(Spawns, TheEditorGroupCarriesWhatTheWriterSaves) {
    load({spawn("red_box_1", "red_box_1.png")}, true);
    auto* group = find("red_box_1");
    ASSERT_NE(group, nullptr);
    const LevelObject& fields = group->data<LevelObject>();
    // In the editor the group has no body, so nothing falls or collides while a level is being
    // edited.
    EXPECT_FALSE(physics::bodyOf(*group).isValid());
    EXPECT_EQ(fields.ForceReStore, game::leveldata::LevelValue::text("true"));
    // The record names no density, friction or image width. These numbers come from the builder
    // and must be on the group so that a save writes them out.
    EXPECT_EQ(fields.density.asNumber(), 1);
    EXPECT_EQ(fields.friction.asNumber(), 0.1);
    EXPECT_EQ(fields.imageW.asNumber(), 42);
    EXPECT_TRUE(fields.isSaved.isSet());
}

} // namespace
