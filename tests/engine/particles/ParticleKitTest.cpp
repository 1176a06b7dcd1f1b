/*
 * Runs a ParticleKit through frames and inspects the particles it leaves. A test defines types,
 * creates an emitter, attaches types to it with a rate, duration and delay, and starts it; an
 * update after each app frame then ages, moves and emits particles. A start with true is a
 * one-shot that gives one second's worth of births together, while a plain start spreads them over
 * the duration. live() reads the layers in the tree at that moment, whereas count() reports the
 * state after the last update, so the two can differ just after a start or a clear.
 */
#include <gtest/gtest.h>

#include "ParticleFixture.h"
#include "ParticleScenes.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"

using namespace particletest;

namespace {

// The capture burst's pair: six sparks 10 ms after the start, one star at once.
void captureBurst(KitFixture& f) {
    ParticleTypeDef spark = plainType();
    spark.lifeTime = 3000;
    f.kit.createParticleType("C_BURST", spark);
    ParticleTypeDef star = plainType();
    // The star shows frame 2 and the spark frame 1, which lets countFrame tell them apart once
    // they are collected into one list.
    star.frames = {2};
    star.lifeTime = 1200;
    f.kit.createParticleType("C_STAR", star);
    f.kit.createEmitter("CAPFX", 100, 100, 0, false, false);
    // For a one-shot the 6 is the whole number of sparks; the 5000 ms duration does not multiply
    // it. The delay of 10 ms still applies.
    f.kit.attach("CAPFX", "C_BURST", 6, 5000, 10);
    f.kit.attach("CAPFX", "C_STAR", 1, 6000, 0);
}

long countFrame(const std::vector<Particle>& ps, int frame) {
    return std::count_if(ps.begin(), ps.end(), [&](const Particle& p) { return p.frame == frame; });
}

} // namespace

TEST(ParticleKit, OneShotEmitsEachCountAfterItsDelayThenStops) {
    KitFixture f(25);
    captureBurst(f);
    // The star has no delay and is born inside this call. The sparks are still to come, which
    // keeps the emitter active until the next update.
    f.kit.start("CAPFX", true);
    EXPECT_EQ(countFrame(f.live(), 2), 1) << "the undelayed star comes at once";
    EXPECT_EQ(countFrame(f.live(), 1), 0);
    EXPECT_TRUE(f.kit.isActive("CAPFX"));
    EXPECT_EQ(f.kit.count(), 0) << "nothing drawn before the first update";
    f.run(1);
    EXPECT_EQ(countFrame(f.live(), 1), 6);
    EXPECT_EQ(f.kit.count(), 7);
    EXPECT_FALSE(f.kit.isActive("CAPFX"));
    for (const Particle& p : f.live()) {
        if (p.frame == 1) {
            // The frame ends at 25 ms and the sparks were born at 10, so the update also ages them
            // by the 15 ms in between.
            EXPECT_DOUBLE_EQ(p.age(), 15) << "born at the delay, aged since";
        }
    }
    f.runMs(1175);  // t = 1200: the star's life is over
    EXPECT_EQ(f.kit.count(), 6);
    // This brings the time to 3100 ms. The sparks, born at 10 with a life of 3000, are gone by
    // 3010.
    f.runMs(1900);
    EXPECT_EQ(f.kit.count(), 0) << "no more births after the burst";
    // A second capture gives the whole burst again.
    f.kit.start("CAPFX", true);
    f.run(1);
    EXPECT_EQ(f.kit.count(), 7);
}

