// Replay in place on one fixture: a creature killed, a link cut, a cannon
// fired and a jumper freed, then replayed: what stands where at the end, the
// counters, the timeline's end, and a second call during a replay.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "level/Cannons.h"
#include "level/CatcherPortal.h"
#include "level/LevelMarks.h"
#include "level/LevelRunner.h"
#include "level/MachineFields.h"
#include "level/MachineRecords.h"
#include "level/ObjectFields.h"
#include "level/Replay.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelObject.h"

namespace {

using engine::ObjRef;
using game::level::CannonFields;
using game::level::HeldFields;
using game::level::LinkFields;
using game::level::RunMarks;
using leveltest::uuidNo;
namespace physics = engine::physics;

// Fixture numbers that uuidNo turns into object uuids. Each has to be distinct, because obj()
// finds an object by its uuid alone and the chain names the crate it holds the same way.
constexpr int kCreature = 1, kCrate = 2, kCannon = 3, kBall = 4, kJumper = 5, kLink = 10, kCatcher = 6;

class Replay : public ::testing::Test {
protected:
    leveltest::LevelRunner run;

    // Builds one of each thing a replay has to put back and lets the level run to 3000 ms, so
    // every test starts from a level already in play with the chain joined to its crate.
    void SetUp() override {
        run.startPlayable("ep_1_lvl_2",
                          {leveltest::spawnAt("simple_1", "simple_1.png", kCreature, 100, 250),
                           leveltest::crate(kCrate, 300, 200), leveltest::chain(kLink, "f", uuidNo(kCrate), 300, 100),
                           leveltest::cannonAt("Cannon_R", kCannon, 200, 150, {{"s_maxMotorForce", "300"}}),
                           leveltest::crate(kBall, 60, 60),
                           leveltest::spawnAt("purp_jumper", "purp_jumper.png", kJumper, 400, 250),
                           leveltest::spawnAt("spiritCatcher", "attractor_twist.png", kCatcher, 420, 80, {},
                                              "is_lm_spirits")});
        run.advanceToLevelTime(3000);
    }
    // Looks the object up afresh on each call, so a check made after a replay sees whatever stands
    // under that uuid then, not a reference kept from before.
    ObjRef<> obj(int id) { return run.runtime()->findObjectByUuid(uuidNo(id)); }
    game::leveldata::LevelCamera& cam() { return *game::leveldata::CAM(); }

