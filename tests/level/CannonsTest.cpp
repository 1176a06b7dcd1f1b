// Cannons on fixture levels: the shot's direction and speed by name, the
// refire wait, the swing's reversal, what happens to a load's own timer, the
// death timers of a shot, and the taps that must do nothing. Loading is the
// collision handler's: loadCannon below does what it does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "level/Cannons.h"
#include "level/LevelMarks.h"
#include "level/LevelRunner.h"
#include "level/MachineFields.h"
#include "level/MachineRecords.h"
#include "level/MotorSettings.h"
#include "leveldata/LevelObject.h"

namespace {

using engine::ObjRef;
using game::level::CannonFields;
using game::level::RunMarks;
using leveltest::cannonAt;
using leveltest::crate;
using leveltest::uuidNo;
namespace physics = engine::physics;

// One frame in milliseconds at 30 frames a second, about 33.3.
constexpr double kFrame = 1000.0 / 30;

// As the loading handler does: the load shrinks into the cannon at its pivot,
// the cannon swings, the spark shows, and the load's own timer is held.
void loadCannon(const ObjRef<>& cannon, const ObjRef<>& load, game::TimerHandle ownTimer = {}) {
    CannonFields& c = cannon->data<CannonFields>();
    c.loaded = true;
    c.loadedObj = load;
    physics::Body body = physics::bodyOf(*load);
    body.setSensor(true);
    body.setBodyType(physics::BodyType::Kinematic);
    body.setLinearVelocity(0, 0);
    load->x = c.mypivot.x;
    load->y = c.mypivot.y;
    // The scale is multiplied, not set: a load of scale 1 becomes 0.25, and loading it again while
    // still shrunk would give 0.0625.
    load->xScale *= 0.25;
    load->yScale *= 0.25;
    // The swing speed comes from the cannon's own level field, 40 for the fixture's cannon.
    c.axis.setMotorSpeed(game::level::settingNumber(cannon->data<game::leveldata::LevelObject>().s_motorSpeed));
    if (c.spark) c.spark->isVisible = true;
    if (auto* root = game::level::rootFields()) root->cannonLoaded = true;
    // The default handle is not valid, so a load without a timer of its own skips this. Otherwise
    // the timer is paused, marked as held by a cannon and stored on the load, where the shot can
    // find it.
    if (ownTimer.isValid()) {
        ownTimer.pause();
        ownTimer.setCannonLoaded(true);
        load->data<game::level::CannonLoad>().timer = ownTimer;
    }
}

// A cannon (id 1), a ball to load (id 2) and a tracked crate, so that no
// stuck loss ends the level; run on until the cannon is wired.
struct CannonLevel {
    leveltest::LevelRunner run;

