/*
 * Drives the joint sounds with real physics bodies and checks the audio calls that come out. A
 * test builds parts on static pivots, sets their angle and speed directly, then polls once and
 * advances a frame so that the requested sounds reach the recorder. The recorder's log is then
 * read back, along with the flags and channel kept on the parts. Log, channels and registry last
 * for a whole test, so tests that loop over cases clean up between them.
 */
#include "shell/l_jointSounds.h"

#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "shell/music.h"
#include "shell/sound.h"

namespace {

namespace ph = engine::physics;
using soundtest::Op;

constexpr const char* kSqueak = "wood_creak_2.mp3";
constexpr const char* kMillLoop = "GameFX_Wood_Gear_Turning_LP_02.mp3";
constexpr const char* kMoverLoop = "GameFX_Wood_Gear_Turning_LP_01.mp3";

// A world without gravity, parts hung on static axles by pivots, and the
// effects the joint sounds use.
class JointSounds : public soundtest::SoundTest {
protected:
    JointSounds() {
        tone("wood_creak_1.mp3", 200);
        tone(kSqueak, 200);
        tone(kMillLoop, 1000);
        tone(kMoverLoop, 1000);
        game::reserveAudioChannels();
        game::require<game::sound>()->loadSounds();
        ph::start();
        ph::setGravity(0, 0);
        js = game::require<game::l_jointSounds>();
        // Drops whatever the setup itself recorded, so the counts in the tests start from zero.
        rec().clearCalls();
    }

    struct Part {
        engine::ObjRef<> obj;
        ph::Joint joint;
        game::JointSoundFields& fields() const { return obj->data<game::JointSoundFields>(); }
    };

    // A part of the given kind, joined at rotation 0, shown at rotation r
    // when it is registered.
    Part part(const std::string& type, double r = 0, bool registered = true) {
        // Each new part stands 50 further right, the first axle at 60 and the third at 160. Parts
        // are 10 wide, so they do not overlap as built.
        const double x = 60 + 50 * static_cast<double>(parts_++);
        auto* axle = engine::display::newRect(x - 2, 98, 4, 4).get();
        ph::addBody(*axle, ph::BodyType::Static);
        auto* p = engine::display::newRect(x - 5, 100, 10, 40).get();
        p->name = type;
        ph::addBody(*p, ph::BodyType::Dynamic);
        Part out{p->ref(), ph::newJoint(ph::JointType::Pivot, *axle, *p, x, 100)};
        out.fields().jointType = type;
        // turn overwrites this rotation before a poll, so r can matter only through what
        // registration took from it. A link registered at 90 is expected to squeak around -90.
        p->rotation = r;
        // A mover is registered with an empty joint although the part does hang on a pivot, so its
        // loop cannot depend on a joint's speed.
        if (registered) js->addJointToList(out.obj, type == "mover" ? ph::Joint() : out.joint);
        return out;
    }
    // What the part's joint reads at the next poll.
    void turn(const Part& p, double speed, double angle = 0) {
        // The rotation is set on the display object and has to be synced to the body, or the joint
        // would still read the old angle.
        p.obj->rotation = angle;
        ph::syncFromObject(*p.obj);
        ph::bodyOf(*p.obj).setAngularVelocity(speed);
    }
    // One poll, and the frame in which its requests play.
    void poll() {
        js->playJointSounds();
        app().advanceFrames(1);
    }
    void pollAt(const Part& p, double speed, double angle = 0) {
        turn(p, speed, angle);
        poll();
    }

