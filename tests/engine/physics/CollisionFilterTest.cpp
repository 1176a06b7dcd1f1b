/*
 * Checks which pairs of collision filters make a contact, by stepping real bodies instead of
 * calling a filter function. Each test flattens its table into a list of filter pairs, and one
 * shared helper overlaps two bodies per pair in a single world and returns the indices of the
 * pairs that touched. Those indices are the only link back to the table, so the list must keep the
 * order the test uses to look its results up.
 */
#include <set>
#include <utility>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// The game's seven collision filters and whom each meets, as the shape tables
// define them.
struct NamedFilter {
    const char* name;
    ph::CollisionFilter filter;
    // Both sides must accept each other. worldSolid {1, 1} misses touchHalo {666, 333}: 333 & 1 is
    // set, but 666 & 1 is 0. worldOpen's 65535 does accept 666, so that pair meets.
    std::set<std::string> meets;
};

const std::vector<NamedFilter>& gameFilters() {
    static const std::vector<NamedFilter> filters = {
        {"worldSolid", {1, 1, 0}, {"worldSolid", "worldOpen"}},
        {"worldOpen", {1, 65535, 0}, {"worldSolid", "worldOpen", "touchHalo"}},
        {"spiritTarget", {8, 16, 0}, {"spiritBody", "touchHalo"}},
        {"spiritBody", {16, 8, 0}, {"spiritTarget"}},
        {"linkCut", {32768, 32768, 0}, {"linkCut"}},
        {"noCollision", {0, 0, 0}, {}},
        {"touchHalo", {666, 333, 0}, {"worldOpen", "spiritTarget", "touchHalo"}},
    };
    return filters;
}

class PhysicsFilters : public PhysicsTest {
protected:
    PhysicsFilters() { ph::setGravity(0, 0); }

    // Overlaps two dynamic sensor bodies per pair, far from the other pairs, and
    // steps; returns the indices of the pairs that reported a contact.
    std::set<int> contactsOf(const std::vector<std::pair<ph::CollisionFilter, ph::CollisionFilter>>& pairs) {
        // A pair spans 40k - 8 to 40k + 10, which leaves 22 points to the next one. Sensors are
        // not pushed apart, so each pair stays overlapped.
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const double x = 40.0 * static_cast<double>(k);
            Circle& a = circle(std::to_string(k) + "a", x, 0, 8);
            Circle& b = circle(std::to_string(k) + "b", x + 2, 0, 8);
            ph::addBody(a, ph::BodyType::Dynamic, {fixture(pairs[k].first, true)});
            ph::addBody(b, ph::BodyType::Dynamic, {fixture(pairs[k].second, true)});
        }
        // Deliveries pile up for the whole scene while the indices restart at 0, so a second call
        // in one test would mix the results of both.
        listenRuntime();
        app.advanceFrames(2);
        std::set<int> met;
        for (const Delivery& d : deliveredTo("runtime", "began")) {
            // std::stoi stops at the first non-digit, so "12a" and "12b" both give 12.
            const int k = std::stoi(d.event.object1->name);
            EXPECT_EQ(std::stoi(d.event.object2->name), k) << "only the two bodies of one pair overlap";
            met.insert(k);
        }
        return met;
    }
};

TEST_F(PhysicsFilters, TheSevenGameFiltersMeetAsTheirTableSays) {
    const auto& table = gameFilters();
    std::vector<std::pair<ph::CollisionFilter, ph::CollisionFilter>> pairs;
    std::vector<std::pair<int, int>> which;
    // Starting j at i tries each filter against itself and each mixed pair once: 7 filters give 28
    // pairs. Only the earlier row's set is consulted for a pair.
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        for (int j = i; j < static_cast<int>(table.size()); ++j) {
            pairs.push_back({table[i].filter, table[j].filter});
            which.push_back({i, j});
        }
    const auto met = contactsOf(pairs);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const NamedFilter& a = table[which[k].first];
        const NamedFilter& b = table[which[k].second];
        EXPECT_EQ(met.count(static_cast<int>(k)) == 1, a.meets.count(b.name) == 1) << a.name << " with " << b.name;
    }
}

TEST_F(PhysicsFilters, ASharedGroupIndexOverridesTheBitsAndDifferentGroupsUseThem) {
    struct Case {
        const char* what;
        ph::CollisionFilter a, b;
        bool meets;
    };
    // A shared group other than 0 decides by its sign alone, positive for contact and negative for
    // none; otherwise the bits decide.
    const std::vector<Case> cases = {
        {"same positive group meets despite masks of 0", {0, 0, 1}, {0, 0, 1}, true},
        {"same negative group never meets despite matching bits", {1, 1, -1}, {1, 1, -1}, false},
        {"group 1 against group 0 follows the bits (bobble halves)", {1, 1, 1}, {1, 1, 0}, true},
        {"different positive groups follow the bits", {0, 0, 1}, {0, 0, 2}, false},
        {"different negative groups follow the bits", {1, 1, -1}, {1, 1, -2}, true},
    };
    std::vector<std::pair<ph::CollisionFilter, ph::CollisionFilter>> pairs;
    for (const Case& c : cases) pairs.push_back({c.a, c.b});
    const auto met = contactsOf(pairs);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(met.count(static_cast<int>(k)) == 1, cases[k].meets) << cases[k].what;
    }
}

} // namespace
} // namespace physics_test
