// Dynamic objects and collision shapes: the stone cycle, bouncer pushes,
// line geometry, box defaults, and what their bodies do in the world.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/physics/Joint.h"
#include "leveldata/LevelObject.h"
#include "leveldata/bezier.h"
#include "shell/LG.h"
#include "LevelTestSupport.h"

namespace {

using game::leveldata::LevelObject;
using leveltest::line;
using leveltest::lines;
namespace physics = engine::physics;

// Builds one prop record as level text. Extras are appended behind the defaults rather than
// replacing them, so a test that passes x, sheet or physicType again depends on lineOf letting the
// later pair of a name count.
std::string prop(const std::string& name, const std::string& image, leveltest::Fields extra = {},
                 const std::string& type = "dynamic") {
    leveltest::FieldList f{{"name", name},        {"objType", type},     {"image", image},
                           {"sheet", "is_lm_ep1_gameplay"}, {"physicsSheet", "col_ep1_objcts"},
                           {"physicType", "dynamic"}, {"imageW", "56"},  {"imageH", "56"},
                           {"myW", "56"},         {"x", "200"},          {"y", "100"},
                           {"rotation", "0"},     {"layer", "6"}};
    for (const auto& [k, v] : extra) f.emplace_back(k, v);
    return leveltest::lineOf(f);
}

// Unlike prop, this gives no position or size: the caller has to pass x and y, and the fields its
// shape is measured by, such as myW and myH for a square or temp2 for a circle.
std::string collision(const std::string& name, leveltest::Fields extra) {
    leveltest::FieldList f{{"name", name}, {"objType", "collision"}, {"rotation", "0"}, {"layer", "6"},
                           {"physicType", "static"}};
    for (const auto& [k, v] : extra) f.emplace_back(k, v);
    return leveltest::lineOf(f);
}

// Shared ground for the tests that load one level: load fills report and lets a frame pass, and
// dropBox then adds falling bodies to the same physics layer. Tests that compare several levels
// make their own LevelFixture instead.
class Props : public ::testing::Test {
protected:
    // The report is complete when level.load returns, but props that are held back reach
    // ground_dis a frame later. Without the extra frame a test walking that layer's children would
    // miss them.
    void load(const std::vector<std::string>& each, bool isEditor = false) {
        report = level.load(lines(each), isEditor);
        level.app.advanceFrames(1);
    }
    // newRect takes the top left corner, so 10 is taken off both coordinates to centre the 20 x 20
    // box on x, y. At rest its y is therefore 10 above the surface that carries it.
    engine::ObjRef<engine::Rect> dropBox(double x, double y) {
        auto box = engine::display::newRect(x - 10, y - 10, 20, 20, level.g().ground_dis);
        box->name = "box";
        EXPECT_TRUE(physics::addBody(*box, physics::BodyType::Dynamic, {physics::FixtureDef{}}).isValid());
        return box;
    }
    leveltest::LevelFixture level;
    game::leveldata::LevelLoadReport report;
};

// The variant is picked by a counter that moves on with every prop, not just with stones. Five
// props run through 1, 2, 3, 1, 2; the crate is third, so the four stones show 1, 2, 1, 2.
TEST_F(Props, StonesCycleThroughTheirVariantsWithEveryProp) {
    load({prop("stone_001", "stone_001.png"), prop("stone_001", "stone_001.png"),
          prop("wood_crate_001", "wood_crate_001.png"), prop("stone_001", "stone_001.png"),
          prop("stone_001", "stone_001.png")});
    EXPECT_TRUE(report.problems.empty());
    auto sheet = game::require<game::LG>()->getImageSheet("is_lm_ep1_gameplay");
    // Objects keep the record's name whatever variant they show, so all four stones are found
    // under stone_001 and only the sheet frame tells them apart. The cast requires that a child of
    // this name is an Image.
    std::vector<int> frames;
    for (const auto& child : level.g().ground_dis->children())
        if (child->name == "stone_001") frames.push_back(static_cast<engine::Image&>(*child).sheetFrame());
    const std::vector<int> want{sheet->frame("stone_001"), sheet->frame("stone_002"), sheet->frame("stone_001"),
                                sheet->frame("stone_002")};
    EXPECT_EQ(frames, want);  // the crate took stone_003's turn
}

// A prop's points come from its record's text: a number is its value, "f"
// or any other text none. A value read as no number would drop the points
// the level's star lines are made of.
TEST_F(Props, APropsPointsAreTheNumberItsRecordHolds) {
    // The expected value is optional so that "no number" stays distinct from a real 0.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"350", 350}, {"1250.5", 1250.5}, {"f", std::nullopt}, {"lots", std::nullopt}};
    std::vector<std::string> each;
    for (const auto& c : cases) each.push_back(prop("wood_crate_001", "wood_crate_001.png", {{"myValue", c.text}}));
    load(each);
    // Values are collected in child order and compared by index, which also requires the layer to
    // keep the records in file order.
    std::vector<std::optional<double>> values;
    for (const auto& child : level.g().ground_dis->children())
        if (child->name == "wood_crate_001") values.push_back(child->data<LevelObject>().myValue.asNumber());
    // This has to stop the test on a mismatch, because the loop below uses the index of values to
    // read cases.
    ASSERT_EQ(values.size(), std::size(cases));
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], cases[i].value) << cases[i].text;
}