TEST(ParticleKit, TwoOneShotStartsInOneFrameBurstWhereTheEmitterStoodEachTime) {
    KitFixture f;
    ParticleTypeDef d = plainType();
    f.kit.createParticleType("STAR_1", d);
    auto e = f.kit.createEmitter("E_WISP_COL", 0, 0, 0, false, false);
    f.kit.attach("E_WISP_COL", "STAR_1", 3, 1500, 0);
    // The emitter is moved between two starts with no update in between. Each start must use the
    // position of that moment; if births waited for the update, all six would be at 300.
    e->x = 50;
    f.kit.start("E_WISP_COL", true);
    e->x = 300;
    f.kit.start("E_WISP_COL", true);
    f.run(1);
    const auto live = f.live();
    ASSERT_EQ(live.size(), 6u);
    EXPECT_EQ(std::count_if(live.begin(), live.end(), [](const Particle& p) { return p.pos.x == 50; }), 3);
    EXPECT_EQ(std::count_if(live.begin(), live.end(), [](const Particle& p) { return p.pos.x == 300; }), 3);
}

TEST(ParticleKit, RepeatingEmittersStartAgainOthersEndWithTheirDuration) {
    struct Case {
        bool loop;
        long countAt6s;
        bool activeAt6s;
    };
    // Two types at 3 per second for 3000 ms: nine births each per run; a
    // repeating run adds nine more by 5666 ms and one at 6000 ms.
    for (const Case c : {Case{true, 2 * 19, true}, Case{false, 2 * 9, false}}) {
        // The types live for 100000 ms, so nothing dies during the test and count() equals the
        // births so far.
        KitFixture f(25);
        f.kit.createParticleType("PORTAL", plainType());
        f.kit.createParticleType("PORTAL2", plainType());
        f.kit.createEmitter("E1", 240, 160, 0, false, c.loop);
        f.kit.attach("E1", "PORTAL", 3, 3000, 0);
        f.kit.attach("E1", "PORTAL2", 3, 3000, 0);
        f.kit.start("E1");
        // Stops one 25 ms frame short of the end of the run. The ninth birth came at about 2667
        // ms, yet the emitter stays active until its full duration has passed.
        f.runMs(2975);
        EXPECT_TRUE(f.kit.isActive("E1"));
        // The total is now 6000 ms. Each type has 9 births from a single run, or 9 + 9 + 1 = 19
        // when repeating, the last one falling exactly on 6000.
        f.runMs(3025);
        EXPECT_EQ(f.kit.count(), c.countAt6s) << "loop " << c.loop;
        EXPECT_EQ(f.kit.isActive("E1"), c.activeAt6s) << "loop " << c.loop;
        f.kit.stop("E1");
        EXPECT_FALSE(f.kit.isActive("E1"));
        f.runMs(1000);
        EXPECT_EQ(f.kit.count(), c.countAt6s) << "stopping leaves the live particles alone";
    }
}

TEST(ParticleKit, CountIsWhatTheLastUpdateLeftAndClearKillsEveryParticle) {
    KitFixture f;
    captureBurst(f);
    f.run(3);
    EXPECT_EQ(f.kit.count(), 0) << "before any start";
    f.kit.start("CAPFX", true);
    f.run(1);
    EXPECT_EQ(f.kit.count(), 7);
    // Empties the layers at once, so live() shows the change before any update; the count is read
    // after one more update.
    f.kit.clear();
    EXPECT_TRUE(f.live().empty());
    f.run(1);
    EXPECT_EQ(f.kit.count(), 0);
    f.kit.start("CAPFX", true);
    f.run(1);
    EXPECT_EQ(f.kit.count(), 7) << "types and emitters outlive a clear";
}

