// The end of a fuse on hand-built bombs in a real world: the blast's push and
// damage by direction, the default strength, a bomb in a kill zone, and the
// HUD buttons that spirits pass over.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "interactions/Bombs.h"
#include "interactions/HandlersFixture.h"
#include "interactions/HudSensors.h"
#include "leveldata/LevelObject.h"
#include "shell/ScreenServices.h"
#include "shell/sound.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;
using game::interactions::blastHit;

// The impulse is the strength along the unit vector from the blast to the object, with y growing
// downwards. Damage follows the summed sizes of that vector's components: 150 × (1 + 0) = 150
// straight to the right, 150 × (0.707 + 0.707), about 212, on a diagonal. A bomb takes half the
// impulse and no damage, and at the centre, where there is no direction, both are zero.
TEST(BlastHit, PushAndDamageByDirection) {
    // The diagonal cases stay at distance 50 (35.36 on each axis), so they differ from the
    // straight ones in direction alone; u is that direction's component, about 0.707.
    const double d = 50 / std::sqrt(2.0), u = std::sqrt(0.5);
    struct Case {
        const char* where;
        double dx, dy, strength;
        bool bomb;
        double ix, iy, damage;
    } cases[] = {
        {"right", 50, 0, 10, false, 10, 0, 150},
        {"above", 0, -50, 10, false, 0, -10, 150},
        {"up-right", d, -d, 10, false, 10 * u, -10 * u, 300 * u},
        {"down-left", -d, d, 10, false, -10 * u, 10 * u, 300 * u},
        {"left, default strength", -50, 0, 15, false, -15, 0, 150},
        {"a bomb to the right", 50, 0, 10, true, 5, 0, 0},
        {"at the centre", 0, 0, 10, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const auto hit = blastHit(c.dx, c.dy, c.strength, c.bomb);
        EXPECT_NEAR(hit.impulse.x, c.ix, 1e-9);
        EXPECT_NEAR(hit.impulse.y, c.iy, 1e-9);
        EXPECT_NEAR(hit.damage, c.damage, 1e-9);
    }
}

// The bomb and its spark are made as members, before SetUp runs; SetUp then ties them together,
// since setBomb finds the spark to put out through the bomb's marks.
struct BombsTest : HandlersFixture {
    Obj bomb = bodied("grey_bomb", 200, 200, physics::BodyType::Dynamic, {{"myHealth", "1"}});
    Obj spark = object("spark");
    void SetUp() override {
        HandlersFixture::SetUp();
        marks(bomb).spark = spark;
    }
    void strength(double s) {
        bomb->data<game::leveldata::LevelObject>().cam_left = game::leveldata::LevelValue::number(s);
    }
    engine::audio::RecordingAudio& audio() { return *fresh.app.engine().service<engine::audio::Audio>().recording(); }
    // Counts the blasts still on the ground group by their display name, with children numbered
    // from 1.
    long blasts() const {
        long n = 0;
        for (int i = 1; i <= game::globals().ground_dis->numChildren(); ++i)
            n += game::globals().ground_dis->child(i)->name == "circle";
        return n;
    }
};

TEST_F(BombsTest, TheBlastHurtsAndPushesWhatItOverlaps) {
    struct Case {
        const char* what;
        std::optional<double> strength;
        double speed;  // of a 1 kg body after the push, points per second
    } cases[] = {{"strength 10", 10, 10 * 32},
                 {"no strength: 15", std::nullopt, 15 * 32},
                 {"a strength that is not finite reads as none", std::nan(""), 15 * 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Obj b = bodied("grey_bomb", 200, 200), fuse = object("spark");
        marks(b).spark = fuse;
        // The blast's strength travels in cam_left; left unset, it gives 15.
        if (c.strength) b->data<game::leveldata::LevelObject>().cam_left = game::leveldata::LevelValue::number(*c.strength);
        Obj blob = bodied("blob", 250, 200, physics::BodyType::Dynamic, {{"myHealth", "1000"}});
        // An impulse divided by the mass gives the velocity, so the speed is multiplied by the
        // mass again below and the figures don't depend on the blob's weight: strength 10 gives 10
        // × 32 = 320 points per second.
        const double mass = physics::bodyOf(*blob).mass();
        evt->setBomb(b);
        EXPECT_EQ(blasts(), 1);
        frames(3);  // the pair is found, its contact delivered, the push a frame later
        EXPECT_EQ(game::interactions::myHealth(*blob), 850);
        EXPECT_NEAR(physics::bodyOf(*blob).getLinearVelocity().x * mass, c.speed, 1e-3);  // Box2D's floats
        advance(600);
        EXPECT_EQ(blasts(), 0) << "gone 500 ms later";
        // The blob goes before the next case, whose blast at the same place would otherwise meet
        // two of them.
        blob->removeSelf();
    }
}

TEST_F(BombsTest, ABombThatExplodesIsKilledAndHeard) {
    evt->setBomb(bomb);
    frames(1);
    EXPECT_EQ(game::interactions::myHealth(*bomb), 0);
    EXPECT_FALSE(spark->isVisible);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "bomb_explode"), sounds.end());
    EXPECT_FALSE(physics::bodyOf(*bomb).isBodyActive());
    EXPECT_EQ(flags, (std::vector<std::string>{"bombInactive"}));
}

