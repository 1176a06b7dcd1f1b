/*
 * Checks the arithmetic that turns a rate, duration and delay into birth times, with no kit or
 * clock involved.
 */
#include <gtest/gtest.h>

#include "engine/particles/Emission.h"

using namespace engine::particles;

namespace {

// Every birth of a schedule up to `until`, collected through windows of `step` ms.
std::vector<double> collect(const Schedule& s, double cycle, double until, double step) {
    std::vector<double> all;
    // Starting below zero takes in the birth at time 0. The step must be positive or the loop
    // would not end.
    for (double from = -1; from < until;) {
        const double to = std::min(until, from + step);
        const auto part = births(s, cycle, from, to);
        all.insert(all.end(), part.begin(), part.end());
        from = to;
    }
    return all;
}

} // namespace

TEST(ParticleEmission, BirthsFollowRateDurationDelayAndCycle) {
    struct Case {
        const char* name;
        Schedule s;
        double cycle, until;
        std::vector<double> expected;
    };
    // A cycle of 0 means a single run. With 1 per second for 2000 ms and a cycle of 3000, births
    // come at 0 and 1000, then a silent second, then 3000.
    const Case cases[] = {
        {"3 per second for 3000 ms: nine, the first at the start", {3, 3000, 0}, 0, 10000,
         {0, 1000.0 / 3, 2000.0 / 3, 1000, 4000.0 / 3, 5000.0 / 3, 2000, 7000.0 / 3, 8000.0 / 3}},
        {"a delay shifts every birth", {2, 1000, 10}, 0, 5000, {10, 510}},
        {"a repeating run starts again every cycle", {1, 2000, 0}, 3000, 6500, {0, 1000, 3000, 4000, 6000}},
        {"no rate, no births", {0, 3000, 0}, 0, 5000, {}},
        {"no duration, no births", {5, 0, 0}, 0, 5000, {}},
    };
    for (const Case& c : cases) {
        const auto got = births(c.s, c.cycle, -1, c.until);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.expected[k], 1e-9) << c.name << " #" << k;
    }
}

TEST(ParticleEmission, WindowsMeetingEndToEndSeeEachBirthOnce) {
    // The level's trail: 18 per second, updated on frames of various lengths.
    const Schedule trail{18, 99999, 0};
    const auto whole = births(trail, 99999, -1, 20000);
    for (double step : {1000.0 / 30, 25.0, 27.5, 1000.0 / 18, 333.0}) {
        // Compared exactly, so a birth's time must come from the schedule alone and not from the
        // window it was found in.
        EXPECT_EQ(collect(trail, 99999, 20000, step), whole) << "step " << step;
    }
    // Repeating, across many cycles.
    const Schedule shimmer{3, 3000, 0};
    EXPECT_EQ(collect(shimmer, 3000, 60000, 1000.0 / 30), births(shimmer, 3000, -1, 60000));
    // 60000 ms holds 20 cycles of nine births. The extra one opens the next cycle at exactly
    // 60000, as a window includes its upper end.
    EXPECT_EQ(births(shimmer, 3000, -1, 60000).size(), 20u * 9 + 1);
}

TEST(ParticleEmission, BurstIsThePerSecondCount) {
    EXPECT_EQ(burstCount({6, 5000, 10}), 6);
    // Part of a particle is dropped, so 2.5 gives 2.
    EXPECT_EQ(burstCount({2.5, 1000, 0}), 2);
    EXPECT_EQ(burstCount({0, 1000, 0}), 0);
    EXPECT_EQ(birthsPerRun({3, 3000, 0}), 9);
    // A tenth birth would fall at 3000 ms: outside a run of 3000 ms, but inside one of 3001.
    EXPECT_EQ(birthsPerRun({3, 3001, 0}), 10);
}