TEST(ParticleKit, FreezeStopsAgeingMovementAndEmissionWakeResumesWhereItWas) {
    KitFixture f(100);
    ParticleTypeDef d = plainType();
    // Speed is in points per second and points upwards here: 600 ms of life at 100 moves a
    // particle 60 points, from y = 300 to 240.
    d.velocityStart = 100;
    f.kit.createParticleType("T", d);
    f.kit.createEmitter("E", 240, 300, 0, false, false);
    f.kit.attach("E", "T", 2, 10000, 0);
    f.kit.start("E");
    f.runMs(400);  // births at 0 (and 500 later)
    // A copy of the particles, so later updates cannot alter the values it is compared with.
    const auto before = f.live();
    ASSERT_EQ(before.size(), 1u);
    const double kitTime = f.kit.time();
    f.kit.freeze();
    f.runMs(3000);
    EXPECT_EQ(f.kit.time(), kitTime);
    const auto frozen = f.live();
    ASSERT_EQ(frozen.size(), 1u) << "no births while frozen";
    EXPECT_EQ(frozen[0].pos.y, before[0].pos.y);
    EXPECT_EQ(frozen[0].age(), before[0].age());
    // A start while frozen makes no particles yet, but it is not lost: its two births appear after
    // wakeUp.
    f.kit.start("E", true);  // queued until the kit wakes
    EXPECT_EQ(f.live().size(), 1u);
    f.kit.wakeUp();
    f.runMs(200);
    const auto woken = f.live();
    // Kit time leaves out the 3000 ms spent frozen, so it stands at 600 although the app's clock
    // has run much further.
    EXPECT_NEAR(f.kit.time(), kitTime + 200, 1e-9);
    // One old particle and two new ones. The plain run would have added a fourth at 500 ms, so the
    // one-shot start took its place.
    ASSERT_EQ(woken.size(), 3u) << "the first particle and the two of the one-shot start";
    EXPECT_NEAR(woken[0].age(), 600, 1e-9);
    EXPECT_NEAR(woken[0].pos.y, 300 - 60, 1e-9);
}

TEST(ParticleKit, TeardownForgetsEverythingAndLeavesNothingRegistered) {
    KitFixture f;
    auto sheet = particlescenes::makeParticleSheet();
    f.kit.setSheet(sheet, sheet->options());
    auto layer6 = display::newGroup();
    particlescenes::buildPortal(f.kit, 240, 160, 0.7, 70);
    particlescenes::buildBurst(f.kit, 100, 100);
    // Moves two of the kit's objects into a group of the test's own, so cleanUp has to find them
    // away from where they were created.
    layer6->insert(f.kit.getEmitter("E1"));
    layer6->insert(f.kit.getField("A1"));
    f.kit.start("E1");
    f.kit.start("BURST", true);
    f.app.engine().runtime().addEventListener("enterFrame", f.kit.enterFrameListener());
    // Plain app frames are enough here, as the registered listener updates the kit on each of
    // them.
    f.app.advanceFrames(10);
    ASSERT_GT(f.kit.count(), 0);
    // Taken before the teardown, because afterwards the kit no longer knows the name. The
    // reference turns false once its object has been removed.
    const ObjRef<> e1 = f.kit.getEmitter("E1");

    f.kit.cleanUp();
    EXPECT_EQ(f.app.engine().runtime().count("enterFrame"), 0u);
    EXPECT_FALSE(e1) << "the kit's objects leave the tree";
    EXPECT_TRUE(f.app.findAll([](const DisplayObject& o) {
                         const std::string k = o.kind();
                         return k == "emitter" || k == "particlefield" || k == "particles";
                     }).empty());
    EXPECT_EQ(f.kit.count(), 0);
    // Starts capturing only now, so the lines found below come from the lookups made after the
    // teardown.
    LogCapture log;
    EXPECT_FALSE(f.kit.getEmitter("E1"));
    EXPECT_FALSE(f.kit.getField("A1"));
    f.kit.start("BURST", true);
    EXPECT_TRUE(log.contains("no emitter E1"));
    EXPECT_TRUE(log.contains("no emitter BURST"));
    // The next level builds the same names again.
    f.kit.setSheet(sheet, sheet->options());
    // Uses the names E1 and A1 a second time, which works only because the teardown dropped the
    // earlier objects.
    particlescenes::buildPortal(f.kit, 240, 160, 0.7, 70);
    f.kit.start("E1");
    f.run(1);
    EXPECT_GT(f.kit.count(), 0);
}

