/*
 * Follows collision shapes from text to physics bodies. A ShapeTableModule holds the parsed text,
 * physicsData(scale) makes a separate ShapeTable from it, and get(name) builds that entry's
 * fixtures on request, leaving out and logging the ones that are unsound at that scale. The last
 * tests load modules from .shapes files through requireShapes and the module registry. A name the
 * table lacks gives null, while a known entry whose fixtures were all left out gives an empty
 * list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/ShapeTable.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "support/ResourceDirTest.h"

using namespace assets;
namespace ph = engine::physics;

namespace {

// A box, a bobble body's two labelled sensor halves, a circle, and an entry
// whose second polygon is not convex.
const char* const kTable =
    "entry box\n"
    "fixture id=- density=2 friction=0 bounce=0 sensor=0 cat=1 mask=1 group=0 poly -4.5 -12.5 4.5 -12.5 4.5 12.5 -4.5 12.5\n"
    "entry bobble_body\n"
    "fixture id=RIGHT density=2 friction=0 bounce=0 sensor=1 cat=1 mask=1 group=0 poly 0 -10 20 0 20 30 0 30\n"
    "fixture id=LEFT density=2 friction=0 bounce=0 sensor=1 cat=1 mask=1 group=1 poly -20 0 0 -10 0 30 -20 30\n"
    "entry ball\n"
    "fixture id=- density=2 friction=0 bounce=0 sensor=0 cat=666 mask=333 group=0 circle 78\n"
    "entry bent\n"
    "fixture id=- density=2 friction=0 bounce=0 sensor=0 cat=1 mask=1 group=0 poly 0 0 10 0 10 10\n"
    "fixture id=- density=2 friction=0 bounce=0 sensor=0 cat=1 mask=1 group=0 poly 0 0 10 5 0 10 3 5\n";

// Parses the text anew on every call, so tests share no module unless they keep the pointer.
std::shared_ptr<ShapeTableModule> table() { return ShapeTableModule::fromText("col_test", kTable); }

} // namespace

// Scale -1 turns the box by half a circle, which keeps its winding, so the polygon stays sound;
// the circle's radius becomes -78 and is dropped. Density, friction and bounce do not scale. The
// factors are powers of two in size, so the products are exact and can be compared with ==.
TEST(AssetsShapeTable, ScalesCoordinatesAndRadiiOnly) {
    engine::LogQuiet quiet;
    for (double s : {1.0, 0.5, 2.0, -1.0}) {
        ShapeTable t = table()->physicsData(s);
        const auto* box = t.get("box");
        ASSERT_TRUE(box) << s;
        ASSERT_EQ(box->size(), 1u);
        const std::vector<double> want = {-4.5 * s, -12.5 * s, 4.5 * s, -12.5 * s, 4.5 * s, 12.5 * s, -4.5 * s, 12.5 * s};
        EXPECT_EQ((*box)[0].shape, want) << s;
        EXPECT_EQ((*box)[0].density, 2);
        EXPECT_EQ((*box)[0].friction, 0);
        EXPECT_EQ((*box)[0].bounce, 0);
        const auto* ball = t.get("ball");
        ASSERT_TRUE(ball);
        if (s > 0) {
            ASSERT_EQ(ball->size(), 1u);
            EXPECT_EQ((*ball)[0].radius, 78 * s);
            EXPECT_EQ((*ball)[0].filter.categoryBits, 666);
            EXPECT_EQ((*ball)[0].filter.maskBits, 333);
        } else {
            EXPECT_TRUE(ball->empty()) << "a negative radius makes no circle";
        }
    }
    // Without an argument the scale is 1.
    EXPECT_EQ(table()->physicsData().scale(), 1);
}

// Writing through the pointer from get changes table a for good, but must reach neither its
// sibling b nor a table made later from the same module.
TEST(AssetsShapeTable, EachCallIsIndependentAndHandsOutItsOwnFixtures) {
    const auto module = table();
    ShapeTable a = module->physicsData(1), b = module->physicsData(1);
    (*a.get("box"))[0].density = 7;
    EXPECT_EQ((*a.get("box"))[0].density, 7) << "get gives the table's own fixtures";
    EXPECT_EQ((*b.get("box"))[0].density, 2);
    EXPECT_EQ((*module->physicsData().get("box"))[0].density, 2);
}

// Fixture numbers start at 1, so 0 and 3 are out of range for two halves. An unlabelled fixture,
// written id=-, answers with an empty string; nullopt means there is no such fixture or entry.
TEST(AssetsShapeTable, BobbleBodyHalvesAndTheirLabels) {
    ShapeTable t = table()->physicsData(0.5);
    const auto* body = t.get("bobble_body");
    ASSERT_TRUE(body);
    ASSERT_EQ(body->size(), 2u);
    EXPECT_TRUE((*body)[0].isSensor && (*body)[1].isSensor);
    EXPECT_EQ((*body)[0].filter.groupIndex, 0);
    EXPECT_EQ((*body)[1].filter.groupIndex, 1);
    EXPECT_EQ(t.getFixtureId("bobble_body", 1), "RIGHT");
    EXPECT_EQ(t.getFixtureId("bobble_body", 2), "LEFT");
    EXPECT_EQ(t.getFixtureId("box", 1), "");
    EXPECT_EQ(t.getFixtureId("bobble_body", 0), std::nullopt);
    EXPECT_EQ(t.getFixtureId("bobble_body", 3), std::nullopt);
    EXPECT_EQ(t.getFixtureId("nothing", 1), std::nullopt);
}

TEST(AssetsShapeTable, UnknownNameGivesNothingAndALogLine) {
    engine::LogCapture log;
    ShapeTable t = table()->physicsData();
    EXPECT_EQ(t.get("Box"), nullptr) << "lookup is case-sensitive";
    EXPECT_TRUE(log.contains("col_test has no entry Box"));
    EXPECT_FALSE(t.has("Box"));
    EXPECT_TRUE(t.has("box"));
}

// At scale 0 all points fall together and the radius is 0, so each entry is still found but its
// list is empty. Fixture numbers in the log start at 1 and count the entry's fixtures as written,
// including those left out.
TEST(AssetsShapeTable, DegenerateFixturesAreLeftOutWithALogLine) {
    engine::LogCapture log;
    engine::LogQuiet quiet;
    {
        ShapeTable t = table()->physicsData(0);
        for (const char* name : {"box", "bobble_body", "ball", "bent"}) {
            ASSERT_TRUE(t.get(name)) << name;
            EXPECT_TRUE(t.get(name)->empty()) << "scale 0 builds no fixture: " << name;
        }
        EXPECT_TRUE(log.contains("fixture 1 of box left out at scale 0"));
    }
    // Cleared so that the next messages can only come from the next table.
    log.clear();
    {
        ShapeTable t = table()->physicsData(1);
        ASSERT_EQ(t.get("bent")->size(), 1u) << "the concave polygon goes, the triangle stays";
        EXPECT_TRUE(log.contains("fixture 2 of bent left out at scale 1: it is not convex"));
    }
    log.clear();
    {
        // 9 x 25 pixels at 0.01 are 0.09 x 0.25 points: the corners would weld.
        ShapeTable t = table()->physicsData(0.01);
        // The box is 0.09 wide here and is dropped with one log line, the ball passes without one,
        // and the two entries nobody asks for add none. That makes the count of 1 below a proof
        // that entries are built on request.
        EXPECT_TRUE(t.get("box")->empty());
        EXPECT_EQ(t.get("ball")->size(), 1u) << "a 0.78-point circle is still sound";
        EXPECT_EQ(log.lines().size(), 1u) << "only asked-for entries are built and logged";
    }
}

// The list from get is handed to addBody as it is, without conversion. Physics has to be started
// before a body is added, and the body counts as a sensor since both halves are sensors.
TEST(AssetsShapeTable, FixturesGoStraightToThePhysicsLayer) {
    engine::TestApp app;
    ph::start();
    ShapeTable t = table()->physicsData(0.5);
    engine::Rect& r = *engine::display::newRect(100, 100, 20, 20);
    const ph::Body body = ph::addBody(r, ph::BodyType::Dynamic, *t.get("bobble_body"));
    EXPECT_TRUE(body.isValid());
    EXPECT_TRUE(body.isSensor());
}

namespace {

// Gives the file tests a suite name of their own; the base supplies the resource directory,
// write(), cfg_ and modules_.
class AssetsShapeFiles : public testsupport::ResourceDirTest {};

} // namespace

// The "@15x" belongs to the module name and the file name alike. Equal pointers show that the
// second request came from the registry, and a different one after unrequire shows a new load.
TEST_F(AssetsShapeFiles, LoadsOnceFromTheResourceDirectory) {
    engine::TestApp app(cfg_);
    write("col_test@15x.shapes", kTable);
    const auto a = requireShapes(modules_, "col_test@15x");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "col_test@15x");
    EXPECT_EQ(a->data().entries.size(), 4u);
    EXPECT_EQ(requireShapes(modules_, "col_test@15x"), a);
    modules_.unrequire("col_test@15x");
    EXPECT_NE(requireShapes(modules_, "col_test@15x"), a) << "unloading makes the next use read afresh";
}

// col_bad holds an entry without fixtures, so the parser refuses it and its reason, beginning with
// "line", ends the log message. None of the failures may leave a module registered.
TEST_F(AssetsShapeFiles, BadNamesAndFilesLoadNothing) {
    engine::TestApp app(cfg_);
    engine::LogCapture log;
    write("col_bad.shapes", "entry a\n");
    const struct {
        const char* name;
        const char* logged;
    } cases[] = {
        {"../col_test", "Shape table name refused: ../col_test"},
        {"col_missing", "Shape table col_missing not found"},
        {"col_bad", "Shape table col_bad refused: line"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(requireShapes(modules_, c.name)) << c.name;
        EXPECT_FALSE(modules_.isLoaded(c.name)) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
}