    // What a play of the level leaves behind, done as the handlers do it.
    ObjRef<> play() {
        auto creature = obj(kCreature);
        creature->alpha = 0;
        creature->data<game::leveldata::LevelObject>().myHealth = game::leveldata::LevelValue::number(0);
        // Taken out of the simulation as well as made invisible, so a replay has to undo both; the
        // first test checks alpha and body separately.
        physics::bodyOf(*creature).setBodyActive(false);
        cam().s_spawndeath = game::leveldata::LevelValue::number(0);
        obj(kLink)->data<LinkFields>().axisB.removeSelf();
        auto& held = obj(kCrate)->data<HeldFields>();
        // The joint above is removed directly, so the crate's count of links is lowered by hand to
        // match, here from 1 to 0. The count is an optional and must already be set by the wiring.
        held.numOfLinks = *held.numOfLinks - 1;
        CannonFields& c = obj(kCannon)->data<CannonFields>();
        c.loaded = true;
        // The second crate serves as the cannon's ball. It is put in by hand, with the loaded
        // flag, so that the shot needs no collision to load it first.
        c.loadedObj = obj(kBall);
        game::level::fireCannon(*run.runtime(), c.hitCircle);
        obj(kJumper)->data<game::level::WiredFields>().AI = "free";
        // This object is not part of the level's own list. It is returned so that the caller can
        // see whether a replay takes it away.
        auto ball = run.addObject("jump_ball", 400, 200);
        ball->data<game::level::WiredFields>().AI = "jumpBall";
        // Gives the shot time to carry the ball away from x = 60 before anything is checked.
        run.app.advanceMs(1500);
        return ball;
    }
};

TEST_F(Replay, AfterThreeSecondsEverythingStandsAsAtTheStart) {
    // Score and death counter are read before play() changes anything; they are the values the
    // replay must return to.
    const double points = game::level::displayFields()->lvlPointValue;
    const auto org = cam().s_spawndeath;
    ObjRef<> ball = play();
    // Without this the later check that the ball is back near 60 would also pass if the cannon had
    // never moved it.
    ASSERT_EQ(obj(kBall)->x != 60, true);
    run.runtime()->replay().resetLevel();
    const double at = run.levelTime();
    EXPECT_TRUE(run.runtime()->replay().isReplaying());
    // During the replay the level counts as not started; the flag is true again by the end of the
    // wait below.
    EXPECT_FALSE(run.runtime()->state().levelStarted);
    // Objects fade back in until about 3.1 s.
    run.advanceToLevelTime(at + 3200);
    // The level runs again about 3010 ms after the call, so at 3200 ms both the replay and the
    // fade are over.
    EXPECT_FALSE(run.runtime()->replay().isReplaying());
    EXPECT_EQ(cam().s_spawndeath, org);
    auto creature = obj(kCreature);
    EXPECT_EQ(creature->alpha, 1);
    EXPECT_TRUE(physics::bodyOf(*creature).isBodyActive());
    EXPECT_FALSE(physics::bodyOf(*creature).isSensor());
    EXPECT_TRUE(creature->data<game::leveldata::LevelObject>().myHealth.asNumber().value_or(0) > 0);
    // Bodies are simulated again by now, so positions get a tolerance of 3 where flags and
    // counters are compared exactly.
    EXPECT_NEAR(obj(kCrate)->x, 300, 3);
    EXPECT_TRUE(obj(kLink)->data<LinkFields>().axisB.isValid());
    // play() left 0 here. Exactly 1 shows that the link was wired again and that it was not
    // counted twice.
    EXPECT_EQ(obj(kCrate)->data<HeldFields>().numOfLinks, 1);
    EXPECT_FALSE(obj(kCannon)->data<CannonFields>().loaded);
    EXPECT_EQ(obj(kCannon)->data<CannonFields>().axis.motorSpeed(), 0);
    EXPECT_NEAR(obj(kBall)->x, 60, 3);
    // The reference tests false once its object is gone, so the ball added in mid-play did not
    // survive into the new attempt.
    EXPECT_FALSE(ball);
    EXPECT_EQ(game::level::AI(*obj(kJumper)), "jumper");
    EXPECT_EQ(game::level::displayFields()->lvlPointValue, points);
    const auto& s = run.runtime()->state();
    EXPECT_TRUE(s.levelRunning);
    EXPECT_FALSE(s.levelPaused);
    EXPECT_TRUE(s.levelStarted);
    EXPECT_TRUE(run.runtime()->ruleCheckOn());
    // Held by its link again, the crate keeps the level from counting as at rest.
    const auto tracked = s.trackedObjects();
    EXPECT_TRUE(std::any_of(tracked.begin(), tracked.end(), [&](const ObjRef<>& o) { return o.same(obj(kCrate)); }));
    const auto catcher = game::level::groundFields()->catcher;
    ASSERT_TRUE(catcher);
    // The catcher's ring must be turning at its normal speed again, not merely exist.
    EXPECT_EQ(catcher->data<game::level::WiredFields>().axis.motorSpeed(), game::level::CatcherPortal::kMotorSpeed);
}

// Makes the second call 1000 ms into the first replay. Had it started the wait again, the level
// would run at about 4010 ms after the first call, past both the 3000 ms limit on the wait and the
// 2910 to 3110 range allowed below.
TEST_F(Replay, TheLevelRunsAgainAboutThreeSecondsAfterTheCallAndASecondCallChangesNothing) {
    play();
    run.runtime()->replay().resetLevel();
    const double at = run.levelTime();
    run.app.advanceMs(1000);
    // Read after the first call, so that any change can come only from the second.
    const int generation = run.runtime()->state().playGeneration;
    run.runtime()->replay().resetLevel();
    EXPECT_EQ(run.runtime()->state().playGeneration, generation);
    EXPECT_TRUE(run.runUntil([&] { return run.runtime()->state().levelRunning; }, 3000));
    // Measured from the first call, not the second, which is what shows that the first timeline
    // went on undisturbed.
    EXPECT_NEAR(run.levelTime() - at, 3010, 100);
    // One wiring: the link holds its crate by one joint.
    EXPECT_EQ(obj(kCrate)->data<HeldFields>().attachedLinkList.size(), 1u);
}

// Starts the replay from a paused level. The pause must be lifted along the way, or the timeline
// could end with the level running but its physics still switched off, hence the three separate
// checks.
TEST_F(Replay, AReplayUnderThePausePanelEndsRunningAndUnpaused) {
    run.runtime()->levelPause();
    run.runtime()->replay().resetLevel();
    run.app.advanceMs(3200);
    EXPECT_FALSE(run.runtime()->state().levelPaused);
    EXPECT_TRUE(run.runtime()->state().levelRunning);
    EXPECT_TRUE(run.g().switches.gamePhysics);
}

TEST_F(Replay, APlainStepOfTheAttemptBeforeDoesNothingInTheNext) {
    bool ran = false;
    // Due 500 ms from now, while the wait after the replay call is 1000 ms. The step would
    // therefore have run if it still belonged to the current attempt.
    game::level::plainAfter(*run.runtime(), 500, [&](game::level::level&) { ran = true; });
    run.runtime()->replay().resetLevel();
    run.app.advanceMs(1000);
    EXPECT_FALSE(ran);
}

} // namespace
