// Checks the generated shape tables in the build's resource directory: every
// polygon sound for Box2D at every scale the level uses, within its frame, and
// the facts the level relies on.
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <cmath>

#include "assets/CollisionFilter.h"
#include "assets/SheetDescriptor.h"
#include "assets/ShapeTable.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "engine/harness/TestApp.h"
#include "engine/physics/Body.h"
#include "engine/physics/detail/ShapeValidation.h"
#include "engine/physics/World.h"

using namespace assets;
namespace ph = engine::physics;

namespace {

const std::string kRes = SP_DEFAULT_RES_DIR;

struct TableArt {
    const char* table;
    const char* sheet;  // the sheet variant the table's pixels belong to
};

const TableArt kTables[] = {
    {"col_chain_links", "is_lm_links@15x"},          {"col_chain_links@15x", "is_lm_links@15x"},
    {"col_creatures", "is_lm_creatures"},            {"col_creatures@15x", "is_lm_creatures@15x"},
    {"col_ep1_objcts", "is_lm_ep1_gameplay"},        {"col_ep1_objcts@15x", "is_lm_ep1_gameplay@15x"},
};

// A file that can't be read becomes empty text here, so the failure shows up later, at the
// caller's check of what was parsed.
std::string readRes(const std::string& file) {
    return engine::files::readAll(kRes + "/" + file, engine::files::Mode::Text).value_or("");
}

std::shared_ptr<ShapeTableModule> load(const std::string& table) {
    return ShapeTableModule::fromText(table, readRes(shapesFile(table)));
}

bool sameFilter(const ShapeFixtureData& f, const ph::CollisionFilter& want) {
    return f.categoryBits == want.categoryBits && f.maskBits == want.maskBits;
}

// The bounding box of a polygon: x0, y0, x1, y1.
std::array<double, 4> boundsOf(const std::vector<double>& xy) {
    // The limits start far outside any coordinate so that the first vertex replaces all four. An
    // empty list would return this inverted box unchanged.
    std::array<double, 4> b{1e9, 1e9, -1e9, -1e9};
    for (std::size_t i = 0; i < xy.size(); i += 2) {
        b[0] = std::min(b[0], xy[i]), b[1] = std::min(b[1], xy[i + 1]);
        b[2] = std::max(b[2], xy[i]), b[3] = std::max(b[3], xy[i + 1]);
    }
    return b;
}

// GoogleTest builds a new fixture object for each test, so every test runs with its own TestApp,
// alive from before its body until after it.
class AssetsGeneratedShapes : public ::testing::Test {
protected:
    engine::TestApp app;
};

} // namespace

// Checks the raw table data against the art first, then passes the same entry through physicsData,
// validateFixture and addBody at each scale. The ASSERT lines end the whole test at the first
// failure, while the EXPECT lines let the remaining fixtures be checked; the SCOPED_TRACE lines
// name the table and entry in either case.
TEST_F(AssetsGeneratedShapes, EveryPolygonIsSoundWithinItsFrameAtEveryScale) {
    ph::start();
    ph::setGravity(0, 0);
    for (const TableArt& ta : kTables) {
        SCOPED_TRACE(ta.table);
        const auto module = load(ta.table);
        const auto sheet = SheetDescriptor::fromText(ta.sheet, readRes(descriptorFile(ta.sheet)));
        ASSERT_TRUE(module && sheet);
        for (const ShapeEntryData& e : module->data().entries) {
            SCOPED_TRACE(e.name);
            // Frame numbers count from 1, so a result of 0 or less means the sheet has no such
            // frame, and the index into frames is one lower. The assertion has to come before that
            // subtraction is used.
            const int frame = sheet->frameNumber(e.name);
            ASSERT_GT(frame, 0) << "the entry names a frame of its art";
            const engine::FrameRect& r = sheet->getSheet().frames[static_cast<std::size_t>(frame - 1)];
            for (const ShapeFixtureData& f : e.fixtures) {
                // A fixture with a radius is a circle and has no polygon to check. Half a pixel of
                // slack is allowed: a 156 x 156 frame admits a radius up to 78.5, so one of 78
                // fits.
                if (f.radius) {
                    EXPECT_LE(*f.radius, std::min(r.width, r.height) / 2.0 + 0.5);
                    continue;
                }
                // poly is a flat list of x, y pairs, hence the halving. A polygon needs 3
                // vertices, and Box2D's default limit is 8.
                const std::size_t n = f.poly.size() / 2;
                EXPECT_TRUE(n >= 3 && n <= 8);
                EXPECT_EQ(polygonDefect(f.poly), "") << "convex, clockwise on screen, area above zero";
                const auto b = boundsOf(f.poly);
                // Vertices are measured from the frame's centre, so the limits are half its size
                // each way plus half a pixel for rounding. A frame 23 wide allows x from -12 to
                // 12.
                EXPECT_TRUE(b[0] >= -r.width / 2.0 - 0.5 && b[2] <= r.width / 2.0 + 0.5 && b[1] >= -r.height / 2.0 - 0.5 &&
                            b[3] <= r.height / 2.0 + 0.5)
                    << "within its " << r.width << " x " << r.height << " frame";
            }
            // Small scales are the hard ones: vertices a few pixels apart move so close together
            // that a polygon sound at full size can become degenerate.
            for (double s : {0.1, 0.25, 0.5, 1.0}) {
                ShapeTable t = module->physicsData(s);
                const auto* fixtures = t.get(e.name);
                ASSERT_TRUE(fixtures);
                ASSERT_EQ(fixtures->size(), e.fixtures.size()) << "nothing left out at scale " << s;
                // A new object for each scale, removed at the end of the pass, so no body is added
                // to an object that already has one.
                engine::Rect& obj = *engine::display::newRect(0, 0, 10, 10);
                for (std::size_t i = 0; i < fixtures->size(); ++i) {
                    const auto valid = ph::validateFixture((*fixtures)[i], obj, static_cast<int>(i) + 1);
                    ASSERT_TRUE(valid) << "fixture " << i + 1 << " at scale " << s;
                    // Box2D can merge vertices that lie very close together when it builds a
                    // polygon. An equal count shows that scaling has not cost the shape a corner.
                    // Circles hold another alternative of the variant and pass by.
                    if (const auto* poly = std::get_if<b2PolygonShape>(&valid->shape)) {
                        EXPECT_EQ(static_cast<std::size_t>(poly->m_count), (*fixtures)[i].shape.size() / 2)
                            << "Box2D keeps every vertex of fixture " << i + 1 << " at scale " << s;
                    }
                }
                EXPECT_TRUE(ph::addBody(obj, ph::BodyType::Dynamic, *fixtures).isValid()) << "scale " << s;
                obj.removeSelf();
            }
        }
    }
}