    std::shared_ptr<game::l_jointSounds> js;

private:
    int parts_ = 0;
};

TEST_F(JointSounds, LinkSqueaksWhenFastThroughItsRestingWindow) {
    struct Case {
        double rotation, speed, angle;
        bool squeaks;
    };
    // Speed and angle are rounded before they are compared: 39.6 counts as 40 and squeaks, 39 does
    // not; 5.4 counts as 5 and lies inside the window, 5.6 counts as 6 and lies outside. The
    // window reaches 5 degrees to either side of minus the registered rotation. For 90 that is -95
    // to -85; for 270 it is 85 to 95, a full turn away from -270.
    const Case cases[] = {
        {0, 39, 0, false},   {0, 40, 0, true},    {0, -40, 5, true},   {0, 40, -5, true},
        {0, 40, 6, false},   {0, 39.6, 0, true},  {0, 40, 5.4, true},  {0, 40, 5.6, false},
        {90, 40, -95, true}, {90, 40, -85, true}, {90, 40, -84, false}, {90, 40, 90, false},
        {270, 40, 85, true}, {270, 40, 95, true}, {270, 40, 84, false}, {180, 40, -180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << ", " << c.speed << " deg/s at " << c.angle);
        rec().clearCalls();
        // A new link for each case starts with no squeak behind it. With one shared link, the 250
        // ms gap would mute a case that follows a squeak by one frame, and the pitch would
        // alternate.
        Part link = part("link", c.rotation);
        pollAt(link, c.speed, c.angle);
        const auto squeaks = plays(kSqueak);
        ASSERT_EQ(squeaks.size(), c.squeaks ? 1u : 0u);
        if (c.squeaks) {
            EXPECT_EQ(squeaks[0].channel, 15) << "a free channel";
            EXPECT_EQ(squeaks[0].volume, 0.3);
            EXPECT_EQ(squeaks[0].pitch, 2);
            EXPECT_TRUE(calls(Op::SetPosition).empty()) << "a link squeaks without a carrier";
        }
        // Without this the links of earlier cases would be polled again, and a squeak still
        // playing would keep channel 15 from the next case.
        js->removeJointFromList(link.obj);
        rec().stopAll();
    }
}

TEST_F(JointSounds, SqueaksComeAtLeast250msApartAndAlternateInPitch) {
    Part link = part("link");
    // At 60 degrees a second the link turns 2 degrees a frame, so the angle is put back to 0 each
    // time to stay in the window. The first frame at least 250 ms after a squeak is the eighth,
    // about 267 ms on, which puts the squeaks on polls 0, 8, 16 and 24.
    for (int k = 0; k < 30; ++k) pollAt(link, 60, 0);  // 1 s of polls, one per frame
    const auto squeaks = plays(kSqueak);
    ASSERT_EQ(squeaks.size(), 4u);
    for (std::size_t k = 0; k < squeaks.size(); ++k) {
        EXPECT_EQ(squeaks[k].pitch, k % 2 == 0 ? 2 : 3) << k;
        if (k > 0) {
            EXPECT_GE(squeaks[k].time - squeaks[k - 1].time, 250) << k;
        }
    }
}

TEST_F(JointSounds, RegistryKeepsOneEntryPerObjectAndDropsCutLinks) {
    Part link = part("link");
    js->addJointToList(link.obj, link.joint);
    EXPECT_EQ(js->jointList().size(), 1u);
    js->removeJointFromList(link.obj);
    js->removeJointFromList(link.obj);  // not registered: nothing happens
    pollAt(link, 60, 0);
    EXPECT_TRUE(plays(kSqueak).empty()) << "a cut link squeaks no more";
}

TEST_F(JointSounds, EntriesWhoseBodyOrObjectIsGoneAreSkipped) {
    Part noBody = part("link");
    Part removed = part("link");
    Part gear = part("gear");
    gear.joint.setMotorSpeed(10);
    // Each part gets a speed at which it would sound, so the silence below comes from the skipping
    // and not from rest.
    turn(noBody, 60);
    turn(removed, 60);
    turn(gear, 30);
    ph::removeBody(*noBody.obj);
    ph::removeBody(*gear.obj);
    removed.obj->removeSelf();
    EXPECT_FALSE(noBody.joint.isValid());
    poll();
    app().advanceMs(100);
    EXPECT_TRUE(calls(Op::Play).empty());
}

TEST_F(JointSounds, DrivenGearLoopStartsAndStopsWithItsMotion) {
    Part gear = part("gear");
    // A motor speed of 10 makes the gear driven and gives it the mill loop; with the motor at 0 it
    // creaks instead.
    gear.joint.setMotorSpeed(10);
    pollAt(gear, 25);
    auto loops = plays(kMillLoop);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].channel, 14);
    EXPECT_EQ(loops[0].loops, -1);
    EXPECT_EQ(loops[0].pitch, 0.5);
    EXPECT_EQ(loops[0].volume, 0.25);
    EXPECT_EQ(gear.obj->data<game::SoundCarrier>().audioC, 14);
    pollAt(gear, 40);
    EXPECT_EQ(plays(kMillLoop).size(), 1u) << "the pitch is fixed for the loop's life";

    pollAt(gear, 0.4);  // rounds to rest
    const auto stops = calls(Op::Stop, 14);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_FALSE(rec().isChannelActive(14));
    EXPECT_EQ(calls(Op::SetVolume, 14).back().volume, 0);
    EXPECT_FALSE(gear.fields().playMoverSound);

    app().advanceMs(200);  // past the gear's re-trigger guard
    pollAt(gear, -26);
    loops = plays(kMillLoop);
    ASSERT_EQ(loops.size(), 2u) << "turning again starts the loop afresh";
    // The pitch goes by the size of the speed: -26 gives 1, as 26 does, while 25 gave 0.5.
    EXPECT_EQ(loops[1].pitch, 1);
}

