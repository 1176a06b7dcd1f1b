#include <gtest/gtest.h>

#include <algorithm>

#include "interactions/EventsFixture.h"

namespace {

using BombVictim = testsupport::EventsFixture;

// The bomb's steps on a flyer as the level makes them: the kill, the flyer's
// own death wait, and a frame later the spirit. Whether the damage counts the
// death itself ("onDead") or not, it counts once and one spirit goes.
TEST_F(BombVictim, AFlyerCountsOnceAndReleasesOneSpirit) {
    for (const char* mode : {"guard", "onDead"}) {
        spawnDeath = 2;
        calls.clear();
        auto flyer = object("flyer_yellow_1", {{"Cmode", "enemy"}, {"myMode", mode}, {"myHealth", "100"}});
        evt->killOutright(flyer);
        evt->bombedFlyer(flyer);
        EXPECT_TRUE(game::interactions::deathPending(*flyer)) << mode;
        frames(1);
        evt->releaseSpiritOnce(flyer);
        evt->releaseSpiritOnce(flyer);
        advance(2000);
        EXPECT_EQ(spawnDeath, 2) << mode;  // 2000 ms of the manager are 2200 ms
        advance(300);
        EXPECT_EQ(spawnDeath, 1) << mode;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "spawnGhost flyer_yellow_1"), 1) << mode;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "untrack flyer_yellow_1"), calls.end()) << mode;
        EXPECT_FALSE(game::interactions::deathPending(*flyer)) << mode;
    }
}

} // namespace