// The default pushes apply only when both sides are "f": 500 and 500 in play, 250 and 500 in the
// editor. Once one side holds a number the other stays "f", as with "30" and "f", which must give
// 30 and no right push.
TEST(Bouncers, PushesInBothModes) {
    struct Case {
        const char* left;
        const char* right;
        bool isEditor;
        // A value of -1 means the field must still read "f". This works because no push in the
        // table is negative.
        double wantLeft, wantRight;
    } cases[] = {{"f", "f", false, 500, 500}, {"f", "f", true, 250, 500}, {"30", "f", false, 30, -1},
                 {"f", "40", true, -1, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + "/" + c.right + (c.isEditor ? " editor" : " play"));
        // A new level for each case keeps the lookup by name below from finding the bouncer of an
        // earlier one.
        leveltest::LevelFixture fresh;
        fresh.load(lines({prop("bam_bouncer", "bam_bounce_1.png",
                               {{"cam_left", c.left}, {"cam_right", c.right}, {"imageW", "76"}, {"imageH", "40"}})}),
                   c.isEditor);
        fresh.app.advanceFrames(1);
        auto* object = leveltest::named(*fresh.g().ground_dis, "bam_bouncer");
        ASSERT_NE(object, nullptr);
        const LevelObject& fields = object->data<LevelObject>();
        if (c.wantLeft >= 0) EXPECT_EQ(fields.cam_left.asNumber(), c.wantLeft);
        else EXPECT_TRUE(fields.cam_left.isF());
        if (c.wantRight >= 0) EXPECT_EQ(fields.cam_right.asNumber(), c.wantRight);
        else EXPECT_TRUE(fields.cam_right.isF());
        // The flag belongs to play alone; an object loaded for editing gets its push values but is
        // not marked as a bouncer.
        EXPECT_EQ(fields.play.isBouncer, !c.isEditor);
    }
}

TEST(MirroredProps, RestWhatFallsWhereTheirPictureIs) {
    // A right-angled glass triangle: boxes dropped over its two halves come
    // to rest at different heights, and a mirrored one swaps them.
    std::vector<double> rest[2];
    // Results of the unmirrored triangle go to rest[0], those of the mirrored one to rest[1].
    // Within each, index 0 is the drop at 215 and index 1 the drop at 265.
    for (const char* xScale : {"1", "-1"}) {
        leveltest::LevelFixture level;
        physics::setGravity(0, 10);
        auto r = level.load(lines({prop("glass_triangle_90", "glass_triangle_90.png",
                                        {{"xScale", xScale}, {"physicType", "static"}, {"x", "240"}, {"y", "250"},
                                         {"imageW", "96"}, {"imageH", "96"}})}));
        ASSERT_TRUE(r.problems.empty());
        level.app.advanceFrames(1);
        auto& out = rest[std::string(xScale) == "1" ? 0 : 1];
        // Both drops lie 25 from the triangle's centre at 240, so mirroring maps one onto the
        // other: 2 * 240 - 215 = 265. The crosswise comparison at the end needs this symmetry.
        for (double x : {215.0, 265.0}) {
            auto box = engine::display::newRect(x - 5, 140, 10, 10, level.g().ground_dis);
            physics::FixtureDef f;
            // High friction holds the box on the sloping side. If it slid, its height after 60
            // frames would say little about the surface below the drop point.
            f.friction = 1;
            ASSERT_TRUE(physics::addBody(*box, physics::BodyType::Dynamic, {f}).isValid());
            level.app.advanceFrames(60);
            out.push_back(box->y);
            // The height is read first, then the box goes, so the next one falls on the triangle
            // alone.
            box->removeSelf();
        }
    }
    ASSERT_EQ(rest[0].size(), 2u);
    ASSERT_EQ(rest[1].size(), 2u);
    // The halves must differ clearly, or the swapped comparison below would also pass for a shape
    // that is level on top or was never mirrored.
    EXPECT_GT(std::fabs(rest[0][0] - rest[0][1]), 10) << rest[0][0] << " " << rest[0][1];  // the halves differ
    EXPECT_NEAR(rest[0][0], rest[1][1], 3);
    EXPECT_NEAR(rest[0][1], rest[1][0], 3);
}