TEST(ParticleKit, DroppingTheKitTakesItsObjectsAndListenerWithIt) {
    TestApp app({.windowWidth = 480, .windowHeight = 320});
    // The lambda is called on the spot so that the kit is destroyed at its closing brace while the
    // app lives on. Only the listener handle is handed out, and it outlives the kit it was made
    // for.
    const ListenerHandle listener = [&] {
        ParticleKit kit(app.engine());
        kit.setSheet(nullptr, threeFrames());
        kit.createParticleType("T", plainType());
        kit.createEmitter("E", 10, 10, 0, true, true);
        kit.attach("E", "T", 5, 1000, 0);
        kit.start("E");
        app.engine().runtime().addEventListener("enterFrame", kit.enterFrameListener());
        app.advanceFrames(3);
        return kit.enterFrameListener();
    }();
    // The kit's objects were on the stage and its listener on the runtime; the end of the kit
    // alone has to clear both.
    EXPECT_EQ(app.stage().numChildren(), 0);
    EXPECT_EQ(app.engine().runtime().count("enterFrame"), 0u);
    Event e;
    EXPECT_FALSE((*listener)(e)) << "a stray copy of the handle is harmless";
}

TEST(ParticleKit, TheSameSeedGivesTheSameParticles) {
    // Builds a new app and kit for each run, so the seed is the only thing that differs between
    // runs.
    const auto runOnce = [](std::uint64_t seed) {
        KitFixture f(1000.0 / 30, seed);
        auto sheet = particlescenes::makeParticleSheet();
        f.kit.setSheet(sheet, sheet->options());
        particlescenes::buildPortal(f.kit, 240, 160, 0.7, 70);
        particlescenes::buildBurst(f.kit, 120, 90);
        f.kit.start("E1");
        std::vector<Point> positions;
        for (int frame = 1; frame <= 60; ++frame) {
            // The turning emitter and a burst at frame 20 bring changing state into the run, so
            // more than a steady stream is compared.
            f.kit.getEmitter("E1")->rotation += 2.5;
            if (frame == 20) f.kit.start("BURST", true);
            f.run(1);
        }
        for (const Particle& p : f.live()) positions.push_back(p.pos);
        return positions;
    };
    const auto a = runOnce(42), b = runOnce(42), c = runOnce(43);
    // Guards the comparison below, since two empty lists would be equal as well.
    ASSERT_GT(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// How many particles a frame emits depends on where the frame falls in
// time; play draws from the engine's stream, which particles must not touch,
// or a level would play otherwise after another level than alone.
TEST(ParticleKit, ParticlesLeaveThePlayStreamAlone) {
    KitFixture f(1000.0 / 30, 7);
    auto sheet = particlescenes::makeParticleSheet();
    f.kit.setSheet(sheet, sheet->options());
    particlescenes::buildPortal(f.kit, 240, 160, 0.7, 70);
    f.kit.start("E1");
    f.run(30);
    // Without live particles the check on the stream would prove nothing.
    ASSERT_FALSE(f.live().empty());
    // Seeded like the fixture. If the particles had taken even one number from the engine's
    // stream, the two generators would be out of step and the next values would differ.
    engine::Random untouched(7);
    EXPECT_EQ(f.app.engine().random().next(), untouched.next());
}

TEST(ParticleKit, UnknownNamesDoNothingAndLogOnce) {
    KitFixture f;
    f.kit.createParticleType("T", plainType());
    f.kit.createEmitter("E", 0, 0, 0, false, false);
    LogCapture log;
    // Five calls with this name follow, through four different methods, and together they may log
    // only one line.
    f.kit.start("nope");
    f.kit.start("nope", true);
    f.kit.stop("nope");
    EXPECT_FALSE(f.kit.isActive("nope"));
    EXPECT_FALSE(f.kit.getEmitter("nope"));
    f.kit.attach("E", "ghost", 1, 1, 0);
    f.kit.attach("E", "ghost", 1, 1, 0);
    // The type was already reported by attach, so this call returns false without adding a second
    // line.
    EXPECT_FALSE(f.kit.setTypeProperty("ghost", "weight", 1.0));
    EXPECT_FALSE(f.kit.getField("A9"));
    EXPECT_FALSE(f.kit.getField("A9"));
    EXPECT_FALSE(f.kit.createField("A2", "repel", 0, 0, 1, 10, false));
    // Two ways to be refused: "bounce" is not a setting at all, while "weight" exists but takes a
    // number, not a bool.
    EXPECT_FALSE(f.kit.setTypeProperty("T", "bounce", 1.0)) << "no such setting";
    EXPECT_FALSE(f.kit.setTypeProperty("T", "weight", true)) << "wrong kind of value";
    // Counts the captured lines that contain the text, because contains() could not tell one
    // report from several.
    const auto lines = [&](std::string_view s) {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const std::string& l) { return l.find(s) != std::string::npos; });
    };
    EXPECT_EQ(lines("no emitter nope"), 1);
    EXPECT_EQ(lines("no particle type ghost"), 1);
    EXPECT_EQ(lines("no field A9"), 1);
    EXPECT_EQ(lines("repel"), 1);
    EXPECT_EQ(lines("cannot set bounce"), 1);
    f.run(2);
    EXPECT_EQ(f.kit.count(), 0);
}

