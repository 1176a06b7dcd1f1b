/*
 * Tests pluseEvents' mood tick, head sway and head hop on a virtual clock. The fixture swaps the
 * module's callbacks for lambdas that read its two flags and record sounds and InterAct times. A
 * test builds a sprite or a jointed head, calls one method, and reads the result from the object's
 * marks and WiredFields, whose timer handles show whether the next tick was armed. Random moods
 * become repeatable by reseeding the engine just before the call. The tables hold the edge values
 * of each choice, while the single tests move the clock past a timer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/Joint.h"
#include "engine/physics/World.h"
#include "interactions/EventObject.h"
#include "interactions/pluseEvents.h"
#include "level/LevelMarks.h"
#include "support/FreshGame.h"
#include "support/Scenes.h"

namespace {

namespace physics = engine::physics;
using game::interactions::marks;

struct Heard {
    std::string sound;
    std::optional<double> pitch;
    double volume = 0;
};

struct MoodsFixture : ::testing::Test {
    // Declared before pe because members initialise in declaration order: the game must be fresh
    // when require() fetches the module.
    testsupport::FreshGame fresh;
    std::shared_ptr<game::interactions::pluseEvents> pe = game::require<game::interactions::pluseEvents>();
    std::vector<Heard> heard;
    std::vector<double> interActs;
    bool paused = false, running = true;

    void SetUp() override {
        auto& c = pe->calls();
        // The lambdas read the flags when they are called, so a test may change paused or running
        // after SetUp and the next tick sees the new value.
        c.isLevelPaused = [this] { return paused; };
        c.getLevelStat = [this] { return running; };
        // A sound sent without a volume is recorded as 0, so it fails the check for 0.5 instead of
        // passing unnoticed.
        c.playSound = [this](game::PlaySoundOptions o) { heard.push_back({o.soundName, o.pitch, o.volume.value_or(0)}); };
        c.raiseInterAct = [this](double ms) { interActs.push_back(ms); };
    }

    // A creature sprite with the mood sequences (friendly_1 has no "laf").
    engine::ObjRef<engine::Sprite> creature(const std::string& name) {
        std::vector<engine::SpriteSequence> seqs;
        int frame = 1;
        // The counter gives each sequence its own number: idle 1, anger 2, eyes 3, laf 4. The
        // skipped laf is the last one, so the others keep their numbers.
        for (const char* s : {"idle", "anger", "eyes", "laf"}) {
            if (name == "friendly_1" && std::string(s) == "laf") continue;
            seqs.push_back({s, {}, frame++, 1, 0, 0});
        }
        auto sprite = engine::display::newSprite(testsupport::makeStripSheet(4, 4, 4), seqs);
        sprite->name = name;
        game::interactions::Moods::setClip(*sprite, "idle");
        return sprite;
    }

    // The first seed whose first draw of 1 to 100 is r.
    static std::uint64_t seedFor(long r) {
        // The search has no upper bound and ends only on a match, so r must lie within 1 to 100.
        for (std::uint64_t seed = 1;; ++seed)
            if (engine::Random(seed).random(1, 100) == r) return seed;
    }
};

// One row of the mood table. clip and shown are separate because the mark can change while the
// sprite keeps its sequence, as for friendly_1.
struct MoodCase {
    const char* name;
    long r;
    const char* clip;   // curClip after the tick
    const char* shown;  // the sprite's sequence after it
    const char* voice;  // the sound's name before its number, "" when silent
    std::optional<double> pitch;
};

// MoodsFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MoodTable : public MoodsFixture, public ::testing::WithParamInterface<MoodCase> {};

TEST_P(MoodTable, DrawPicksTheMoodAndTheNextTickIsArmed) {
    const MoodCase& c = GetParam();
    auto obj = creature(c.name);
    fresh.app.engine().random().reseed(seedFor(c.r));
    // A twin generator with the same seed. Its first draw, the mood, is thrown away, so its next
    // draw of 1 to 4 foretells the number the tick puts at the end of the sound's name.
    engine::Random probe(seedFor(c.r));
    probe.random(1, 100);
    pe->animatStandard(obj);
    EXPECT_EQ(marks(*obj).curClip, c.clip) << c.name << " r " << c.r;
    EXPECT_EQ(obj->sequence(), c.shown) << c.name << " r " << c.r;
    if (*c.voice) {
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].sound, c.voice + std::to_string(probe.random(1, 4)));
        EXPECT_EQ(heard[0].pitch, c.pitch);
        EXPECT_DOUBLE_EQ(heard[0].volume, 0.5);
    } else {
        EXPECT_TRUE(heard.empty()) << c.name;
    }
    // Checked for silent rows too: whatever the draw, an unpaused tick arms its successor.
    EXPECT_TRUE(obj->data<game::level::WiredFields>().pulse.isValid());
}

// The rows sit on the edges of the draw: 1 is idle, 2 to 10 anger, 11 to 20 eyes, 21 to 30 laf,
// and from 31 on idle again. The rows with r 25 vary the name instead, since several names borrow
// another creature's voice at a pitch of their own.
INSTANTIATE_TEST_SUITE_P(
    Moods, MoodTable,
    ::testing::Values(MoodCase{"simple_1", 1, "idle", "idle", "", std::nullopt},
                      MoodCase{"simple_1", 2, "anger", "anger", "", std::nullopt},
                      MoodCase{"simple_1", 10, "anger", "anger", "", std::nullopt},
                      MoodCase{"simple_1", 11, "eyes", "eyes", "", std::nullopt},
                      MoodCase{"simple_1", 20, "eyes", "eyes", "", std::nullopt},
                      MoodCase{"simple_1", 21, "laf", "laf", "simple_1_", std::nullopt},
                      MoodCase{"yellow_bull_1", 30, "laf", "laf", "yellow_bull_1_", std::nullopt},
                      MoodCase{"simple_1", 31, "idle", "idle", "", std::nullopt},
                      MoodCase{"blue_box_1", 25, "laf", "laf", "clinger_green_", 5},
                      MoodCase{"red_box_1", 25, "laf", "laf", "simple_1_", 0.5},
                      MoodCase{"flyer_yellow_1", 25, "laf", "laf", "yellow_bull_1_", 4},
                      MoodCase{"bobble", 25, "laf", "laf", "yellow_bull_1_", 3.4},
                      MoodCase{"grey_bomb", 25, "laf", "laf", "clinger_green_", 1.5},
                      // Jumpers never laugh, and this one has no voice.
                      MoodCase{"purp_jumper", 25, "idle", "idle", "", std::nullopt},
                      // No laugh to show: only the name changes.
                      MoodCase{"friendly_1", 25, "laf", "idle", "", std::nullopt},
                      MoodCase{"simple_1", 100, "idle", "idle", "", std::nullopt}));

TEST_F(MoodsFixture, LaughingBlueBoxIsBackToIdleAfter550Ms) {
    auto obj = creature("blue_box_1");
    fresh.app.engine().random().reseed(seedFor(25));
    pe->animatStandard(obj);
    ASSERT_EQ(marks(*obj).curClip, "laf");
    // 520 ms is just short of the 550 and the next 60 make 580, just past it, which leaves some
    // room for whole frames on both sides.
    fresh.app.advanceMs(520);
    EXPECT_EQ(obj->sequence(), "laf");
    fresh.app.advanceMs(60);
    EXPECT_EQ(obj->sequence(), "idle");
    EXPECT_EQ(marks(*obj).curClip, "idle");
}

TEST_F(MoodsFixture, MoodsEndInAPauseAndOnALitBomb) {
    auto obj = creature("simple_1");
    paused = true;
    pe->animatStandard(obj);
    EXPECT_FALSE(obj->data<game::level::WiredFields>().pulse.isValid());
    paused = false;
    auto bomb = creature("grey_bomb");
    auto spark = engine::display::newRect(0, 0, 4, 4);
    bomb->data<game::level::WiredFields>().spark = spark;
    pe->animatStandard(bomb);
    EXPECT_FALSE(bomb->data<game::level::WiredFields>().pulse.isValid());
    // The spark is still set on the bomb, only hidden, and the tick is armed again: its visibility
    // decides, not its presence.
    spark->isVisible = false;
    pe->animatStandard(bomb);
    EXPECT_TRUE(bomb->data<game::level::WiredFields>().pulse.isValid());
}

TEST_F(MoodsFixture, TicksFollowEachOtherEverySecondOfManagerTime) {
    auto obj = creature("simple_1");
    pe->animatStandard(obj);
    // A copy of the handle, not a reference: after the tick it still names the first timer, which
    // has run out, while the field already holds a new one.
    auto first = obj->data<game::level::WiredFields>().pulse;
    fresh.app.advanceMs(1050);  // 1100 ms of manager time
    EXPECT_TRUE(first.isValid());
    fresh.app.advanceMs(60);
    EXPECT_FALSE(first.isValid());
    EXPECT_TRUE(obj->data<game::level::WiredFields>().pulse.isValid());
}

// A head on its body by the bobble wiring's pivot: limits of 30 degrees
// either way, motor on at 125 with torque 500.
struct Bobble {
    engine::ObjRef<> body, head;
    physics::Joint axis;
};

// Builds the head free to turn over a static body. The pivot at (240, 168) lies on the centre line
// of both, 18 points below the head's centre at (240, 150) and 2 above the body's top edge at 170.
Bobble bobble() {
    physics::start();
    physics::setGravity(0, 10);
    physics::setVelocityIterations(24);  // the level's solver settings
    physics::setPositionIterations(10);
    Bobble b;
    b.body = engine::display::newRect(230, 170, 20, 20);
    b.head = engine::display::newRect(230, 140, 20, 20);
    physics::addBody(*b.body, physics::BodyType::Static);
    physics::addBody(*b.head, physics::BodyType::Dynamic);
    b.axis = physics::newJoint(physics::JointType::Pivot, *b.head, *b.body, 240, 168);
    b.axis.setRotationLimits(-30, 30);
    b.axis.setLimitEnabled(true);
    b.axis.setMotorEnabled(true);
    b.axis.setMotorSpeed(125);
    b.axis.setMaxMotorTorque(500);
    // bobbleHead gets only the head, so the joint has to be reachable through its fields. b.axis
    // names the same joint, which lets the tests read the motor speed from outside.
    b.head->data<game::level::WiredFields>().axis = b.axis;
    return b;
}

struct SwayCase {
    double rotation, speedAfter;
};

class SwayTable : public MoodsFixture, public ::testing::WithParamInterface<SwayCase> {};

// The limits themselves do not count as past: 30 and -30 keep 125, while 30.5 and -30.5 turn the
// motor. The speeds fit 1 - speed: 1 - 125 = -124, and back again 1 - (-124) = 125.
TEST_P(SwayTable, MotorTurnsBackOnlyPastTheLimit) {
    Bobble b = bobble();
    // Set by hand with no physics step before the call, so the sway sees exactly this angle.
    b.head->rotation = GetParam().rotation;
    pe->bobbleHead(b.head);
    EXPECT_DOUBLE_EQ(b.axis.motorSpeed(), GetParam().speedAfter) << GetParam().rotation;
    EXPECT_TRUE(b.axis.isMotorEnabled());
    EXPECT_TRUE(b.head->data<game::level::WiredFields>().timer2.isValid());
}

INSTANTIATE_TEST_SUITE_P(Moods, SwayTable,
                         ::testing::Values(SwayCase{30, 125}, SwayCase{-30, 125}, SwayCase{30.5, -124},
                                           SwayCase{-30.5, -124}, SwayCase{0, 125}));

TEST_F(MoodsFixture, TheMotorDrivesTheHeadPastItsLimitSoTheSwayReverses) {
    Bobble b = bobble();
    pe->bobbleHead(b.head);
    // By the next sway tick the motor has pushed the head against its limit,
    // and the solver lets it rest just past it: the motor turns back, and
    // the tick after that turns it back again.
    fresh.app.advanceMs(2200 + 50);
    // The sign is kept because the side the head swings to first does not matter; a negative
    // product with the later angle proves that it changed sides.
    const double first = b.head->rotation;
    EXPECT_GT(std::abs(first), 30);
    EXPECT_DOUBLE_EQ(b.axis.motorSpeed(), -124);
    fresh.app.advanceMs(2200);
    EXPECT_GT(std::abs(b.head->rotation), 30);
    EXPECT_LT(b.head->rotation * first, 0) << "swung over to the other limit";
    EXPECT_DOUBLE_EQ(b.axis.motorSpeed(), 125);
}

TEST_F(MoodsFixture, HeadWithoutItsJointStopsSwaying) {
    Bobble b = bobble();
    pe->bobbleHead(b.head);
    auto& w = b.head->data<game::level::WiredFields>();
    ASSERT_TRUE(w.timer2.isValid());
    // The sway timer is already armed at this point. It fires at 2200 ms, finds no joint and arms
    // nothing, so the handle is no longer valid at 2300.
    b.axis.removeSelf();
    fresh.app.advanceMs(2300);
    EXPECT_FALSE(w.timer2.isValid());
}

struct HopCase {
    const char* what;
    const char* hopDir;
    double alpha;
    bool running, paused;
    int sign;        // of the hop's x velocity, 0 for none
    bool rearmed;
};

class HopTable : public MoodsFixture, public ::testing::WithParamInterface<HopCase> {};

// With the joint removed and gravity at 0, any velocity left on the head comes from the hop alone.
// The negative myforce sends it up, as y grows downwards.
TEST_P(HopTable, HopPushesTheWayItWasHitAndRearmsWhileVisible) {
    const HopCase& c = GetParam();
    Bobble b = bobble();
    b.axis.removeSelf();
    physics::setGravity(0, 0);
    b.head->alpha = c.alpha;
    auto& m = marks(*b.head);
    m.hopDir = c.hopDir;
    m.myforce = -40;
    running = c.running;
    paused = c.paused;
    pe->bobbleHeadJump(b.head);
    fresh.app.advanceFrames(2);
    const engine::Point v = physics::bodyOf(*b.head).getLinearVelocity();
    if (c.sign == 0) {
        EXPECT_DOUBLE_EQ(v.x, 0) << c.what;
        EXPECT_TRUE(interActs.empty()) << c.what;
    } else {
        // An x velocity of 0 would count as -1 here, so for the left rows it is the checks on y
        // and on interActs that tell a hop from none.
        EXPECT_EQ(v.x > 0 ? 1 : -1, c.sign) << c.what;
        EXPECT_LT(v.y, 0) << c.what << ": a hop goes up";
        EXPECT_EQ(interActs, std::vector<double>{3000}) << c.what;
    }
    EXPECT_EQ(m.timer && m.timer->isValid(), c.rearmed) << c.what;
}

// A pause alone does not stop the hop while the level runs; the row with neither running nor
// playing has no hop and no timer. At alpha 0.05 the head still hops but is not armed again.
INSTANTIATE_TEST_SUITE_P(
    Moods, HopTable,
    ::testing::Values(HopCase{"right", "right", 1, true, false, 1, true},
                      HopCase{"left", "left", 1, true, false, -1, true},
                      HopCase{"a head at 0.05 hops once more", "right", 0.05, true, false, 1, false},
                      HopCase{"paused while running still hops", "left", 1, true, true, -1, true},
                      HopCase{"not running and paused", "right", 1, false, true, 0, false}));

} // namespace
