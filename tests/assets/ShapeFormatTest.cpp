/*
 * Checks the text form of collision shapes: writing and reading back, refusal with a line number,
 * and the soundness rules for polygons. parseShapes gives nothing on the first fault and puts the
 * reason in its second argument, while polygonDefect returns the reason itself, empty for a sound
 * polygon.
 */
#include <gtest/gtest.h>

#include "assets/ShapeFormat.h"

using namespace assets;

namespace {

// The default fields are valid, so a case that changes just the shape fails for the shape alone,
// and one that passes its own fields fails for those.
std::string fixtureLine(const std::string& shape, const std::string& fields = "id=- density=2 friction=0 bounce=0 sensor=0 cat=1 mask=1 group=0") {
    return "fixture " + fields + " " + shape + "\n";
}

} // namespace

TEST(AssetsShapeFormat, TextRoundTrips) {
    ShapeTableData t;
    ShapeFixtureData right;
    right.id = "RIGHT";
    right.sensor = true;
    right.categoryBits = 666;
    right.maskBits = 333;
    right.groupIndex = -3;
    right.density = 2.5;
    right.poly = {0, -14.64, 38.64, 9.76, 38.64, 48.8, 0, 58.56};
    ShapeFixtureData ball;
    ball.radius = 78;
    t.entries = {{"head", {right}}, {"ball", {ball}}};

    const auto back = parseShapes(formatShapes(t));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->entries.size(), 2u);
    const ShapeFixtureData& f = back->entries[0].fixtures[0];
    EXPECT_EQ(f.id, "RIGHT");
    EXPECT_TRUE(f.sensor);
    EXPECT_EQ(f.categoryBits, 666);
    EXPECT_EQ(f.maskBits, 333);
    EXPECT_EQ(f.groupIndex, -3);
    EXPECT_DOUBLE_EQ(f.density, 2.5);
    EXPECT_EQ(f.poly, right.poly);
    EXPECT_EQ(back->entries[1].fixtures[0].radius, 78);
    EXPECT_EQ(back->entries[1].fixtures[0].id, "");
    EXPECT_EQ(back->find("ball"), &back->entries[1]);
    EXPECT_EQ(back->find("Ball"), nullptr);
}

TEST(AssetsShapeFormat, MalformedTextIsRefusedWithItsLine) {
    const std::string tri = "poly 0 0 10 0 10 10";
    const struct {
        const char* why;
        std::string text;
        int line;
    } cases[] = {
        {"fixture before any entry", fixtureLine(tri), 1},
        {"entry without fixtures", "entry a\nentry b\n" + fixtureLine(tri), 2},
        {"last entry without fixtures", "entry a\n" + fixtureLine(tri) + "entry b\n", 4},
        {"repeated entry", "entry a\n" + fixtureLine(tri) + "entry a\n" + fixtureLine(tri), 3},
        {"path as a name", "entry ../a\n" + fixtureLine(tri), 1},
        {"two vertices", "entry a\n" + fixtureLine("poly 0 0 10 0"), 2},
        {"nine vertices", "entry a\n" + fixtureLine("poly 0 0 1 0 2 0 3 0 4 0 5 0 6 0 7 0 8 0"), 2},
        {"odd coordinates", "entry a\n" + fixtureLine("poly 0 0 10 0 10"), 2},
        {"not a number", "entry a\n" + fixtureLine("poly 0 0 10 0 10 nan"), 2},
        {"zero radius", "entry a\n" + fixtureLine("circle 0"), 2},
        {"no shape", "entry a\n" + fixtureLine(""), 2},
        {"mask beyond 16 bits", "entry a\n" + fixtureLine(tri, "id=- density=2 friction=0 bounce=0 sensor=0 cat=1 mask=65536 group=0"), 2},
        {"sensor not 0 or 1", "entry a\n" + fixtureLine(tri, "id=- density=2 friction=0 bounce=0 sensor=yes cat=1 mask=1 group=0"), 2},
        {"fields out of order", "entry a\n" + fixtureLine(tri, "density=2 id=- friction=0 bounce=0 sensor=0 cat=1 mask=1 group=0"), 2},
        {"unknown line", "entry a\n" + fixtureLine(tri) + "shape x\n", 3},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parseShapes(c.text, &why)) << c.why;
        EXPECT_EQ(why.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << c.why << ": " << why;
    }
}

// With y pointing down, clockwise on screen means each turn has a positive cross product: (10,0)
// then (0,10) gives 100. The arrow turns the other way at (3,5), where (3,-5) then (-3,-5) gives
// -30, and a straight vertex gives 0. The polygon of nine vertices is convex and clockwise, so its
// count alone condemns it.
TEST(AssetsShapeFormat, PolygonDefects) {
    const struct {
        const char* what;
        std::vector<double> xy;
        bool sound;
    } cases[] = {
        {"clockwise square on screen", {0, 0, 10, 0, 10, 10, 0, 10}, true},
        {"anticlockwise square", {0, 0, 0, 10, 10, 10, 10, 0}, false},
        {"concave arrow", {0, 0, 10, 5, 0, 10, 3, 5}, false},
        {"collinear points", {0, 0, 5, 0, 10, 0}, false},
        {"a repeated vertex", {0, 0, 10, 0, 10, 0, 10, 10}, false},
        {"a straight vertex on an edge", {0, 0, 5, 0, 10, 0, 10, 10}, false},
        {"nine vertices", {0, -10, 6, -8, 10, -3, 10, 3, 6, 8, 0, 10, -6, 8, -10, 3, -10, -3}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(polygonDefect(c.xy).empty(), c.sound) << c.what;

    // A right triangle with legs of 1 and an area of 0.5. It passes with the default limits, fails
    // when vertices must be 1.5 apart, and fails at a minimum area of 0.5 because the area has to
    // exceed the limit.
    const std::vector<double> small = {0, 0, 1, 0, 1, 1};
    EXPECT_TRUE(polygonDefect(small).empty());
    EXPECT_FALSE(polygonDefect(small, 1.5).empty()) << "vertices closer than the weld distance";
    EXPECT_FALSE(polygonDefect(small, 0, 0.5).empty()) << "area 0.5 is not above 0.5";
}