TEST_F(AssetsGeneratedShapes, ChainLinksAreTheFixedBoxes) {
    const int heights[] = {25, 57, 89, 121, 153, 185, 218, 249, 281, 314, 346, 377, 409, 442, 474, 505};
    const auto base = load("col_chain_links"), high = load("col_chain_links@15x");
    ASSERT_TRUE(base && high);
    // Comparing the formatted text covers every entry and field that formatShapes writes, so the
    // loop below needs to look at only one of the tables.
    EXPECT_EQ(formatShapes(base->data()), formatShapes(high->data())) << "both tables hold the same vertices";
    // Sixteen links and the rivit.
    EXPECT_EQ(high->data().entries.size(), 17u);
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "chain_link_" + std::to_string(n);
        const ShapeEntryData* e = high->data().find(name);
        ASSERT_TRUE(e) << name;
        ASSERT_EQ(e->fixtures.size(), 1u) << name;
        const ShapeFixtureData& f = e->fixtures[0];
        const double w = n == 1 ? 9 : 23, h = heights[n - 1];
        // Corners run top-left, top-right, bottom-right, bottom-left about the centre, with y
        // growing downwards. Link 2 is 23 x 57, so it starts at (-11.5, -28.5) and its third
        // corner is (11.5, 28.5). These halves are exact in a double, so comparing with == is
        // sound, but the order of the corners matters too.
        std::vector<double> want = {-w / 2, -h / 2, w / 2, -h / 2, w / 2, h / 2, -w / 2, h / 2};
        // Indices 4 and 5 are the x and y of the third corner: (11.5, 252.5) becomes (10.5,
        // 251.5).
        if (n == 16) want[4] -= 1, want[5] -= 1;  // its bottom-right corner lies 1 pixel inward
        EXPECT_EQ(f.poly, want) << name;
        EXPECT_TRUE(sameFilter(f, filters::linkCut) && f.groupIndex == 0) << name;
        EXPECT_EQ(f.density, 2);
        EXPECT_EQ(f.friction, 0);
        EXPECT_EQ(f.bounce, 0);
        EXPECT_FALSE(f.sensor);
        EXPECT_EQ(f.id, "");
    }
    const ShapeEntryData* rivit = high->data().find("rivit");
    ASSERT_TRUE(rivit);
    ASSERT_EQ(rivit->fixtures.size(), 1u);
    // Sixteen numbers are eight x, y pairs.
    EXPECT_EQ(rivit->fixtures[0].poly.size(), 16u) << "one 8-gon";
    const auto b = boundsOf(rivit->fixtures[0].poly);
    EXPECT_NEAR(b[2] - b[0], 34, 1);
    EXPECT_NEAR(b[3] - b[1], 35, 1);
    EXPECT_TRUE(sameFilter(rivit->fixtures[0], filters::noCollision));
}