// The expected angle is that of the direction from B to A. For A (100, 200) and B (300, 200) it is
// atan2(0, -200), which is 180; for A (200, 100) and B (200, 300) it is atan2(-200, 0), which is
// -90.
TEST(LineGeometry, TheBarLiesAlongAB) {
    struct Case {
        double ax, ay, bx, by;
        double wantRotation;
    } cases[] = {{100, 200, 300, 200, 180}, {200, 100, 200, 300, -90}, {0, 0, 30, 40, std::atan2(-40.0, -30.0) * 180 / 3.14159265358}};
    for (const Case& c : cases) {
        leveltest::LevelFixture level;
        // The record's own x and y are the midpoint of A and B. In the third case that is (15,
        // 20), with a bar of length 50.
        const double cx = (c.ax + c.bx) / 2, cy = (c.ay + c.by) / 2;
        auto text = [](double v) { return engine::numToText(v); };
        auto r = level.load(lines({collision("line", {{"x", text(cx)}, {"y", text(cy)}, {"g_ApointX", text(c.ax)},
                                                      {"g_ApointY", text(c.ay)}, {"g_BpointX", text(c.bx)},
                                                      {"g_BpointY", text(c.by)}})}));
        ASSERT_TRUE(r.problems.empty());
        // Children are counted from 1, so asking for numChildren() gives the topmost one. No frame
        // is advanced here: a collision shape stands in its layer as soon as load returns.
        auto* group = dynamic_cast<engine::Group*>(level.g().ground_dis->child(level.g().ground_dis->numChildren()));
        ASSERT_NE(group, nullptr);
        // The bar is the group's second child, and it is the bar that carries the body checked
        // below, so its place in the group matters.
        auto* bar = group->child(2);
        EXPECT_NEAR(bar->rotation, c.wantRotation, 1e-6);
        EXPECT_NEAR(bar->width(), std::hypot(c.bx - c.ax, c.by - c.ay), 1e-9);
        EXPECT_NEAR(bar->x, cx, 1e-9);
        // The offset of 1 is added to y whatever the angle is; the vertical bar of the second case
        // is also expected at cy + 1, not moved sideways.
        EXPECT_NEAR(bar->y, cy + 1, 1e-9);  // the bar's top edge on the centre line
        EXPECT_TRUE(physics::bodyOf(*bar).isValid());
    }
}

