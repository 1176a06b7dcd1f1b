// A level start in a developer run with --seed restarts the random source
// from the seed and the level's name, so what a level draws does not depend
// on what was played before it; without the switch the source runs on.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "shell/LevelStart.h"
#include "shell/config.h"
#include "support/FreshGame.h"

namespace {

std::vector<std::uint64_t> draws(int n) {
    std::vector<std::uint64_t> out;
    for (int k = 0; k < n; ++k) out.push_back(engine::Engine::current().random().next());
    return out;
}

// The draws right after starting level, once `before` numbers were drawn.
std::vector<std::uint64_t> drawsAfterStart(std::optional<std::uint64_t> seed, bool dev, const char* level,
                                           int before) {
    testsupport::FreshGame fresh;
    fresh.g().switches = game::buildSwitches({.dev = dev, .seed = seed});
    draws(before);
    game::markLevelStart(level);
    return draws(4);
}

TEST(LevelStart, ReseedsFromTheSeedAndTheLevelNameInDeveloperRuns) {
    // However much was drawn before, the level draws the same.
    EXPECT_EQ(drawsAfterStart(1, true, "ep_2_lvl_5", 0), drawsAfterStart(1, true, "ep_2_lvl_5", 37));
    // Another level or another seed draws otherwise.
    EXPECT_NE(drawsAfterStart(1, true, "ep_2_lvl_5", 0), drawsAfterStart(1, true, "ep_2_lvl_6", 0));
    EXPECT_NE(drawsAfterStart(1, true, "ep_2_lvl_5", 0), drawsAfterStart(2, true, "ep_2_lvl_5", 0));
}

TEST(LevelStart, LeavesTheSourceRunningWithoutDevOrSeed) {
    struct Case {
        std::optional<std::uint64_t> seed;
        bool dev;
    };
    for (const Case c : {Case{1, false}, Case{std::nullopt, true}})
        EXPECT_NE(drawsAfterStart(c.seed, c.dev, "ep_2_lvl_5", 0), drawsAfterStart(c.seed, c.dev, "ep_2_lvl_5", 37))
            << c.dev;
}

TEST(LevelStart, MarksTheFrameTimeAtLevelCommandsCountFrom) {
    testsupport::FreshGame fresh;
    EXPECT_FALSE(fresh.g().levelNewAt);
    fresh.app.advanceFrames(3);
    game::markLevelStart("ep_1_lvl_1");
    EXPECT_EQ(fresh.g().levelNewAt, engine::Engine::current().clock().now());
}

} // namespace