TEST_F(AssetsGeneratedShapes, CreatureFacts) {
    const auto base = load("col_creatures"), high = load("col_creatures@15x");
    ASSERT_TRUE(base && high);
    const auto* jumper = high->data().find("purp_jumper");
    ASSERT_TRUE(jumper);
    ASSERT_EQ(jumper->fixtures.size(), 1u);
    // The radius is optional, so this also fails if the entry is a polygon instead of a circle.
    EXPECT_EQ(jumper->fixtures[0].radius, 78);
    for (const auto& module : {base, high}) {
        SCOPED_TRACE(module->name());
        const auto* body = module->data().find("bobble_body");
        ASSERT_TRUE(body);
        ASSERT_EQ(body->fixtures.size(), 2u);
        // The fixtures are taken by position, RIGHT first, and the ids are then checked, so
        // swapping the two in the table fails here.
        const ShapeFixtureData &right = body->fixtures[0], &left = body->fixtures[1];
        EXPECT_EQ(right.id, "RIGHT");
        EXPECT_EQ(left.id, "LEFT");
        EXPECT_TRUE(right.sensor && left.sensor);
        EXPECT_EQ(right.groupIndex, 0);
        EXPECT_EQ(left.groupIndex, 1);
        // Exact equality leaves neither a gap nor an overlap: the right half's smallest x and the
        // left half's largest x are both 0.
        EXPECT_EQ(boundsOf(right.poly)[0], 0) << "the halves meet on the centre line";
        EXPECT_EQ(boundsOf(left.poly)[2], 0);
        EXPECT_TRUE(boundsOf(right.poly)[2] > 0 && boundsOf(left.poly)[0] < 0);
    }
    // Eight numbers are four corners. Only the base table is held to this; the high-resolution
    // halves may have more vertices.
    EXPECT_EQ(base->data().find("bobble_body")->fixtures[0].poly.size(), 8u) << "the base halves are boxes";
    const struct {
        const char* name;
        std::size_t fixtures;
    } counts[] = {{"blue_box_1", 1}, {"bobble_head_1", 1}, {"bobble_whole", 4}, {"flyer_yellow_1", 7}, {"stone_orb_rag", 6}};
    for (const auto& c : counts) {
        ASSERT_TRUE(base->data().find(c.name)) << c.name;
        EXPECT_EQ(base->data().find(c.name)->fixtures.size(), c.fixtures) << c.name;
    }
}

// The entries the level and editor ask for, with the Part's materials and filters.
TEST_F(AssetsGeneratedShapes, NamedEntriesAndTheirFilters) {
    const struct {
        const char* table;
        std::vector<std::string> names;
        std::vector<std::string> open;  // carry worldOpen in this table
    } tables[] = {
        {"col_creatures@15x",
         {"blue_box_1", "grey_bomb_1", "simple_1", "purp_jumper", "red_box_1", "yellow_bull_1", "bobble_body", "bobble_head_1",
          "stone_orb_rag"},
         {}},
        {"col_creatures",
         {"blue_box_1", "grey_bomb_1", "simple_1", "purp_jumper", "red_box_1", "yellow_bull_1", "bobble_body", "bobble_head_1",
          "bobble_whole", "flyer_yellow_1"},
         {"blue_box_1"}},
        {"col_ep1_objcts@15x",
         {"wood_platfrom_001", "wood_platfrom_002", "wood_platfrom_003", "wood_platfrom_004", "wood_platfrom_006",
          "wood_platfrom_007", "wood_post_001", "wood_gear6pnt_sml", "wood_rnd_gear_001", "wood_rnd_gear_002",
          "wood_spiner_LNG", "wood_spiner_LNG_CAT", "wood_spiner_LNG_UP", "bam_bounce_1", "wood_arch_001", "stone_001"},
         {}},
        {"col_ep1_objcts",
         {"wood_platfrom_001", "bam_bounce_1", "wood_arch_001", "bamboo_plat_wEnds_001", "bamboo_plat_wEnds_002",
          "bamboo_plat_wEnds_003", "bamboo_plat_wEnds_004", "bamboo_plat_wEnds_006"},
         {"bam_bounce_1", "bamboo_plat_wEnds_001", "bamboo_plat_wEnds_002", "bamboo_plat_wEnds_003", "bamboo_plat_wEnds_004",
          "bamboo_plat_wEnds_006"}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        const auto module = load(t.table);
        ASSERT_TRUE(module);
        for (const std::string& name : t.names) {
            const ShapeEntryData* e = module->data().find(name);
            ASSERT_TRUE(e) << name;
            // Filters belong to a table and not just to a name: blue_box_1 is worldOpen in
            // col_creatures but worldSolid in col_creatures@15x. A name missing from the open list
            // must be worldSolid, so changing a filter in one table means changing that table's
            // list.
            const bool open = std::find(t.open.begin(), t.open.end(), name) != t.open.end();
            for (const ShapeFixtureData& f : e->fixtures) {
                EXPECT_TRUE(sameFilter(f, open ? filters::worldOpen : filters::worldSolid)) << name;
                EXPECT_EQ(f.density, 2) << name;
                EXPECT_EQ(f.friction, 0) << name;
                EXPECT_EQ(f.bounce, 0) << name;
                // bobble_body is exempt because its two halves are sensors with ids and a group
                // index, which CreatureFacts checks.
                if (name != "bobble_body") {
                    EXPECT_TRUE(f.id.empty() && !f.sensor && f.groupIndex == 0) << name;
                }
            }
        }
        // Converted to std::string because comparing two const char* values would compare
        // addresses.
        if (std::string(t.table) == "col_ep1_objcts@15x") {
            EXPECT_GT(module->data().find("wood_arch_001")->fixtures.size(), 1u) << "a row of blocks along the arch";
        }
    }
}