// Four shapes without extent: a square of width 0, a circle of radius 0, a circle whose radius is
// no number, and a line whose A and B coincide. Each must give exactly one problem, numbered by
// its line counted from 1.
TEST_F(Props, UnusableShapesAreRefused) {
    load({collision("square", {{"x", "10"}, {"y", "10"}, {"myW", "0"}, {"myH", "5"}}),
          collision("circle", {{"x", "10"}, {"y", "10"}, {"temp2", "0"}}),
          collision("circle", {{"x", "10"}, {"y", "10"}, {"temp2", "f"}}),
          collision("line", {{"x", "10"}, {"y", "10"}, {"g_ApointX", "5"}, {"g_ApointY", "5"}, {"g_BpointX", "5"},
                             {"g_BpointY", "5"}})});
    ASSERT_EQ(report.problems.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(report.problems[static_cast<std::size_t>(i)].line, i + 1);
}

// The movable box spans y 130 to 170, so a solid one would stop the first drop at 120. Passing
// through, it lands on the square, whose top is 260 - 10 = 250, and rests at 240.
TEST_F(Props, ABoxFallsThroughAMovableBoxAndRestsOnACircleAndACurve) {
    // The field temp2 depends on the kind of shape: it is the radius of the circle but the number
    // of segments of the curve. The curve names no inner points and so runs straight from A to B
    // at y 200.
    load({collision("dynamicSquare", {{"x", "100"}, {"y", "150"}, {"myW", "40"}, {"myH", "40"},
                                      {"uuid", "A0000002-0000-4000-8000"}}),
          collision("square", {{"x", "100"}, {"y", "260"}, {"myW", "200"}, {"myH", "20"}}),
          collision("circle", {{"x", "250"}, {"y", "200"}, {"temp2", "20"}}),
          collision("curve 25seg", {{"x", "400"}, {"y", "200"}, {"temp2", "25"}, {"g_ApointX", "340"},
                                    {"g_ApointY", "200"}, {"g_BpointX", "460"}, {"g_BpointY", "200"}})});
    EXPECT_TRUE(report.problems.empty());
    physics::setGravity(0, 10);
    // The drops are far enough apart in x not to touch. The second is centred exactly over the
    // circle, since off centre it would roll off instead of resting at 170.
    auto throughMovable = dropBox(100, 100), onCircle = dropBox(250, 150), onCurve = dropBox(400, 150);
    level.app.advanceFrames(60);
    EXPECT_NEAR(throughMovable->y, 250 - 10, 1.5);  // on the square below, not on the movable box
    EXPECT_NEAR(onCircle->y, 200 - 20 - 10, 1.5);
    EXPECT_NEAR(onCurve->y, 200 - 10, 1.5);
}

// The record names no density, friction or bounce, yet the loaded object must hold numbers for
// them, because the editor writes its fields back to the level.
TEST_F(Props, ASquareWithoutMaterialIsSavedWithTheDefaults) {
    load({collision("square", {{"x", "10"}, {"y", "10"}, {"myW", "20"}, {"myH", "20"}})}, true);
    auto* group = level.g().ground_dis->child(level.g().ground_dis->numChildren());
    const LevelObject& fields = group->data<LevelObject>();
    EXPECT_EQ(fields.density.asNumber(), 1);
    EXPECT_EQ(fields.friction.asNumber(), 1);
    EXPECT_EQ(fields.bounce.asNumber(), 0);
}

TEST(Curve, SegmentsAndControlPoints) {
    using game::leveldata::LevelValue;
    namespace bz = game::leveldata::bezier;
    EXPECT_EQ(bz::segmentsOf(LevelValue::text("50")), 50);
    // Each text fails in its own way: no number, too few, too many, not whole. All fall back to 25
    // segments.
    for (const char* bad : {"f", "1", "101", "2.5", "x"}) EXPECT_EQ(bz::segmentsOf(LevelValue::text(bad)), 25) << bad;
    // The inner control points are written as "x,y~x,y", here (30, -60) and (60, -60) between the
    // ends (0, 0) and (90, 0).
    auto record = game::leveldata::readLine(collision("curve 10seg", {{"g_ApointX", "0"}, {"g_ApointY", "0"},
                                                                        {"g_BpointX", "90"}, {"g_BpointY", "0"},
                                                                        {"isInterActive", "30,-60~60,-60"}}),
                                            1)
                      .record;
    ASSERT_TRUE(record);
    auto control = bz::controlPoints(*record);
    ASSERT_TRUE(control);
    // Two segments give three points, and the middle one is at t = 0.5. There the inner points
    // weigh 3/8 each and the ends 1/8, so x is 11.25 + 22.5 + 11.25 = 45 and y is 2 * 3/8 * -60 =
    // -45.
    const auto curve = bz::points(*control, 2);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_DOUBLE_EQ(curve[1].x, 45);
    EXPECT_DOUBLE_EQ(curve[1].y, -45);  // three quarters of the way up to the inner points
    (*record)[game::leveldata::Field::isInterActive] = LevelValue::text("30,-60");  // malformed: the straight line
    // A malformed field still yields control points, so the result can be dereferenced; they lie
    // on the line from A to B, which puts the middle at y 0.
    EXPECT_DOUBLE_EQ(bz::points(*bz::controlPoints(*record), 2)[1].y, 0);
}

TEST_F(Props, AMotorTurnsTheWindmillBlades) {
    load({prop("dy_windmill_blades", "wind_blades.png",
               {{"imageW", "128"}, {"imageH", "123.5"}, {"sheet", "is_lm_ep1_foliage"}})});
    EXPECT_TRUE(report.problems.empty());
    auto* blades = leveltest::named(*level.g().ground_dis, "dy_windmill_blades");
    ASSERT_NE(blades, nullptr);
    // The hub sits at the position prop gives the blades, 200, 100, so they turn about their own
    // centre. It is static, which leaves the blades as the part the motor can move.
    auto hub = engine::display::newCircle(200, 100, 2, level.g().ground_dis);
    ASSERT_TRUE(physics::addBody(*hub, physics::BodyType::Static).isValid());
    // Both bodies have to exist before the joint can tie them together.
    physics::Joint axis = physics::newJoint(physics::JointType::Pivot, *hub, *blades, 200, 100);
    axis.setMotorEnabled(true);
    axis.setMaxMotorTorque(50);
    axis.setMotorSpeed(90);
    level.app.advanceFrames(30);
    // The absolute value leaves the direction of the turn open; the test asks only that the motor
    // really moves the blades.
    EXPECT_GT(std::fabs(blades->rotation), 45);
}

} // namespace