TEST_F(JointSounds, LoopEndedElsewhereLeavesItsChannelsNextSoundAlone) {
    Part gear = part("gear");
    gear.joint.setMotorSpeed(10);
    pollAt(gear, 30);
    game::stopGameFX();  // 2 s after a win
    app().advanceMs(600);
    ASSERT_FALSE(rec().isChannelActive(14));
    rec().play(rec().loadSound(kMillLoop), {.channel = 14, .loops = -1});  // a creature's death voice, say
    // At rest the gear would normally stop its loop on channel 14. That loop is already over and
    // the channel holds another sound, so the poll may only forget the channel: no Stop call, and
    // audioC cleared.
    pollAt(gear, 0);
    EXPECT_TRUE(calls(Op::Stop, 14).empty());
    EXPECT_TRUE(rec().isChannelPlaying(14));
    EXPECT_FALSE(gear.obj->data<game::SoundCarrier>().audioC);
}

TEST_F(JointSounds, PitchBySpeed) {
    struct Case {
        double speed;
        double mill, creak;
    };
    // The bands of speed do not meet, and a speed between two of them falls back to pitch 1: 39
    // gives 1.2 and 1.5, 40 gives 1 for both, 42 gives 1.4 and 2. The sign is dropped and the
    // speed rounded, so -62.4 reads as 62.
    const Case cases[] = {
        {6, 0.5, 1},    {9, 0.5, 1},    {10, 0.5, 1},   {12, 0.5, 1.2}, {19, 0.5, 1.2}, {21, 0.5, 1},
        {22, 0.5, 1.5}, {25, 0.5, 1.5}, {26, 1, 1.5},   {28, 1, 1.5},   {30, 1, 1.5},   {32, 1.2, 1.5},
        {39, 1.2, 1.5}, {40, 1, 1},     {42, 1.4, 2},   {59, 1.4, 2},   {61, 1, 1},     {62, 1.5, 3},
        {79, 1.5, 3},   {80, 1, 1},     {82, 2, 4},     {500, 2, 4},    {-62.4, 1.5, 3},
    };
    // One gear serves every case because the registry takes no second one; its motor speed
    // switches it between mill loop and creak.
    Part gear = part("gear");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        for (const bool driven : {true, false}) {
            gear.joint.setMotorSpeed(driven ? 10 : 0);
            rec().clearCalls();
            pollAt(gear, c.speed);
            const auto play = calls(Op::Play);
            ASSERT_EQ(play.size(), 1u) << (driven ? "mill loop" : "creak");
            EXPECT_EQ(play[0].pitch, driven ? c.mill : c.creak) << (driven ? "mill loop" : "creak");
            rec().stopAll();
            pollAt(gear, 0);  // the loop's flag and the creak's both clear
            app().advanceMs(200);
        }
    }
}

TEST_F(JointSounds, LevelThatStopsRunningStopsTheLoop) {
    bool running = true;
    js->levelStat = [&] { return running; };
    Part gear = part("gear");
    gear.joint.setMotorSpeed(10);
    pollAt(gear, 30);
    ASSERT_TRUE(rec().isChannelPlaying(14));
    running = false;
    // The gear still turns at 30, so only the level's state can have ended the loop.
    pollAt(gear, 30);
    EXPECT_EQ(calls(Op::Stop, 14).size(), 1u);
    EXPECT_FALSE(rec().isChannelActive(14));
}

