/*
 * Checks how a contact between two objects is turned into sounds, handler calls or a lit fuse.
 * Contacts are staged with collide and read back from the recorded sounds and calls, while the
 * bomb's guards are tried directly through onBombCollision. The impact tests share the global list
 * max_cList, which limits how many impacts are evaluated, and a 10 ms lock, so they clear the list
 * or advance the clock where a new hit must count. The dispatch tests expect exactly one handler
 * or none for a pair, which fixes the order of the rules.
 */
#include <gtest/gtest.h>

#include "interactions/ImpactSounds.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "interactions/EventsFixture.h"

namespace {

using testsupport::EventsFixture;
using testsupport::Obj;
using game::interactions::getRandomSound;
using game::interactions::impactStrength;

struct ImpactTest : EventsFixture {
    Obj wood = object("plank"), other = object("stone_001");
    void SetUp() override {
        EventsFixture::SetUp();
        marks(wood).isSound = "wood";
    }
    // A contact whose speeds sum to total: the first moving, the second at rest (speed 1).
    void hitSummed(double total) { collide(wood, other, total - 2, 0); }
};

// A resting body counts as speed 1 and the moving one as its speed plus 1, so a push of total - 2
// sums to total: for 41, 39 + 1 and 0 + 1. The pairs 40/41, 149/150 and 249/250 sit on either side
// of the limits; a lower number in the sound's name means a harder impact.
TEST_F(ImpactTest, SummedSpeedPicksTheStrength) {
    struct Case {
        double total;
        const char* sound;  // "" for none
    } cases[] = {{40, ""}, {41, "wood_drop_3"}, {149, "wood_drop_3"}, {150, "wood_drop_2"},
                 {249, "wood_drop_2"}, {250, "wood_drop_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        sounds.clear();
        // A sounding hit leaves two entries that last 660 ms. Kept from case to case they would
        // pass four after the third such hit and silence the rest.
        game::globals().max_cList.clear();
        hitSummed(c.total);
        advance(20);  // past the 10 ms lock
        if (*c.sound) {
            // Both bodies are named: one sound (the second request finds its carrier
            // playing in the real player; the recorder sees both) and two throttle entries.
            ASSERT_FALSE(sounds.empty());
            EXPECT_EQ(sounds[0], c.sound);
            EXPECT_EQ(game::globals().max_cList.size(), 2u);
        } else {
            EXPECT_TRUE(sounds.empty());
            EXPECT_TRUE(game::globals().max_cList.empty());
        }
    }
}

TEST_F(ImpactTest, ThrottleAllowsFourEntriesAndExpiresAfter660ms) {
    auto& list = game::globals().max_cList;
    // The limit is tested before adding: 4 lets one more contact through, whose two entries make
    // 6, and 6 blocks the next.
    list = {1, 2, 3, 4};
    hitSummed(100);
    EXPECT_EQ(sounds.size(), 2u) << "4 entries still evaluate";
    EXPECT_EQ(list.size(), 6u);
    advance(20);
    sounds.clear();
    hitSummed(100);
    EXPECT_TRUE(sounds.empty()) << "more than 4 entries: nothing evaluated";

    list.clear();
    advance(700);  // the old entries' timers fire on an empty list and leave it empty
    EXPECT_TRUE(list.empty());
    hitSummed(100);
    EXPECT_EQ(list.size(), 2u);
    frames(19);  // 633 ms
    EXPECT_EQ(list.size(), 2u) << "600 ms of manager time is 660 ms";
    frames(2);
    EXPECT_TRUE(list.empty());
}

TEST_F(ImpactTest, TenMillisecondLockBetweenEvaluations) {
    hitSummed(100);
    hitSummed(100);
    EXPECT_EQ(sounds.size(), 2u) << "the second contact of the frame found the lock held";
    frames(1);  // more than 10 ms later
    hitSummed(100);
    EXPECT_EQ(sounds.size(), 4u);
}

TEST_F(ImpactTest, FirstWithoutMaterialSoundsTheSecondBySpeedAlone) {
    Obj plain = object("crate");
    marks(other).isSound = "stone";
    // The first's 500 is left out: 159 + 1 = 160 falls into 150 to 249 and gives stone_2, where
    // the sum of 661 would have counted as the hardest impact.
    collide(plain, other, 500, 159);  // the second's own speed is 160
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], "stone_2");
}