    explicit CannonLevel(const std::string& name = "Cannon_L", leveltest::FieldList extra = {}) {
        leveltest::FieldList fields{{"s_maxMotorForce", "300"}, {"s_motorSpeed", "40"}};
        // Extra fields go after the two motor fields, so a test can add limits or a reversal
        // without repeating them.
        fields.insert(fields.end(), extra.begin(), extra.end());
        run.startPlayable("ep_1_lvl_2", {cannonAt(name, 1, 240, 200, fields), crate(2, 60, 60),
                                         crate(3, 400, 60, {{"myEvent", "TrackVel"}})});
        run.advanceToLevelTime(2000);
    }
    // Looked up by uuid at each call; no handle is kept in the fixture.
    ObjRef<> cannon() { return run.runtime()->findObjectByUuid(uuidNo(1)); }
    ObjRef<> ball() { return run.runtime()->findObjectByUuid(uuidNo(2)); }
    CannonFields& fields() { return cannon()->data<CannonFields>(); }
    // The tap goes to the hit circle, which exists once the cannon has been wired.
    void tapCannon() { game::level::fireCannon(*run.runtime(), fields().hitCircle); }
    // Taps and lets the shot's first step run.
    physics::Body fire() {
        tapCannon();
        run.app.advanceFrames(2);
        return physics::bodyOf(*ball());
    }
};

TEST(Cannons, EachNameFiresOutOfItsMuzzleAtItsShotSpeed) {
    for (const char* name : {"Cannon_L", "Cannon_R"}) {
        CannonLevel c(name);
        ASSERT_TRUE(c.fields().hitCircle) << name;
        loadCannon(c.cannon(), c.ball());
        const physics::Body body = c.fire();
        const auto v = body.getLinearVelocity();
        EXPECT_EQ(body.bodyType(), physics::BodyType::Dynamic) << name;
        // The speed is checked as a length, 300 give or take 25, since the shot may leave at a
        // slight angle. The sign of its x part then tells the two names apart: L shoots left, R
        // right.
        EXPECT_NEAR(std::hypot(v.x, v.y), 300, 25) << name;
        if (std::string(name) == "Cannon_L") EXPECT_LT(v.x, -200) << name;
        else EXPECT_GT(v.x, 200) << name;
    }
}

TEST(Cannons, ATapDuringTheRefireWaitDoesNothingAndTheNextAfterItFires) {
    CannonLevel c;
    loadCannon(c.cannon(), c.ball());
    c.fire();
    // Read after the two frames that fire() runs, so it lies slightly later than the tap.
    const double firedAt = c.run.levelTime();
    c.run.app.advanceMs(400);
    // The shot has emptied the cannon by now, which is what lets the ball be loaded a second time
    // during the wait.
    EXPECT_FALSE(c.fields().loaded);
    EXPECT_FALSE(c.fields().loadedObj);
    loadCannon(c.cannon(), c.ball());
    // Within 1 + 200 ms plus 1320 ms of play of the shot: refused, the load stays in.
    c.run.advanceToLevelTime(firedAt + 200 + 1320 - 3 * kFrame);
    // Three frames before the wait ends, 1420 ms after firedAt.
    c.tapCannon();
    c.run.app.advanceFrames(2);
    EXPECT_TRUE(c.fields().loaded);
    EXPECT_TRUE(c.fields().loadedObj);
    c.run.advanceToLevelTime(firedAt + 200 + 1320 + 2 * kFrame);
    // Two frames past the wait, with the same load still in: this tap fires it.
    c.tapCannon();
    c.run.app.advanceFrames(2);
    EXPECT_TRUE(c.cannon()->data<RunMarks>().refireStop);
    EXPECT_EQ(physics::bodyOf(*c.ball()).bodyType(), physics::BodyType::Dynamic);
}

TEST(Cannons, NoShotWhilePausedWithoutALoadOrDuringAFreeze) {
    CannonLevel c;
    // Nothing is loaded yet, so the tap must not even start the refire wait.
    c.tapCannon();
    EXPECT_FALSE(c.cannon()->data<RunMarks>().refireStop);
    loadCannon(c.cannon(), c.ball());
    c.run.runtime()->levelPause();
    c.tapCannon();
    // Frames are run after each refused tap, so a shot that was merely delayed would show up.
    c.run.app.advanceFrames(3);
    EXPECT_TRUE(c.fields().loaded);
    c.run.runtime()->levelResume();
    game::level::rootFields()->isTimeFreeze = true;
    c.tapCannon();
    c.run.app.advanceFrames(3);
    EXPECT_TRUE(c.fields().loaded);
    game::level::rootFields()->isTimeFreeze = false;
    // With the pause and the freeze both over, the same load does fire, so the refusals did not
    // spoil the cannon.
    c.fire();
    EXPECT_EQ(physics::bodyOf(*c.ball()).bodyType(), physics::BodyType::Dynamic);
}

TEST(Cannons, TheSwingTurnsToOneLessItsSpeedAtOrBeyondALimit) {
    const struct {
        const char *left, *right;
        double rotation, speed, after;
    } cases[] = {
        {"-30", "30", 35, 40, -39}, {"-30", "30", -35, -39, 40}, {"-30", "30", 30, 40, -39},
        {"-30", "30", 10, 40, 40},  {"0", "0", 0, 40, -39},      {"0", "0", 12, -39, 40},
    };
    CannonLevel c;
    // With physics stopped, the motor cannot turn the cannon away from the rotation each row sets.
    physics::pause();
    for (const auto& row : cases) {
        auto& f = c.cannon()->data<game::leveldata::LevelObject>();
        f.left_limit = game::leveldata::LevelValue::text(row.left);
        f.right_limit = game::leveldata::LevelValue::text(row.right);
        c.cannon()->rotation = row.rotation;
        c.fields().axis.setMotorSpeed(row.speed);
        game::level::cannonReversal(*c.run.runtime(), c.cannon());
        // The new speed is read two frames after the call, not straight after it.
        c.run.app.advanceFrames(2);
        EXPECT_EQ(c.fields().axis.motorSpeed(), row.after) << row.left << " " << row.right << " at " << row.rotation;
        EXPECT_TRUE(c.fields().axis.isMotorEnabled());
    }
}

TEST(Cannons, BothLimitsZeroLeaveTheSwingFreeAndTheReversalTimerRunsByItsDelay) {
    CannonLevel c("Cannon_R", {{"MotorReverse", "true"}, {"ReverseDelay", "1"}, {"left_limit", "0"}, {"right_limit", "0"}});
    EXPECT_FALSE(c.fields().axis.isLimitEnabled());
    EXPECT_TRUE(c.fields().gearTimer.isValid());
    loadCannon(c.cannon(), c.ball());
    const double speed = c.fields().axis.motorSpeed();
    // A delay of 1 is awaited as 1100 ms plus two frames. One reversal turns 40 into 1 - 40 = -39;
    // a second would bring it back to 40.
    c.run.app.advanceMs(1100 + 2 * kFrame);
    EXPECT_EQ(c.fields().axis.motorSpeed(), 1 - speed);
}

TEST(Cannons, ABobbleHeadLeavesWithTenHealthAndNoHopTimer) {
    CannonLevel c;
    // The image name is what marks this load as a bobble head; the fixture's ball is otherwise a
    // plain crate.
    c.ball()->data<game::leveldata::LevelObject>().image = game::leveldata::LevelValue::text("bobble_head_1.png");
    bool hopped = false;
    auto hop = game::tnt()->newTimer(500, [&](game::TimerEvent&) { hopped = true; });
    loadCannon(c.cannon(), c.ball(), hop);
    c.fire();
    c.run.app.advanceMs(1000);
    EXPECT_FALSE(hopped);
    // The hop timer is gone for good and not just paused, which the load's handle would otherwise
    // still show as valid.
    EXPECT_FALSE(hop.isValid());
    EXPECT_EQ(c.ball()->data<game::leveldata::LevelObject>().myHealth.asNumber(), 10);
}

TEST(Cannons, ALitFuseHeldThroughAPauseBurnsOnAfterTheShot) {
    CannonLevel c;
    bool exploded = false;
    auto fuse = game::tnt()->newTimer(1000, [&](game::TimerEvent&) { exploded = true; });
    c.run.app.advanceMs(550);  // half the fuse's 1100 ms of play
    loadCannon(c.cannon(), c.ball(), fuse);
    c.run.runtime()->levelPause();
    c.run.app.advanceMs(300);
    // Resuming the level must not start the held fuse again: 2000 ms of play follow, far more than
    // the 550 ms it has left.
    c.run.runtime()->levelResume();
    c.run.app.advanceMs(2000);
    EXPECT_FALSE(exploded);
    c.fire();
    // The fuse goes on from where it was held. About 417 ms after the shot it must still burn, and
    // four frames later its remaining 550 ms are used up.
    c.run.app.advanceMs(550 - 4 * kFrame);
    EXPECT_FALSE(exploded);
    c.run.app.advanceMs(4 * kFrame);
    EXPECT_TRUE(exploded);
}

TEST(Cannons, TheShotsOldDeathTimerLeavesALaterDeathInPlace) {
    CannonLevel c;
    loadCannon(c.cannon(), c.ball());
    c.fire();
    c.run.app.advanceMs(250);
    // One shot sets a death timer on both the ball and the cannon.
    EXPECT_TRUE(c.ball()->data<RunMarks>().deathTimer.isValid());
    EXPECT_TRUE(c.cannon()->data<RunMarks>().deathTimer.isValid());
    // The 2000 ms timers end about 2400 ms after the shot; a death comes after that.
    c.run.app.advanceMs(2300);
    EXPECT_FALSE(c.ball()->data<RunMarks>().deathTimer.isValid());
    auto death = game::tnt()->newTimer(3000, [](game::TimerEvent&) {});
    // A new timer takes the slot the shot used. When the shot's later timer fires, it must leave
    // this handle alone, as it is not the one the shot put there.
    c.ball()->data<RunMarks>().deathTimer = death;
    // The shot's 3000 ms timer fires 3300 ms after the shot.
    c.run.app.advanceMs(1000);
    EXPECT_TRUE(c.ball()->data<RunMarks>().deathTimer == death);
    EXPECT_FALSE(c.cannon()->data<RunMarks>().deathTimer.isValid());
}

TEST(Cannons, AWiringEmptiesTheCannonAndKeepsItsPartsOnce) {
    CannonLevel c;
    loadCannon(c.cannon(), c.ball());
    // Kept from the first wiring, to show that the second one reuses these objects and adds no
    // duplicates.
    const auto smoke = c.fields().objSmoke, circle = c.fields().hitCircle;
    game::level::wireCannon(*c.run.runtime(), c.cannon());
    c.run.app.advanceFrames(2);
    EXPECT_FALSE(c.fields().loaded);
    EXPECT_FALSE(c.fields().loadedObj);
    // Loading had set the speed to 40; wiring stops the swing again.
    EXPECT_EQ(c.fields().axis.motorSpeed(), 0);
    EXPECT_EQ(c.fields().axis.maxMotorTorque(), 1000);
    EXPECT_TRUE(c.fields().objSmoke.same(smoke));
    EXPECT_TRUE(c.fields().hitCircle.same(circle));
}

} // namespace