TEST(ParticleKit, AParticleWhoseFrameIsMissingIsNotMade) {
    KitFixture f;
    ParticleTypeDef d = plainType();
    // The sheet has three frames, so 99 cannot be drawn. Frame 1 is valid, which leaves the type
    // partly usable.
    d.frames = {1, 99};
    f.kit.createParticleType("T", d);
    f.kit.createEmitter("E", 0, 0, 0, false, false);
    f.kit.attach("E", "T", 200, 1000, 0);
    LogCapture log;
    f.kit.start("E", true);
    f.run(1);
    // Each of the 200 births picks one of the two listed frames, so about 100 should remain. The
    // wide limits leave room for chance.
    EXPECT_GT(f.kit.count(), 50);
    EXPECT_LT(f.kit.count(), 150);
    EXPECT_EQ(countFrame(f.live(), 1), f.kit.count());
    // Around a hundred births are refused, yet the frame is reported a single time.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("no frame 99") != std::string::npos; }),
              1);
}

TEST(ParticleKit, BadNumbersAreMendedBeforeTheyReachAParticle) {
    KitFixture f;
    ParticleTypeDef d = plainType();
    d.velocityStart = std::nan("");
    d.lifeTime = -5;
    LogCapture log;
    f.kit.createParticleType("T", d);
    EXPECT_TRUE(log.contains("bad velocityStart"));
    f.kit.createEmitter("E", std::nan(""), 10, 0, false, false);
    // An infinite rate would mean endless births within one update. It has to come to nothing,
    // both here and at the second start below.
    f.kit.attach("E", "T", std::numeric_limits<double>::infinity(), 1000, 0);
    f.kit.start("E");
    f.run(3);
    EXPECT_EQ(f.kit.count(), 0) << "an endless rate emits nothing rather than looping for ever";
    // A NaN is refused here and the type keeps its value, whereas createParticleType accepts the
    // definition and replaces the bad number.
    EXPECT_FALSE(f.kit.setTypeProperty("T", "weight", std::nan("")));
    // Gives the type a usable life in place of the -5 from its definition, so the next births last
    // long enough to be counted.
    EXPECT_TRUE(f.kit.setTypeProperty("T", "lifeTime", 1000.0));
    f.kit.attach("E", "T", 2, 1000, 0);
    f.kit.start("E", true);
    f.run(1);
    ASSERT_EQ(f.kit.count(), 2);
    for (const Particle& p : f.live()) {
        EXPECT_EQ(p.pos.x, 0) << "a non-finite position reads as 0";
        // The NaN start velocity was replaced, so the particle stands still; a NaN would fail this
        // comparison.
        EXPECT_EQ(p.vel.y, 0);
    }
}

