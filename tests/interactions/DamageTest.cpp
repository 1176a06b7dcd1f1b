/*
 * Checks how damage, kills and kill zones change an object's health and what follows from its
 * death. Hits go in through a staged contact or straight into setHealth, and killObject stands for
 * the touch of a kill zone; the results are read from health, alpha, the sounds and the list of
 * recorded calls. Parts of a death run on timers, so the tests move the clock before they look for
 * them. Several repeat a blow on purpose, since points, a loss or a spirit's count may be given
 * once per object, whichever path brought the death.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "interactions/EventsFixture.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/ScreenServices.h"

namespace {

using game::interactions::Kill;
using game::interactions::myHealth;
using testsupport::EventsFixture;
using testsupport::Obj;

struct DamageTest : EventsFixture {
    Obj rock = object("rock");
    // An impact on the creature by the rock at that speed (the creature at rest).
    void hit(const Obj& creature, double speed) {
        collide(creature, rock, 0, speed);
        advance(20);
    }
    long count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

// A hit deals floor(speed) + 0.5 from speed 20 upwards. From 100 health, 99 leaves 0.5 and a
// following 20 deals 20.5, which ends at 0 and not below; 50 and 49 together deal exactly 100, and
// 0 counts as dead.
TEST_F(DamageTest, StrengthsAgainstHealth) {
    struct Case {
        const char* what;
        std::vector<double> speeds;  // each gives floor(speed) + 0.5
        double healthLeft;
    } cases[] = {
        {"100.5 kills", {100}, 0},
        {"99.5 leaves half a point, 20.5 then kills", {99, 20}, 0},
        {"99.5 alone", {99}, 0.5},
        {"50.5 and 49.5 land on exactly 0: dead", {50, 49}, 0},
        {"under 20 does nothing", {19.9}, 100},
        {"20 deals 20.5", {20}, 79.5},
        {"immune by the catalogue", {200}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto blob = object("blob", {{"myHealth", "100"}, {"myValue", "50"}});
        // The case's own text switches the immunity on, so its wording matters.
        blob->data<game::leveldata::LevelObject>().play.isImmune = std::string(c.what).starts_with("immune");
        for (double s : c.speeds) hit(blob, s);
        EXPECT_EQ(myHealth(*blob), c.healthLeft);
    }
}

TEST_F(DamageTest, DeathAwardsPointsOnceAndHides) {
    auto& hud = game::globals().gameUI_dis;
    // The points go to the score fields on this group, which therefore has to exist before the
    // kill.
    hud = engine::display::newGroup(&fresh.app.engine().stage());
    auto blob = object("blob", {{"myHealth", "10"}, {"myValue", "50"}, {"myEvent", "TrackVel"}});
    evt->setHealth(blob, {}, Kill{});
    evt->setHealth(blob, {}, Kill{});
    advance(5);
    EXPECT_EQ(hud->data<game::ScoreBoardFields>().score, 50);
    EXPECT_EQ(blob->alpha, 0);
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](auto& s) { return s.rfind("creature_killed_", 0) == 0; }), 1);
    advance(3400);
    EXPECT_EQ(count("untrack blob"), 1);
    EXPECT_EQ(count("unmove blob"), 1);
}

TEST_F(DamageTest, HitCryOncePer250msAndNeedsOneLeft) {
    auto blob = object("blob", {{"myHealth", "100"}});
    evt->setHealth(blob, {}, 30.5);
    evt->setHealth(blob, {}, 30.5);
    EXPECT_EQ(sounds.size(), 1u);
    advance(260);
    // Two hits of 30.5 left 39, so 39.5 more goes past zero. The 250 ms have passed, so the
    // silence comes from the health rule and not from the wait.
    evt->setHealth(blob, {}, 39.5);  // 0 left: dies, no cry
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(DamageTest, FriendlyDeathLosesTheLevelOnce) {
    auto pal = object("friendly_1", {{"myHealth", "10"}, {"Cmode", "friendy"}, {"myValue", "0"}});
    evt->setHealth(pal, {}, Kill{});
    advance(5);
    evt->setHealth(pal, {}, Kill{});
    advance(5);
    EXPECT_EQ(count("GAMEOVER"), 1);
    EXPECT_TRUE(friendHit);
    EXPECT_EQ(pal->alpha, 1) << "a friendly creature stays visible";
}

TEST_F(DamageTest, FriendlyInKillZoneLosesWithoutTheMark) {
    // The counter is shared because the seam keeps the lambda beyond this test's own scope, where
    // a captured reference could dangle.
    auto spawned = std::make_shared<int>(0);
    evt->seams().level.addDynamicSpawn = [spawned](const Obj&) { ++*spawned; };
    auto pal = object("friendly_1", {{"myHealth", "10"}, {"Cmode", "friendy"}});
    engine::Event e;
    e.name = "collision", e.phase = "began", e.other = pal;
    evt->killObject(e);
    frames(3);
    EXPECT_EQ(count("GAMEOVER"), 1);
    EXPECT_EQ(*spawned, 0) << "neither the red mark nor the message";
    EXPECT_EQ(myHealth(*pal), 0);
}

TEST_F(DamageTest, NoLossAfterTheWin) {
    auto& display = game::globals().level_display;
    display = engine::display::newGroup(&fresh.app.engine().stage());
    // The win is read from this group's fields; once it is set, a friendly death neither ends the
    // game nor sets friendHit.
    display->data<game::LevelDisplayFields>().levelWon = true;
    auto pal = object("friendly_1", {{"myHealth", "10"}, {"Cmode", "friendy"}});
    evt->setHealth(pal, {}, Kill{});
    advance(5);
    EXPECT_EQ(count("GAMEOVER"), 0);
    EXPECT_FALSE(friendHit);
}

TEST_F(DamageTest, KillZoneTouchedTwiceHandledOnce) {
    auto crate = object("crate", {{"myValue", "f"}});
    engine::Event e;
    e.name = "collision", e.phase = "began", e.other = crate;
    evt->killObject(e);
    e.phase = "ended";
    evt->killObject(e);
    advance(10);
    EXPECT_TRUE(marks(crate).hitKillZone);
    EXPECT_FALSE(crate->isVisible) << "no health, no value: hidden and stopped";
    advance(2300);
    EXPECT_EQ(count("unmove crate"), 1);
}

TEST_F(DamageTest, KillZonePutsAFuseOut) {
    auto bomb = object("grey_bomb", {{"myHealth", "1"}});
    auto spark = object("spark");
    marks(bomb).spark = spark;
    engine::Event e;
    e.name = "collision", e.phase = "began", e.other = bomb;
    evt->killObject(e);
    frames(3);  // the zone's step, then the kill's
    EXPECT_FALSE(spark->isVisible);
    EXPECT_EQ(myHealth(*bomb), 0);
}

TEST_F(DamageTest, OnDeadCountsOnceAfter2200msAndStopsAtZero) {
    auto ghosty = object("blue_box_1", {{"myHealth", "10"}, {"myMode", "onDead"}});
    // Three paths report the same death, and one spirit and one count result.
    evt->setHealth(ghosty, {}, Kill{});        // a hit
    engine::Event e;
    e.name = "collision", e.phase = "began", e.other = ghosty;
    evt->killObject(e);                        // a kill zone
    evt->onDeathTrack(ghosty);                 // a path of its own
    frames(3);
    EXPECT_EQ(count("spawnGhost blue_box_1"), 1);
    EXPECT_EQ(ghosty->alpha, 0);
    // Three frames have run already, so this makes 65, or 2167 ms; three more give 2267 and pass
    // the 2200.
    frames(62);  // 2167 ms
    EXPECT_EQ(spawnDeath, 2) << "2000 ms of manager time is 2200 ms";
    frames(3);
    EXPECT_EQ(spawnDeath, 1);
    advance(3000);
    EXPECT_EQ(spawnDeath, 1);

    // A death at a count of 0 must not take it to -1.
    spawnDeath = 0;
    auto second = object("red_box_1", {{"myHealth", "10"}, {"myMode", "onDead"}});
    evt->setHealth(second, {}, Kill{});
    advance(2300);
    EXPECT_EQ(spawnDeath, 0);
}

TEST_F(DamageTest, ReplayGenerationDropsPendingSteps) {
    auto ghosty = object("blue_box_1", {{"myHealth", "10"}, {"myMode", "onDead"}});
    // The count is still waiting on its timer when the generation changes; the waiting step
    // belongs to the old generation and so does nothing.
    evt->setHealth(ghosty, {}, Kill{});
    advance(5);
    ++generation;  // a replay
    advance(2300);
    EXPECT_EQ(spawnDeath, 2) << "the count of the old attempt does not reach the new one";
}

TEST_F(DamageTest, NonFiniteHealthReadsAsAbsent) {
    auto odd = object("blob");
    odd->data<game::leveldata::LevelObject>().myHealth = testsupport::LevelValue::number(std::nan(""));
    evt->setHealth(odd, {}, Kill{});
    advance(5);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(odd->alpha, 1);
}

} // namespace