TEST_F(JointSounds, MotorThatReversesEndsTheMillLoop) {
    Part gear = part("gear");
    gear.joint.setMotorSpeed(10);
    pollAt(gear, 30);
    ASSERT_TRUE(rec().isChannelPlaying(14));
    gear.joint.setMotorSpeed(-10);
    // Turning backwards does not rule out a loop by itself, since a gear with its motor at 10
    // starts one at -26. What ends it here is the motor's change of sign.
    pollAt(gear, -30);
    EXPECT_FALSE(rec().isChannelActive(14));
    EXPECT_FALSE(gear.fields().playMoverSound);
}

TEST_F(JointSounds, FreeGearCreaksAboveFiveAndAgainOnlyOnceItsCreakEnds) {
    Part gear = part("gear");
    pollAt(gear, 5);
    EXPECT_TRUE(calls(Op::Play).empty());
    pollAt(gear, 6);
    auto creaks = calls(Op::Play);
    ASSERT_EQ(creaks.size(), 1u);
    EXPECT_EQ(creaks[0].pitch, 1);
    EXPECT_TRUE(creaks[0].sound == "wood_creak_1.mp3" || creaks[0].sound == kSqueak);
    EXPECT_EQ(creaks[0].volume, 0.25);
    const int ch = creaks[0].channel;
    // The limit of 30 polls keeps the test from hanging should the creak not end.
    for (int k = 0; k < 30 && rec().isChannelPlaying(ch); ++k) pollAt(gear, 30);
    EXPECT_EQ(calls(Op::Play).size(), 1u) << "no creak over a creak";
    pollAt(gear, 30);  // finds the creak ended
    pollAt(gear, 30);
    EXPECT_EQ(calls(Op::Play).size(), 2u);
}

TEST_F(JointSounds, OneGearPerLevelUntilTheRegistryIsReset) {
    Part first = part("gear");
    Part second = part("gear");
    EXPECT_EQ(js->jointList().size(), 1u);
    EXPECT_TRUE(js->gearRegistered());
    for (Part* g : {&first, &second}) g->joint.setMotorSpeed(10);
    turn(second, 30);
    poll();
    EXPECT_TRUE(plays(kMillLoop).empty()) << "the second gear gets no sounds";
    pollAt(first, 30);
    ASSERT_TRUE(rec().isChannelPlaying(14));

    // A replay clears the flags and resets the registry; the loop must not
    // run on behind it.
    first.fields().playMoverSound = false;
    js->resetJointList();
    EXPECT_FALSE(rec().isChannelActive(14));
    EXPECT_FALSE(js->gearRegistered());
    // The second gear was refused while the first held the place; the reset has freed it.
    js->addJointToList(second.obj, second.joint);
    app().advanceMs(200);
    pollAt(second, 30);
    ASSERT_EQ(plays(kMillLoop).size(), 2u);
    EXPECT_EQ(plays(kMillLoop)[1].channel, 14);
}

TEST_F(JointSounds, MoverLoopStartsOnItsFirstPoll) {
    setSwitches(1, 0);
    Part mover = part("mover");
    Part other = part("mover");
    poll();
    EXPECT_TRUE(calls(Op::Play).empty()) << "sound off: the loop waits";
    setSwitches(0, 0);
    poll();
    // The second poll must add nothing: the two loops counted below are one for each mover, both
    // on channel 7 and from the one shared stream.
    poll();
    EXPECT_EQ(calls(Op::LoadStream).size(), 1u) << "one stream for every mover";
    const auto loops = plays(kMoverLoop);
    ASSERT_EQ(loops.size(), 2u) << "each mover's first poll";
    for (const auto& l : loops) {
        EXPECT_EQ(l.channel, 7);
        EXPECT_EQ(l.loops, -1);
        EXPECT_EQ(l.fadeMs, 1000);
        EXPECT_EQ(l.volume, 1);
    }
    EXPECT_TRUE(g().myMoverSnd.isValid());
    EXPECT_TRUE(mover.fields().playMoverSound && other.fields().playMoverSound);
}

} // namespace
