/*
 * Checks the named collision filters twice: their stored numbers directly, and their effect by
 * letting bodies overlap in a physics world. The second test runs each ordered pair of names side
 * by side in one world and compares the contacts reported with a hand-written table.
 */
#include <gtest/gtest.h>

#include <set>

#include "assets/CollisionFilter.h"
#include "engine/physics/PhysicsFixture.h"

namespace {

using namespace physics_test;

const char* const kNames[] = {"worldSolid", "worldOpen", "spiritTarget", "spiritBody", "linkCut", "noCollision", "touchHalo"};
// Must match the length of kNames, which the loops index up to this count.
constexpr int kCount = 7;

// Which pairs meet: each row lists whom that filter meets.
const std::set<std::pair<std::string, std::string>>& meetings() {
    static const std::set<std::pair<std::string, std::string>> m = [] {
        const std::pair<const char*, std::vector<const char*>> rows[] = {
            {"worldSolid", {"worldSolid", "worldOpen"}},
            {"worldOpen", {"worldSolid", "worldOpen", "touchHalo"}},
            {"spiritTarget", {"spiritBody", "touchHalo"}},
            {"spiritBody", {"spiritTarget"}},
            {"linkCut", {"linkCut"}},
            {"noCollision", {}},
            {"touchHalo", {"worldOpen", "spiritTarget", "touchHalo"}},
        };
        std::set<std::pair<std::string, std::string>> out;
        for (const auto& [a, bs] : rows)
            for (const char* b : bs) out.insert({a, b});
        return out;
    }();
    return m;
}

class AssetsCollisionFilters : public PhysicsTest {
protected:
    // Without gravity the bodies stay where they are placed, and no pair drifts into another.
    AssetsCollisionFilters() { ph::setGravity(0, 0); }
};

} // namespace

TEST(AssetsCollisionFilter, NamedPairsAndNothingElse) {
    EXPECT_EQ(assets::collisionFilter("touchHalo")->categoryBits, 666);
    EXPECT_EQ(assets::collisionFilter("touchHalo")->maskBits, 333);
    EXPECT_EQ(assets::collisionFilter("linkCut")->categoryBits, 32768);
    EXPECT_EQ(assets::collisionFilter("worldOpen")->maskBits, 65535);
    for (const char* name : kNames) EXPECT_EQ(assets::collisionFilter(name)->groupIndex, 0) << name;
    // Names match by exact case, and an unknown one gives an empty result.
    EXPECT_FALSE(assets::collisionFilter("WorldSolid"));
    EXPECT_FALSE(assets::collisionFilter(""));
}

// Every pair of the seven, overlapping as sensors far apart from the other
// pairs, meets in the physics world exactly when the table says so.
TEST_F(AssetsCollisionFilters, WhichPairsMeet) {
    for (int i = 0; i < kCount; ++i)
        for (int j = 0; j < kCount; ++j) {
            // Names 2 and 3 make pair 17 at x = 680. Its circles span 672 to 690 and the next pair
            // begins at 712, so only partners can touch.
            const double x = 40.0 * (i * kCount + j);
            Circle& a = circle(std::to_string(i * kCount + j) + "a", x, 0, 8);
            Circle& b = circle(std::to_string(i * kCount + j) + "b", x + 2, 0, 8);
            ph::addBody(a, ph::BodyType::Dynamic, {fixture(*assets::collisionFilter(kNames[i]), true)});
            ph::addBody(b, ph::BodyType::Dynamic, {fixture(*assets::collisionFilter(kNames[j]), true)});
        }
    // Listening has to begin before the frames run, as the contacts are reported during them.
    listenRuntime();
    app.advanceFrames(2);
    std::set<int> met;
    // stoi stops at the letter, so "17a" and "17b" both give 17 whichever body is object1, and the
    // set absorbs repeated reports.
    for (const Delivery& d : deliveredTo("runtime", "began")) met.insert(std::stoi(d.event.object1->name));
    for (int i = 0; i < kCount; ++i)
        for (int j = 0; j < kCount; ++j)
            EXPECT_EQ(met.count(i * kCount + j) == 1, meetings().count({kNames[i], kNames[j]}) == 1)
                << kNames[i] << " with " << kNames[j];
}
