// Cannon loading on a hand-built cannon carrying the wiring's fields (its
// pivot point, its swing joint, its spark and its motor speed).
#include <gtest/gtest.h>

#include "engine/physics/Joint.h"
#include "interactions/HandlersFixture.h"
#include "level/MachineFields.h"
#include "leveldata/LevelObject.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;
using game::interactions::wired;

game::level::CannonFields& cannonFields(const Obj& cannon) { return cannon->data<game::level::CannonFields>(); }

// The cannon's pivot point (310, 190) is kept apart from the joint's anchor (300, 200), so a load
// seated at the wrong one would show. The spark starts hidden so that its showing is a result of
// the load.
struct CannonLoadTest : HandlersFixture {
    Obj cannon = bodied("Cannon_L", 300, 200, physics::BodyType::Dynamic, {{"Cmode", "cannon"}});
    Obj base = bodied("cannonBase", 300, 220, physics::BodyType::Static);
    Obj spark = object("spark");
    void SetUp() override {
        HandlersFixture::SetUp();
        auto& w = cannonFields(cannon);
        w.mypivot = engine::Point{310, 190};
        w.axis = physics::newJoint(physics::JointType::Pivot, *cannon, *base, 300, 200);
        w.spark = spark;
        spark->isVisible = false;
        // As the level reader keeps it: the text of the file.
        cannon->data<game::leveldata::LevelObject>().s_motorSpeed = game::leveldata::LevelValue::text("40");
    }
};

TEST_F(CannonLoadTest, ACreatureRollingInSitsAtThePivotAtAQuarterScaleAfter275ms) {
    const Obj blob = bodied("blob", 280, 200, physics::BodyType::Dynamic, {{"myHealth", "50"}});
    physics::bodyOf(*blob).setLinearVelocity(60, 0);
    collide(blob, cannon, 60, 0);
    // The contact itself stops the blob and makes it a sensor; seating it in the barrel waits for
    // a timer. In between, the cannon is already claimed, which is why the rock below is turned
    // away.
    EXPECT_EQ(physics::bodyOf(*blob).getLinearVelocity().x, 0);
    EXPECT_TRUE(physics::bodyOf(*blob).isSensor());
    // A second object touching meanwhile is not taken.
    const Obj rock = bodied("rock", 290, 200);
    collide(rock, cannon);
    EXPECT_FALSE(physics::bodyOf(*rock).isSensor());
    advance(250);
    EXPECT_FALSE(cannonFields(cannon).loadedObj) << "250 ms of manager time is 275 ms";
    advance(50);
    EXPECT_TRUE(cannonFields(cannon).loadedObj.same(blob));
    EXPECT_DOUBLE_EQ(blob->x, 310);
    EXPECT_DOUBLE_EQ(blob->y, 190);
    EXPECT_DOUBLE_EQ(blob->xScale, 0.25);
    EXPECT_DOUBLE_EQ(blob->yScale, 0.25);
    EXPECT_EQ(physics::bodyOf(*blob).bodyType(), physics::BodyType::Static);
    EXPECT_TRUE(spark->isVisible);
    EXPECT_NEAR(cannonFields(cannon).axis.motorSpeed(), 40, 1e-9);
    EXPECT_EQ(flags, (std::vector<std::string>{"cannonLoaded"}));
    EXPECT_TRUE(has("track Cannon_L") && has("track blob"));
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "cannonLoaded");
    // The load came between 250 and 300 ms, so the fuse sound is due by 1180 at the latest; this
    // reaches 1200.
    advance(900);
    EXPECT_EQ(sounds.back(), "bomb_fuse") << "the fuse sound 800 ms (880) after the load";
}

// The cases share one cannon, so each refusal must also leave it free: loaded stays false from one
// case to the next.
TEST_F(CannonLoadTest, TakesOnlyMovingVisibleBodies) {
    struct Case {
        const char* what;
        std::function<Obj()> load;
    } cases[] = {
        {"kinematic ground", [&] { return bodied("ground", 300, 240, physics::BodyType::Kinematic); }},
        {"a static block", [&] { return bodied("block", 300, 240, physics::BodyType::Static); }},
        {"a bar in a hidden group",
         [&] {
             // The bar keeps its own alpha and its parent has 0, so the cannon has to look up the
             // tree to find it hidden.
             auto group = engine::display::newGroup(game::globals().ground_dis);
             group->alpha = 0;
             Obj bar = object("bar");
             group->insert(bar);
             physics::addBody(*bar, physics::BodyType::Dynamic);
             return bar;
         }},
        {"a gem", [&] {
             Obj g = bodied("gem", 300, 240);
             wired(*g).ignoreCannon = true;
             return g;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        collide(c.load(), cannon);
        EXPECT_FALSE(cannonFields(cannon).loaded);
    }
}

TEST_F(CannonLoadTest, ALitBombKeepsItsFusePausedThroughPauseAndResumeUntilTheShot) {
    Obj bomb = bodied("grey_bomb", 280, 200), fuse = object("spark");
    fuse->isVisible = false;
    marks(bomb).spark = fuse;
    collide(bomb, cannon, 60, 0);
    ASSERT_TRUE(fuse->isVisible) << "lit by the contact";
    ASSERT_TRUE(marks(bomb).timer);
    EXPECT_TRUE(marks(bomb).timer->isPaused());
    auto manager = game::tnt();
    // Resuming every timer must not start a fuse that the cannon has paused. The 5000 ms are
    // longer than the whole fuse of 3300 ms, so the missing setBomb shows that the timer stayed
    // paused.
    manager->pauseAllTimers();
    advance(500);
    manager->resumeAllTimers();
    advance(5000);
    EXPECT_FALSE(has("setBomb grey_bomb"));
    // The shot lets the fuse burn on.
    marks(bomb).timer->setCannonLoaded(false);
    // The hold is lifted before the resume, and the fuse, paused since it was lit, has its full
    // 3300 ms to run; 3400 just covers it.
    marks(bomb).timer->resume();
    advance(3400);
    EXPECT_EQ(count("setBomb grey_bomb"), 1);
}

} // namespace