TEST(ParticleKit, ChangedStartColourReachesLaterBirthsOnly) {
    KitFixture f;
    f.kit.createParticleType("STAR_1", plainType());
    f.kit.createEmitter("E_WISP_COL", 0, 0, 0, false, false);
    f.kit.attach("E_WISP_COL", "STAR_1", 1, 1500, 0);
    // With no delay the first particle is born in this call, before the colour changes, and it
    // keeps its white.
    f.kit.start("E_WISP_COL", true);
    EXPECT_TRUE(f.kit.setTypeProperty("STAR_1", "colorStart", Color{0, 0, 255, 255}));
    f.kit.start("E_WISP_COL", true);
    f.run(1);
    const auto live = f.live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].color, (Color{255, 255, 255, 255}));
    EXPECT_EQ(live[1].color, (Color{0, 0, 255, 255}));
}

TEST(ParticleKit, ParticlesLiveBesideTheirEmitterInItsGroupAndStayWhenItMoves) {
    KitFixture f;
    f.kit.createParticleType("T", plainType());
    auto layer = display::newGroup();
    display::newRect(0, 0, 10, 10, layer);
    auto e = f.kit.createEmitter("E", 30, 40, 0, false, false);
    f.kit.attach("E", "T", 1, 1000, 0);
    // Places the emitter between the two rectangles, so that "just above its emitter" differs from
    // the top of the group.
    layer->insert(e);
    display::newRect(0, 0, 10, 10, layer);
    // Measured with the rectangles and the emitter in place but before any particles exist, so
    // that only the particles could change it.
    const Bounds boundsBefore = layer->localBounds();
    f.kit.start("E", true);
    ASSERT_EQ(f.layers().size(), 1u);
    // A plain pointer into the tree, valid only while that layer exists. The test stops using it
    // before the old layer goes.
    ParticleLayer* particles = f.layers()[0];
    EXPECT_EQ(particles->parent(), layer.get());
    EXPECT_EQ(layer->indexOf(particles), layer->indexOf(e.get()) + 1) << "just above its emitter";
    EXPECT_EQ(f.live()[0].pos, (Point{30, 40})) << "in the group's coordinates";
    EXPECT_EQ(layer->localBounds().width(), boundsBefore.width()) << "particles do not widen the group";
    e->toBack();
    // The layer's place in the group is brought up to date by an update, not by toBack itself.
    // Children count from 1, so index 2 is right behind the emitter at 1.
    f.run(1);
    EXPECT_EQ(layer->indexOf(particles), 2) << "follows its emitter to the back";
    e->x = 200;
    f.run(1);
    EXPECT_EQ(f.live()[0].pos, (Point{30, 40})) << "a live particle does not follow its emitter";
    // Moved to another group, the emitter starts a new layer there; the old
    // one keeps its particles and goes once they are gone.
    auto other = display::newGroup();
    other->insert(e);
    f.kit.start("E", true);
    ASSERT_EQ(f.layers().size(), 2u);
    // Empties both layers. The next update removes the old one, whose emitter has left the group,
    // and keeps the empty layer beside the emitter.
    f.kit.clear();
    f.run(1);
    ASSERT_EQ(f.layers().size(), 1u);
    EXPECT_EQ(f.layers()[0]->parent(), other.get());
}

TEST(ParticleKit, TheRegisteredFrameListenerUpdatesEveryFrame) {
    KitFixture f;
    f.kit.createParticleType("T", plainType());
    f.kit.createEmitter("E", 0, 0, 0, false, true);
    f.kit.attach("E", "T", 40, 1000, 0);
    // Each call returns the same handle. Listeners are removed by identity, so a new handle each
    // time would make the removal below fail.
    EXPECT_EQ(f.kit.enterFrameListener(), f.kit.enterFrameListener());
    f.app.engine().runtime().addEventListener("enterFrame", f.kit.enterFrameListener());
    f.kit.start("E");
    f.app.advanceMs(500);
    // 40 per second is one birth every 25 ms, so 0, 25 and so on up to 500 gives 21.
    EXPECT_EQ(f.kit.count(), 21);
    f.app.engine().runtime().removeEventListener("enterFrame", f.kit.enterFrameListener());
    // The emitter repeats and was never stopped, but without the listener nothing updates the kit,
    // so the count stays where it was.
    f.app.advanceMs(500);
    EXPECT_EQ(f.kit.count(), 21);
}
