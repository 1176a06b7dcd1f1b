// The purple jumper's ball on a level of the real runtime: freed by the
// first hit only, and killed once it lies still.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "interactions/EventObject.h"
#include "interactions/levelEvents.h"
#include "level/LevelRunner.h"

namespace {

using engine::ObjRef;
using engine::physics::BodyType;
using game::leveldata::LevelObject;
using game::leveldata::LevelValue;
using leveltest::LevelRunner;
namespace physics = engine::physics;

struct JumpBallRun : ::testing::Test {
    LevelRunner run;
    std::shared_ptr<game::interactions::levelEvents> evt;
    ObjRef<> jumper;

    void SetUp() override {
        // The real module goes into the screen services before the level starts, so the level has
        // it from the beginning. The jumper is added after the start because it needs a running
        // level.
        game::screenServices().levelEvents = game::provide<game::LevelEvents, game::interactions::levelEvents>();
        evt = game::require<game::interactions::levelEvents>();
        run.startPlayable();
        jumper = run.addObject("purp_jumper", 240, 200, BodyType::Dynamic, [](LevelObject& f) {
            f.AI = LevelValue::text("jumper");
            f.myHealth = LevelValue::number(100);
            f.myValue = LevelValue::number(20);
            f.image = LevelValue::text("purp_jumper.png");
        });
        run.advanceToLevelTime(3000);
    }

    std::vector<engine::DisplayObject*> balls() {
        return run.app.findAll([](const engine::DisplayObject& o) {
            // Balls already removed are left out, so the count gives those still in play. The
            // pointers do not own the balls; ask again after running frames instead of keeping the
            // list.
            return game::interactions::AI(o) == "jumpBall" && !o.isRemoved();
        });
    }
};

TEST_F(JumpBallRun, TheFirstHitFreesOneBallAndLaterHitsNone) {
    evt->setHealth(jumper, {}, 50.5);
    // The second hit falls in the same frame as the first, before a ball can be expected to exist,
    // and the third comes two frames later. Together they cover a repeat while the ball is being
    // made and one after it is there.
    evt->setHealth(jumper, {}, 50.5);
    run.app.advanceFrames(2);
    evt->setHealth(jumper, {}, 50.5);
    run.app.advanceFrames(2);
    ASSERT_EQ(balls().size(), 1u);
    EXPECT_FALSE(jumper->isVisible);
    EXPECT_EQ(game::interactions::myHealth(*jumper), 100) << "the jumper itself takes no damage";
    EXPECT_EQ(game::interactions::myHealth(*balls().front()), 2200);
    EXPECT_EQ(game::interactions::AI(*jumper), "false");
}

// A ball held still is killed a little after the watch sees it; one kept moving is not.
TEST_F(JumpBallRun, TheBallIsKilledOnlyOnceItLiesStill) {
    const struct {
        double vx;
        bool killed;
    } cases[] = {{0, true}, {80, false}};
    for (const auto& c : cases) {
        // Rearms the jumper, which otherwise frees one ball and no more. With the old balls
        // removed too, each row starts with a single fresh ball.
        jumper->data<game::interactions::EventMarks>().jumperFreed = false;
        for (auto* old : balls()) old->removeSelf();
        evt->setHealth(jumper, {}, 50.5);
        run.app.advanceFrames(2);
        ASSERT_EQ(balls().size(), 1u);
        ObjRef<> ball(balls().front());
        auto body = physics::bodyOf(*ball);
        // Without gravity, and with the speeds set anew on each frame, the ball keeps exactly the
        // motion of its row: 0 lies still, 80 moves on. A single push before the loop could be
        // changed by contacts on the way.
        body.setGravityScale(0);
        for (int frame = 0; frame < 60; ++frame) {
            body.setLinearVelocity(c.vx, 0);
            body.setAngularVelocity(0);
            run.app.advanceFrames(1);
        }
        const auto health = game::interactions::myHealth(*ball);
        // Compares two truths, so the row with vx 0 needs a health of exactly 0 and the row with
        // vx 80 needs anything else.
        EXPECT_EQ(health == 0.0, c.killed) << "vx " << c.vx;
    }
}

} // namespace