// Built objects carry their material in the catalogue's fields only.
TEST_F(ImpactTest, TheCataloguesMaterialSounds) {
    Obj plain = object("crate");
    Obj rock = object("rock");
    rock->data<game::leveldata::LevelObject>().play.isSound = "stone";
    collide(plain, rock, 500, 159);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], "stone_2");
}

TEST(ImpactTable, MaterialsAndStrengths) {
    EXPECT_EQ(getRandomSound("jumperBounce", "med"), "jumperbounce_1");
    EXPECT_EQ(getRandomSound("stoneball", "low"), "stone_ball_3");
    // No sound is listed for a hard hit on glass, and 40 is still too slow for any strength; both
    // answer with nullopt, not with a default.
    EXPECT_EQ(getRandomSound("glass", "hard"), std::nullopt);
    EXPECT_EQ(impactStrength(40), std::nullopt);
}

struct RuleTest : EventsFixture {};

// One guard is tried at a time, with the one before it restored, so each silence has a single
// cause. The last contact uses the same pair with no guard in force; without it, a dispatch that
// never worked would pass too.
TEST_F(RuleTest, GuardsStopTheDispatch) {
    Obj gem = object("gem_1", {{"AI", "gem"}}), rock = object("rock");
    collide(gem, rock, 0, 0, "ended");
    delay = true;
    collide(gem, rock);
    delay = false, running = false;
    collide(gem, rock);
    running = true;
    gem->alpha = 0;
    collide(gem, rock);
    EXPECT_TRUE(calls.empty());
    gem->alpha = 1;
    collide(gem, rock);
    EXPECT_EQ(calls, (std::vector<std::string>{"COL_GEM gem_1 rock"}));
}

