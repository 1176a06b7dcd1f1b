/*
 * Checks three shell helpers against small tables and a seeded generator: splitting text at a
 * separator, rounding to a number of places, and building an id from a Random.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/Random.h"
#include "shell/UUID.h"
#include "shell/util.h"

using game::util::split;

// A leading separator yields nothing, a doubled one yields an empty piece, and nothing is added
// after the last one, so "a__" gives "a" and one empty piece.
TEST(Util, SplitTable) {
    using V = std::vector<std::string>;
    const struct {
        const char* text;
        V pieces;
    } cases[] = {
        {"ep_1_lvl_1", {"ep", "1", "lvl", "1"}},
        {"_a__b_", {"a", "", "b"}},
        {"abc", {"abc"}},
        {"", {}},
        {"_", {}},
        {"a__", {"a", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, "_"), c.pieces) << c.text;
}

// Halves move toward positive infinity, so -2.5 gives -2; negative places round left of the point.
TEST(Util, RoundHalvesGoUp) {
    const struct {
        double n;
        int places;
        double result;
    } cases[] = {{1.2345, 2, 1.23}, {7.5, 0, 8}, {2.5, 0, 3}, {-2.5, 0, -2}, {0.125, 2, 0.13}, {1234.5, -2, 1200}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(game::util::round(c.n, c.places), c.result) << c.n;
}

TEST(Util, UuidShapeAndSeeding) {
    engine::Random r(99), same(99);
    const std::regex shape("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}");
    std::set<std::string> seen;
    for (int k = 0; k < 500; ++k) {
        const std::string id = game::UUID(r);
        ASSERT_EQ(id.size(), 23u);
        ASSERT_TRUE(std::regex_match(id, shape)) << id;
        // Both generators must draw once per pass to stay in step.
        EXPECT_EQ(id, game::UUID(same)) << "one seed, one sequence";
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500u);
    engine::Random a(engine::Random::osSeed()), b(engine::Random::osSeed());
    EXPECT_NE(game::UUID(a), game::UUID(b)) << "live runs seed from the system";
}
