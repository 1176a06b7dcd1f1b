// A flyer's own collision listener: one death, never through a gem, counted
// once whatever else reports it.
#include <gtest/gtest.h>

#include "interactions/HandlersFixture.h"
#include "level/MachineFields.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;

struct FlyersTest : HandlersFixture {
    // Built before SetUp runs, which works because the base constructor has already made the world
    // and the layer it is inserted into.
    Obj flyer = bodied("flyer_yellow_1", 100, 100, physics::BodyType::Dynamic,
                       {{"myMode", "onDead"}, {"myHealth", "10"}, {"myValue", "100"}});
    // Calls the flyer's listener directly with the flyer as target, so the module's general
    // collision listener plays no part in these tests.
    void hit(const Obj& by, const std::string& phase = "began") {
        auto e = touching(flyer, by, phase);
        evt->COL_FLYER_STATIC(e);
    }
};

// The same flyer serves every row, and nothing here undoes a death. If one row kills it, the rows
// after it fail too, so read the first failure.
TEST_F(FlyersTest, IgnoredContacts) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string phase;
        bool gem;
    } cases[] = {
        {"an ended contact", [] {}, "ended", false},
        {"a gem", [] {}, "began", true},
        {"the start delay", [&] { delay = true; }, "began", false},
        {"the level not running", [&] { running = false; }, "began", false},
        {"an invisible flyer", [&] { flyer->isVisible = false; }, "began", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous row's condition before preparing the next, so that each row blocks
        // the hit for its own reason alone.
        delay = false, running = true, flyer->isVisible = true;
        c.prepare();
        hit(c.gem ? object("gem", {{"AI", "gem"}}) : object("box"), c.phase);
        // The visible part of a death comes a frame later, so a check without waiting could pass
        // too early.
        frames(2);
        EXPECT_FALSE(has("spawnGhost flyer_yellow_1"));
        EXPECT_FALSE(game::interactions::hasDied(*flyer));
    }
}

TEST_F(FlyersTest, DiesOnceStopsItsMoverAndCountsOnce) {
    const Obj mover = object("mover");
    flyer->data<game::level::MoverFields>().myMover = mover;
    bool legRan = false, ownLegRan = false;
    // Stands for a leg of the mover's flight still under way. The test runs for more than 5300 ms
    // in all, past this timer and the flyer's own of 4000 ms, so either would have fired unless it
    // was stopped.
    mover->data<game::level::MoverFields>().timer = game::tnt()->newTimer(5000, [&](game::TimerEvent&) {
        legRan = true;
    });
    flyer->data<game::level::MoverFields>().timer = game::tnt()->newTimer(4000, [&](game::TimerEvent&) {
        ownLegRan = true;
    });
    physics::bodyOf(*flyer).setLinearVelocity(40, 0);
    hit(object("box"));
    // Comes in the same frame as the first, while the flyer is still visible. Visibility alone
    // therefore cannot be what turns the second hit away; the single stopMover entry below shows
    // it had no effect.
    hit(object("box"));
    EXPECT_EQ(flags, (std::vector<std::string>{"stopMover flyer_yellow_1"})) << "only its own leg stops";
    EXPECT_EQ(physics::bodyOf(*flyer).getLinearVelocity().x, 0);
    EXPECT_FALSE(flyer->data<game::level::MoverFields>().myMover);
    EXPECT_TRUE(flyer->isVisible) << "it vanishes on the next frame";
    frames(1);
    EXPECT_FALSE(flyer->isVisible);
    EXPECT_FALSE(physics::bodyOf(*flyer).isBodyActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"smokePuff flyer_yellow_1", "spawnGhost flyer_yellow_1"}));
    // A later kill of the same flyer neither counts nor releases again.
    evt->setHealth(flyer, {}, game::interactions::Kill{});
    // Long enough for the delayed part of the death, where the flyer leaves the tracked list and a
    // repeated count would show.
    advance(2300);
    EXPECT_EQ(spawnDeath, 1) << "from 2: one death counted";
    EXPECT_EQ(count("spawnGhost flyer_yellow_1"), 1);
    EXPECT_TRUE(has("untrack flyer_yellow_1"));
    advance(3000);
    EXPECT_FALSE(legRan);
    EXPECT_FALSE(ownLegRan);
}

} // namespace