// The rows are built by functions so that every pair is made fresh, without marks left by another
// row. An expected call names the handler and then both objects in the order they were passed.
TEST_F(RuleTest, Precedence) {
    struct Case {
        const char* what;
        std::function<std::pair<Obj, Obj>()> make;
        const char* expected;  // "" for no handler
    } cases[] = {
        {"bouncer over noDamage",
         [&] {
             auto b = object("bam_bouncer");
             marks(b).isBouncer = true;
             return std::pair{b, object("rock", {{"myReact", "noDamage"}})};
         },
         "COL_BOUNCER bam_bouncer rock"},
        {"cannon over health",
         [&] { return std::pair{object("blob", {{"myHealth", "100"}}), object("cannon", {{"Cmode", "cannon"}, {"myHealth", "5"}})}; },
         "COL_CANNON blob cannon"},
        {"gem with both marked",
         [&] {
             auto a = object("g1", {{"AI", "gem"}}), b = object("g2", {{"AI", "gem"}});
             // A pair of gems is dropped when both carry gemHit; with one marked, as in the next
             // row, the gem is still handled.
             marks(a).gemHit = marks(b).gemHit = true;
             return std::pair{a, b};
         },
         ""},
        {"gem with one marked",
         [&] {
             auto a = object("g1", {{"AI", "gem"}});
             marks(a).gemHit = true;
             return std::pair{a, object("rock")};
         },
         "COL_GEM g1 rock"},
        {"ghost and wisp", [&] { return std::pair{object("w", {{"Cmode", "wisp"}}), object("s", {{"Cmode", "ghost"}})}; },
         "COL_GHOSTWISP w s"},
        {"ghost and catcher by text",
         [&] { return std::pair{object("s", {{"Cmode", "ghost"}}), object("c", {{"Cmode", "catcher"}})}; },
         "COL_CATHCHER s c"},
        {"bobble pushed by the first", [&] { return std::pair{object("rock"), object("bob", {{"AI", "bobble"}})}; },
         "COL_BOBBLEHEAD rock bob left"},
        {"slash on a breaking link",
         [&] {
             auto link = object("link"), line = object("line");
             // With isBreaking set, another slash is ignored. The next row leaves it out and puts
             // the line first, and the handler is called in that order too.
             marks(link).canBreak = marks(link).isBreaking = true;
             marks(line).isBreaker = true;
             return std::pair{link, line};
         },
         ""},
        {"slash on a link",
         [&] {
             auto link = object("link"), line = object("line");
             marks(link).canBreak = true;
             marks(line).isBreaker = true;
             return std::pair{line, link};
         },
         "COL_CANBREAK line link"},
        {"kill bar", [&] { return std::pair{object("widgetKiller", {{"Cmode", "kill"}}), object("g", {{"AI", "gem"}})}; },
         ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        auto [a, b] = c.make();
        collide(a, b);
        // Comparing the whole list catches a second handler as well as a wrong one.
        if (*c.expected) EXPECT_EQ(calls, (std::vector<std::string>{c.expected}));
        else EXPECT_TRUE(calls.empty());
    }
}

struct BombTest : EventsFixture {
    Obj bomb = object("grey_bomb"), spark = object("spark");
    void SetUp() override {
        EventsFixture::SetUp();
        spark->isVisible = false;
        marks(bomb).spark = spark;
    }
};

// The bouncer gets no isBouncer mark here, so its name alone sets it apart from the rock, whose
// noDamage prevents the lighting.
TEST_F(BombTest, GuardsAgainstLighting) {
    struct Case {
        const char* what;
        std::function<Obj()> hitter;
        std::function<void()> prepare;
        bool lit;
    } cases[] = {
        {"a creature", [&] { return object("blob"); }, [] {}, true},
        {"during the start-up", [&] { return object("blob"); }, [&] { marks(bomb).starup = true; }, false},
        {"a noDamage object", [&] { return object("rock", {{"myReact", "noDamage"}}); }, [] {}, false},
        {"the noDamage bouncer", [&] { return object("bam_bouncer", {{"myReact", "noDamage"}}); }, [] {}, true},
        {"a gem", [&] { return object("g", {{"AI", "gem"}}); }, [] {}, false},
        {"a kill bar", [&] { return object("widgetKiller", {{"Cmode", "kill"}}); }, [] {}, false},
        {"already dead", [&] { return object("blob"); }, [&] { marks(bomb).HASDIED = true; }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& m = marks(bomb);
        m.starup = m.HASDIED = false;
        // The bomb is shared by the cases, so the fuse of the one before is cancelled before it is
        // let go; otherwise it could burn on into the next.
        if (m.timer) m.timer->cancel();
        m.timer.reset();
        spark->isVisible = false;
        sounds.clear();
        c.prepare();
        // The handler is called without the dispatcher, so a refusal here is its own and not that
        // of an earlier rule.
        evt->onBombCollision(bomb, c.hitter());
        EXPECT_EQ(spark->isVisible, c.lit);
        EXPECT_EQ(!sounds.empty() && sounds[0] == "bomb_fuse", c.lit);
    }
}

TEST_F(BombTest, LitFuseBlowsAfter3300msAndTheContactGoesOn) {
    Obj blob = object("blob", {{"myHealth", "100"}});
    collide(blob, bomb, 30, 0);
    EXPECT_TRUE(spark->isVisible);
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_TRUE(tracked[0].same(bomb));
    // This stops 50 ms short of the fuse's 3300, and the next 100 pass it.
    advance(3250);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setBomb grey_bomb"), 0);
    advance(100);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setBomb grey_bomb"), 1);
    // A second hit while it burns lights nothing more.
    sounds.clear();
    collide(object("rock"), bomb);
    EXPECT_TRUE(sounds.empty());
}

} // namespace
