/*
 * Checks the pass that, early in a level, turns placed objects into working ones: tallies, timers,
 * joints, sensors, emitters and sounds. Most tests start a playable level, add objects before the
 * pass reaches them, advance level time and read the fields, the state map or the physics bodies.
 * Others let the reader build the objects from spawn lines, which covers the way from file to
 * wired object. What is added must be complete before the pass, at about 600 ms at the latest,
 * while effects such as points, particles and the clock are read much later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/physics/World.h"
#include "level/CatcherPortal.h"
#include "level/LevelRunner.h"
#include "level/MachineRecords.h"
#include "level/Wiring.h"
#include "shell/sound.h"

namespace {

using engine::ObjRef;
using engine::physics::BodyType;
using game::leveldata::LevelObject;
using game::leveldata::LevelValue;
using leveltest::LevelRunner;

// Length of a frame at 30 a second; timings below are allowed a few of these.
constexpr double kFrame = 1000.0 / 30;

// Builds a callback for addObject that sets one text field, chosen by pointer to member. It keeps
// the bare text pointer, so the text must outlive the call, as a literal does.
auto withField(LevelValue LevelObject::*field, const char* text) {
    return [field, text](LevelObject& f) { f.*field = LevelValue::text(text); };
}

// Three blue wisps of 10 make 60, not 30, which fits the nth of a colour counting n times (10 + 20
// + 30). The single green one gives its plain 5, and the red one with 50 is left out. Points end
// at 1000 + 60 + 5.
TEST(Wiring, WispTallyCountsEachColourRunAndLeavesOthersOut) {
    LevelRunner run;
    run.startPlayable();
    const struct {
        const char* colour;
        double value;
    } wisps[] = {{"blue", 10}, {"blue", 10}, {"blue", 10}, {"green", 5}, {"red", 50}};
    for (const auto& w : wisps) {
        auto wisp = run.addObject("wisp", 100, 100, BodyType::Static,
                                  [&](LevelObject& f) { f.myValue = LevelValue::number(w.value); });
        wisp->data<game::level::SpawnKind>().color = w.colour;
    }
    run.advanceToLevelTime(700);
    // Each part of the tally reads as count, then value; the last part is empty because no wisp
    // here belongs to it.
    EXPECT_EQ(run.state()["wispTally"], "3:60,1:5,0:0");
    run.advanceToLevelTime(2900);
    EXPECT_EQ(game::level::displayFields()->lvlPointValue, 1000 + 65);
}

// Wisps as the reader builds them: their colour (on the level fields) counts
// in the tally and the level's points, and they carry the role the collision
// dispatcher hands a spirit's touch on by.
TEST(Wiring, WispsFromTheReaderAreTalliedAndTakeTheWispRole) {
    LevelRunner run;
    run.startPlayable("ep_1_lvl_2", {leveltest::spawnAt("wisp_blue", "wisp_blue.png", 1, 100, 100),
                                     leveltest::spawnAt("wisp_blue", "wisp_blue.png", 2, 140, 100),
                                     leveltest::spawnAt("wisp_green", "wisp_green.png", 3, 180, 100)});
    // Late enough for the wisps' points to have joined the total: 300 and 100 on top of the 1000.
    run.advanceToLevelTime(2900);
    EXPECT_EQ(run.state()["wispTally"], "2:300,1:100,0:0");
    EXPECT_EQ(game::level::displayFields()->lvlPointValue, 1000 + 400);
    auto* wisp = leveltest::named(*run.g().ground_dis, "wisp_green");
    ASSERT_NE(wisp, nullptr);
    EXPECT_EQ(game::level::Cmode(*wisp), "wisp");
}

// The base case for the sums above: 1000 comes from the start itself, not from an object.
TEST(Wiring, NothingValuedGivesAThousand) {
    LevelRunner run;
    run.startPlayable();
    run.advanceToLevelTime(2900);
    EXPECT_EQ(game::level::displayFields()->lvlPointValue, 1000);
}

TEST(Wiring, GravityRampsToTenAboutOneAndAHalfSecondsAfterThePass) {
    LevelRunner run;
    run.startPlayable();
    double firstStep = -1, full = -1;
    // Gravity is sampled once a frame. A step lasts 75 ms, more than two frames, so no step can
    // pass unseen and the first value read must be exactly 0.5.
    while (run.levelTime() < 3000 && full < 0) {
        const double gy = engine::physics::getGravity().y;
        if (firstStep < 0 && gy > 0) {
            firstStep = run.levelTime();
            EXPECT_EQ(gy, 0.5);
        }
        if (gy == 10) full = run.levelTime();
        run.app.advanceFrames(1);
    }
    // The pass ends about 600 ms in; the ramp takes 20 steps of 75 ms.
    EXPECT_NEAR(full - firstStep, 19 * 75, 3 * kFrame);
    EXPECT_NEAR(full, 600 + 1500, 4 * kFrame);
}

// The grace lasts as long as the starup timer is valid. The test looks on both sides of its end,
// and with a pause of 1000 ms both looks move by the same 1000.
TEST(Wiring, ABombsGraceLastsTwoPausableSecondsAndAPauseMovesIt) {
    for (double pauseMs : {0.0, 1000.0}) {
        LevelRunner run;
        run.startPlayable();
        auto bomb = run.addObject("grey_bomb", 150, 100, BodyType::Dynamic, withField(&LevelObject::AI, "bomb"));
        // Waits for the timer rather than for a fixed time, so the grace is measured from the
        // frame in which the bomb was wired.
        run.runUntil([&] { return bomb->data<game::level::WiredFields>().starup.isValid(); }, 2000);
        const double wired = run.app.now();
        if (pauseMs > 0) {
            run.app.advanceMs(300);
            run.runtime()->levelPause(false);
            run.app.advanceMs(pauseMs);
            run.runtime()->levelResume();
        }
        // Advances by what is left up to the check. With the pause, 300 + 1000 ms are already
        // spent of 3100, so about 1800 remain.
        run.app.advanceMs(wired + 2100 + pauseMs - run.app.now());
        EXPECT_TRUE(bomb->data<game::level::WiredFields>().starup.isValid()) << pauseMs;
        run.app.advanceMs(200);
        EXPECT_FALSE(bomb->data<game::level::WiredFields>().starup.isValid()) << pauseMs;
    }
}

TEST(Wiring, TrackedKindsAndTheJumperAreMarked) {
    LevelRunner run;
    run.startPlayable();
    auto tracked = run.addObject("stone", 100, 100, BodyType::Dynamic, withField(&LevelObject::myEvent, "TrackVel"));
    // Given no event at all, so its tracking must follow from the kind of object; the stone is
    // tracked because of its TrackVel event.
    auto glass = run.addObject("glass_pane", 120, 100, BodyType::Static);
    auto jumper = run.addObject("purp_jumper", 140, 100);
    auto attached = run.addObject("plank", 160, 100, BodyType::Dynamic, withField(&LevelObject::myEvent, "DontTrack"));
    run.advanceToLevelTime(900);
    const auto list = run.runtime()->state().trackedObjects();
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(tracked->data<game::level::RunMarks>().iSTracked);
    EXPECT_TRUE(glass->data<game::level::RunMarks>().iSTracked);
    // No fields were set on the jumper, so its AI, its event and its sensor body must all come
    // from the wiring.
    EXPECT_EQ(game::level::AI(*jumper), "jumper");
    EXPECT_EQ(game::level::myEvent(*jumper), "DontTrack");
    EXPECT_TRUE(engine::physics::bodyOf(*jumper).isSensor());
    EXPECT_TRUE(attached->data<game::level::RunMarks>().isAttached);
    // The moving list takes the free dynamic ones only.
    EXPECT_EQ(run.runtime()->state().allMovingList().size(), 2u);
}

// With a sprite wing: one cycle of six frames plays flap 3, 1, 2 in that order.
TEST(Wiring, AFlyersWingFlapsThreeTimesACycleAndIsSilentWhilePaused) {
    LevelRunner run;
    // Sounds are loaded first, since the test listens for busy channels and would hear nothing
    // without them.
    game::require<game::sound>()->loadSounds();
    run.startPlayable();
    auto flyer = run.addObject("flyer_yellow_1", 200, 100, BodyType::Dynamic);
    auto wing = ObjRef<>(engine::display::newRect(0, 0, 4, 4, run.g().ground_dis));
    // The wiring renames the wing to wing_left, which the check further down uses as proof that it
    // was taken up.
    wing->name = "wing";
    flyer->data<game::level::WiredFields>().wing_left = wing;
    run.advanceToLevelTime(300);
    // Stands in for the sprite's own frame events, so the test decides which frame is shown and
    // when.
    const auto frame = [&](const char* phase) {
        engine::Event e;
        e.name = "sprite";
        e.phase = phase;
        wing->dispatchEvent(e);
    };
    auto& audio = engine::audio::get();
    const auto channelsBusy = [&] {
        std::string s;
        // One digit for each channel from 11 to 13, so "001" means that only channel 13 sounds.
        for (int ch : {11, 12, 13}) s += audio.isChannelActive(ch) ? "1" : "0";
        return s;
    };
    EXPECT_EQ(wing->name, "wing_left");
    // One wing frame each sixth of a second, as the sequence shows them.
    std::vector<std::string> heard;
    for (const char* phase : {"loop", "next", "next", "next", "next", "next"}) {
        // Silences the channels before each frame, so a digit can only come from the frame just
        // sent.
        audio.stopAll();
        frame(phase);
        run.app.advanceFrames(5);
        heard.push_back(channelsBusy());
    }
    // The loop event is the cycle's first frame and plays on channel 13, the second frame on 11,
    // the fifth on 12; the other three stay silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"001", "100", "000", "000", "010", "000"}));
    audio.stopAll();
    run.runtime()->levelPause(false);
    // These five frames include the three that made a sound before, so silence here is due to the
    // pause.
    for (const char* p : {"loop", "next", "next", "next", "next"}) frame(p);
    run.app.advanceFrames(2);
    EXPECT_EQ(channelsBusy(), "000");
}

// Shares the run and a way to place a catcher. catcher() must come after startPlayable, which
// makes the level, and before the time at which the wiring is checked.
class CatcherTest : public ::testing::Test {
protected:
    LevelRunner run;
    ObjRef<> catcher(double x) {
        auto c = run.addObject("catcher", x, 120, BodyType::Dynamic, withField(&LevelObject::Cmode, "catcher"));
        // As a sensor without gravity the catcher neither bumps into things nor falls, so it stays
        // where the portal is expected.
        engine::physics::bodyOf(*c).setSensor(true);
        engine::physics::bodyOf(*c).setGravityScale(0);
        return c;
    }
};

TEST_F(CatcherTest, ThePortalTurnsAndTheShimmerFollowsItFromTheHudStep) {
    run.startPlayable();
    auto c = catcher(240);
    run.advanceToLevelTime(300);
    EXPECT_EQ(run.state()["emitters"], "5");
    auto ground = run.g().ground_dis->data<game::level::GroundFields>();
    ASSERT_TRUE(ground.Emitter);
    EXPECT_TRUE(c->data<game::level::WiredFields>().axis.isMotorEnabled());
    // The emitters exist from the wiring on but give no particles until the HUD step. 2700 ms lies
    // before it and 3600 after it.
    run.advanceToLevelTime(2700);
    EXPECT_EQ(run.state()["particles"], "0");
    // The tick turns it to the catcher's angle of its frame (75 degrees a second).
    EXPECT_NE(c->rotation, 0);
    // At 75 degrees a second a frame turns the portal by 2.5 degrees, so 5 allows the emitter to
    // trail by two frames.
    EXPECT_NEAR(ground.Emitter->rotation, c->rotation, 5);
    run.advanceToLevelTime(3600);
    EXPECT_NE(run.state()["particles"], "0");
    EXPECT_NEAR(ground.Emitter->rotation, c->rotation, 5);
}

TEST_F(CatcherTest, WithTwoCatchersTheShimmerStaysWithTheFirst) {
    run.startPlayable();
    auto first = catcher(100), second = catcher(380);
    run.advanceToLevelTime(300);
    auto& ground = run.g().ground_dis->data<game::level::GroundFields>();
    // The two fields go different ways: catcher is overwritten by each new one and ends at the
    // second, while shimmerCatcher keeps the first. The count of emitters stays at 5 rather than
    // doubling.
    EXPECT_TRUE(ground.catcher.same(second));
    EXPECT_TRUE(ground.shimmerCatcher.same(first));
    EXPECT_EQ(run.state()["emitters"], "5");
    EXPECT_TRUE(game::level::rootFields()->ring);
    auto hudRing = game::level::hudFields()->catcher;
    ASSERT_TRUE(hudRing);
    EXPECT_EQ(hudRing->x, first->x);
    EXPECT_EQ(ground.Emitter->x, first->x);
}

TEST_F(CatcherTest, ThreeHudSensorsSitOverTheButtons) {
    run.startPlayable();
    run.advanceToLevelTime(200);
    // Collected in child order, so both the set of sensors and the order in which they were made
    // are fixed.
    std::vector<std::string> ids;
    for (const auto& child : run.g().ground_dis->children())
        if (child->id == "GEAR" || child->id == "REPLAY" || child->id == "SPIRIT") {
            ids.push_back(child->id);
            EXPECT_EQ(child->alpha, 0);
            EXPECT_TRUE(engine::physics::bodyOf(*child).isSensor());
        }
    EXPECT_EQ(ids, (std::vector<std::string>{"GEAR", "REPLAY", "SPIRIT"}));
}

} // namespace

namespace {

// The shimmer is drawn: after the HUD step the portal's particles light
// pixels around the catcher that the captured background alone leaves dark.
TEST(PortalPicture, TheShimmerIsDrawnAroundTheCatcher) {
    // Runs once at each width, with the high resolution flag set only for 960.
    for (int width : {480, 960}) {
        LevelRunner run(width == 960 ? "linux" : "win-simulator", width == 960);
        run.startPlayable();
        auto c = run.addObject("catcher", 240, 160, BodyType::Dynamic, withField(&LevelObject::Cmode, "catcher"));
        engine::physics::bodyOf(*c).setSensor(true);
        engine::physics::bodyOf(*c).setGravityScale(0);
        c->alpha = 0;  // only the particles show
        run.advanceToLevelTime(4200);
        // Pictures are written only when the variable names a directory; the test's outcome does
        // not depend on it.
        if (const char* dir = std::getenv("SP_LEVEL_SHOTS"))
            run.app.screenshot(std::string(dir) + "/shimmer-" + std::to_string(width) + ".png");
        ASSERT_NE(run.state()["particles"], "0");
        int lit = 0;
        // Level points are scaled to screen pixels: at 960 wide k is 2, so the corner at (200,
        // 120) is read at pixel (400, 240).
        const double k = width / 480.0;
        for (int dy = -40; dy <= 40; dy += 4)
            for (int dx = -40; dx <= 40; dx += 4) {
                const auto p = engine::unpack(run.app.pixel(static_cast<int>((240 + dx) * k),
                                                            static_cast<int>((160 + dy) * k)));
                // The three channels add up to 765 at most. A sum above 200 counts as lit, and one
                // such sample among the 441 of the grid is enough.
                if (p.r + p.g + p.b > 200) ++lit;
            }
        EXPECT_GT(lit, 0) << width;
    }
}

} // namespace

namespace {

// The turn is timed from the frame in which the bubble appears. The extra 100 ms would add about
// 2.2 degrees if the gem kept turning, still within the 3 allowed.
TEST(WiringKinds, AGemSpinsOnceEverySixteenAndAHalfSecondsUnderAStillBubble) {
    LevelRunner run;
    run.startPlayable();
    auto gem = run.addObject("gem_blue", 200, 100, BodyType::Static);
    gem->data<game::level::SpawnKind>().isGem = true;
    run.runUntil([&] { return static_cast<bool>(gem->data<game::level::WiredFields>().bubble); }, 2000);
    auto bubble = gem->data<game::level::WiredFields>().bubble;
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->alpha, 0.5);
    EXPECT_TRUE(engine::physics::bodyOf(*gem).isSensor());
    run.app.advanceMs(16500 + 100);
    EXPECT_NEAR(gem->rotation, 360, 3);
    EXPECT_EQ(bubble->rotation, 0);
}

TEST(WiringKinds, AWispDriftsNearItsHomeAndStopsOnceTheLevelIsWon) {
    LevelRunner run;
    run.startPlayable();
    auto wisp = run.addObject("wisp", 300, 100, BodyType::Static);
    double far = 0;
    // 300 frames are ten seconds of drift. The largest distance on either axis must be above 0, so
    // it did move, and at most 9, so it stays near home.
    for (int i = 0; i < 300; ++i) {
        run.app.advanceFrames(1);
        far = std::max({far, std::abs(wisp->x - 300), std::abs(wisp->y - 100)});
    }
    EXPECT_GT(far, 0);
    EXPECT_LE(far, 9);
    game::level::displayFields()->levelWon = true;
    // A drift already under way may finish first; only after these 4 seconds must the position
    // hold still for another 4.
    run.app.advanceMs(4000);
    const double x = wisp->x;
    run.app.advanceMs(4000);
    EXPECT_EQ(wisp->x, x);
}

// A bobble body as the reader builds it carries its head on its level
// fields; the wiring joins the head there on its pivot. The body, all
// sensors, stands still where it was placed (it would fall through the
// floor as a dynamic body), and carries the head above it.
TEST(WiringKinds, ABobbleBodyFromTheReaderIsJoinedToItsHead) {
    LevelRunner run;
    run.startPlayable("ep_1_lvl_2", {leveltest::spawnAt("bobble_body", "bobble_body.png", 1, 240, 200)});
    run.advanceToLevelTime(2500);
    auto* body = leveltest::named(*run.g().ground_dis, "bobble_body");
    auto* head = leveltest::named(*run.g().ground_dis, "bobble");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    const auto& wired = head->data<game::level::WiredFields>();
    EXPECT_TRUE(wired.axis.isValid());
    // The link runs both ways, body to head and head to body, and both ends are checked against
    // the objects found by name.
    EXPECT_EQ(wired.myBody.get(), body);
    EXPECT_EQ(body->data<game::level::WiredFields>().myHead.get(), head);
    EXPECT_EQ(body->y, 200);
    // The head may sway on its pivot, so its place is checked within 6 units, while the body's y
    // must be exactly the 200 it was given.
    EXPECT_NEAR(head->x, 240, 6);
    EXPECT_NEAR(head->y, 180, 6);
}

} // namespace

namespace {

// Bad pieces are skipped and the rest of the level wires: a catcher of no
// size, a bobble body without its head, a HUD without its controls.
TEST(WiringBadInput, OddObjectsLeaveTheRestWired) {
    LevelRunner run;
    run.startPlayable();
    // Empties the HUD's fields before the wiring reads them, so each control it looks for is
    // missing.
    run.g().gameUI_dis->data<game::LevelHudFields>() = {};
    auto c = run.addObject("catcher", 240, 120, BodyType::Dynamic, withField(&LevelObject::Cmode, "catcher"));
    c.as<engine::Rect>()->setWidth(0);
    c.as<engine::Rect>()->setHeight(0);
    // The image marks this object as a bobble body, but it is added directly and so has no head to
    // join.
    run.addObject("bobble", 100, 100, BodyType::Dynamic, withField(&LevelObject::image, "bobble_body.png"));
    auto tracked = run.addObject("stone", 300, 100, BodyType::Dynamic, withField(&LevelObject::myEvent, "TrackVel"));
    run.advanceToLevelTime(3600);
    // Even the catcher of no size gets its five emitters, and the stone added last is still
    // tracked, so nothing before it stopped the pass.
    EXPECT_EQ(run.state()["emitters"], "5");
    EXPECT_EQ(run.state()["tracked"], "1");
    EXPECT_EQ(run.state()["levelStarted"], "1");
    // Catches a rotation turned into NaN or infinity by a size of zero.
    EXPECT_TRUE(std::isfinite(c->rotation));
}

} // namespace