TEST_F(BombsTest, InAKillZoneItJustGoesOut) {
    spark->isVisible = true;
    auto& carrier = spark->data<game::SoundCarrier>();
    carrier.audioC = 9;
    // Earlier calls are dropped so that a Stop found on channel 9 can only come from the bomb
    // going out.
    audio().clearCalls();
    // The mark has to be set before setBomb, which then takes the quiet way out: no circle and no
    // sound, but the fuse's channel is still stopped and bombInactive still sent.
    marks(bomb).hitKillZone = true;
    evt->setBomb(bomb);
    frames(2);
    EXPECT_EQ(blasts(), 0);
    EXPECT_FALSE(spark->isVisible);
    EXPECT_FALSE(carrier.audioC);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(flags, (std::vector<std::string>{"bombInactive"}));
    bool stopped = false;
    for (const auto& call : audio().calls()) stopped = stopped || (call.op == engine::audio::Op::Stop && call.channel == 9);
    EXPECT_TRUE(stopped) << "the fuse loop's channel";
}

TEST_F(BombsTest, TheBlastKnocksABobbleHeadOffUpwards) {
    Obj body = bodied("bobble", 260, 200, physics::BodyType::Dynamic, {{"AI", "bobble"}, {"myHealth", "10"}});
    // With 1000 health the head would outlast the blast's damage, so its death comes from being
    // knocked off.
    Obj head = bodied("head", 260, 170, physics::BodyType::Dynamic,
                      {{"image", "bobble_head_1.png"}, {"myHealth", "1000"}});
    game::interactions::wired(*head).myBody = body;
    game::interactions::wired(*body).myHead = head;
    game::interactions::wired(*head).axis = physics::newJoint(physics::JointType::Pivot, *head, *body, 260, 190);
    evt->setBomb(bomb);
    frames(4);
    EXPECT_EQ(marks(head).hopDir, "right");
    EXPECT_EQ(marks(head).myforce, -40) << "a hop upwards, as from a hit";
    EXPECT_TRUE(marks(head).axisRemoved && game::interactions::hasDied(*head));
    EXPECT_FALSE(game::interactions::wired(*head).axis.isValid());
    EXPECT_EQ(body->alpha, 0);
    EXPECT_NEAR(physics::bodyOf(*head).getLinearVelocity().x, 0, 1e-9) << "a head gets no push";
}

TEST_F(BombsTest, TwoSpiritsCrossingTheReplayButton) {
    auto& hud = game::globals().gameUI_dis->data<game::LevelHudFields>();
    hud.REPLAY = engine::display::newGroup(game::globals().gameUI_dis);
    Obj sensor = object("REPLAY");
    sensor->id = "REPLAY";
    Obj core1 = object("spirit1"), core2 = object("spirit2"), wing = object("wing");
    // Two different spirits share the core's id mainBody, and the wing has not got it, which is
    // how the handler tells a core from other parts.
    core1->id = core2->id = "mainBody";
    auto cross = [&](const Obj& part, const char* phase) {
        game::interactions::buttonCollision(sensor, touching(sensor, part, phase));
    };
    cross(wing, "began");
    EXPECT_EQ(hud.REPLAY->alpha, 1) << "only a core fades it";
    cross(core1, "began");
    cross(core2, "began");
    EXPECT_EQ(hud.REPLAY->alpha, 0);
    // The cores inside are not counted: core2 has not ended yet, and the button is back at full
    // alpha.
    cross(core1, "ended");
    EXPECT_EQ(hud.REPLAY->alpha, 1) << "the first ended brings it back";
}

} // namespace
