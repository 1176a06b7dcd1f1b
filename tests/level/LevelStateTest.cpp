/*
 * Checks the level's shared state and the runtime around it: names, object lists, spirit counts,
 * reset copies, the clock, pausing and the debug star line. Plain parsing and construction tests
 * use a bare LevelState with only the engine's test app, while the rest go through a LevelRunner
 * and reach the state by way of its runtime. Tests that touch the HUD, the clock or pausing start
 * a fixture level first, because those exist only once a level is up. The list tests need no
 * started level and add bare rectangles directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "level/LevelDebug.h"
#include "level/LevelRunner.h"
#include "level/LevelTicks.h"
#include "level/ObjectFields.h"
#include "leveldata/LevelObject.h"

namespace {

using engine::ObjRef;
using game::level::LevelState;
using leveltest::LevelRunner;

TEST(LevelNames, EpisodeAndLevelComeFromPartsTwoAndFour) {
    engine::TestApp app;  // the state takes the visible extents
    const struct {
        const char* name;
        const char* episode;
        int level;
        int page;
    } cases[] = {{"ep_2_lvl_14", "2", 14, 1}, {"ep_3_lvl_30", "3", 30, 2}, {"ep_1_lvl_15", "1", 15, 1},
                 {"ep_1_lvl_16", "1", 16, 2}, {"ep_1_lvl_90", "1", 90, 6}, {"ep_1_lvl_91", "1", 91, 0},
                 {"ep_1_lvl_x", "1", 0, 0},   {"odd", "", 0, 0}};
    for (const auto& c : cases) {
        LevelState s;
        // A part four that is no number reads as level 0, and a name without the parts gives an
        // empty episode and level 0 instead of failing.
        s.setLevel(c.name);
        EXPECT_EQ(s.getEP(), c.episode) << c.name;
        EXPECT_EQ(s.getLV(), c.level) << c.name;
        // A page holds 15 levels: 15 is on page 1, 16 on page 2 and 90 on page 6. Numbers outside
        // 1 to 90 have page 0.
        EXPECT_EQ(game::level::levelPage(s.getLV()), c.page) << c.name;
    }
}

class ListsTest : public ::testing::Test {
protected:
    LevelRunner run;
    // Makes a rectangle with no body and no listener, carrying only the myEvent text that some of
    // the lists look at.
    ObjRef<> object(const char* myEvent = "f") {
        auto r = engine::display::newRect(0, 0, 10, 10);
        r->data<game::leveldata::LevelObject>().myEvent = game::leveldata::LevelValue::text(myEvent);
        return ObjRef<>(r);
    }
};

TEST_F(ListsTest, EachListKeepsItsOwnRuleOnDuplicatesAndDeadRows) {
    LevelState& s = run.runtime()->state();
    auto a = object(), b = object(), still = object("DontTrack");
    // The tracked list takes an object once, whereas the all-moving list below keeps both rows.
    s.addTrackedObjects(a);
    s.addTrackedObjects(a);
    EXPECT_EQ(s.trackedObjects().size(), 1u);
    s.addAllMovinglist(a);
    s.addAllMovinglist(a);
    EXPECT_EQ(s.allMovingList().size(), 2u);
    // Three calls leave one row: "DontTrack" keeps the first object out, and the second name for
    // the same object adds nothing.
    s.addMovingObjects(still, "x");
    s.addMovingObjects(a, "x");
    s.addMovingObjects(a, "y");
    EXPECT_EQ(s.movingCount(), 1u);
    for (auto e : {a, b, still}) s.addEmitterList(e, "E");
    s.removeAllEmitterList();
    EXPECT_EQ(s.emitterCount(), 0u);
    // A destroyed object drops out of every walk.
    s.addTrackedObjects(b);
    run.runtime()->addResetObject(a);
    run.runtime()->addResetObject(a);
    EXPECT_EQ(s.getResetObject().size(), 2u);
    // One removal takes tracked from 2 to 1, and both the reset and the all-moving list from 2 to
    // 0, because their two rows were the same object.
    a->removeSelf();
    EXPECT_EQ(s.trackedObjects().size(), 1u);
    EXPECT_EQ(s.getResetObject().size(), 0u);
    EXPECT_EQ(s.allMovingList().size(), 0u);
}

TEST_F(ListsTest, SpiritCountsHoldAtZeroAndDriveTheFreezeButton) {
    run.startPlayable();
    LevelState& s = run.runtime()->state();
    auto button = game::level::hudFields()->timefreeze_dis;
    EXPECT_EQ(s.getPathingSpirits(), 0);
    // Must be set before the spirits are added, as the button is expected to show as soon as one
    // is active.
    run.g().g_saveData[1].skill_totemtime = 1;
    auto spirit = object();
    s.addActiveSpirits(spirit);
    s.addActiveSpirits(spirit);
    EXPECT_EQ(s.getPathingSpirits(), 1);
    EXPECT_TRUE(button->isVisible);
    // Three subtractions against two adds would go below zero if the count were not held there.
    s.subActiveSpirits();
    s.subActiveSpirits();
    s.subActiveSpirits();
    EXPECT_EQ(s.getActiveSpirits(), 0);
    EXPECT_FALSE(button->isVisible);
    // An empty reference is not added. The pathing count is still 1 even after the subtractions,
    // so it does not follow the active count down.
    s.addSpiritlist({});
    EXPECT_EQ(s.getPathingSpirits(), 1);
}

TEST(PathingSpirits, NoValueBeforeTheStartMakesTheList) {
    engine::TestApp app;
    LevelState s;
    // No value is different from the 0 that a started level reports with no spirits in it.
    EXPECT_FALSE(s.getPathingSpirits().has_value());
}

TEST_F(ListsTest, ResetCopiesTakeTheObjectAsRegistered) {
    auto a = object("TrackVel");
    a->x = 12;
    a->rotation = 30;
    a->alpha = 0.5;
    a->name = "red_box_1";
    a->addEventListener("touch", engine::makeListener([](engine::Event&) { return false; }));
    a->data<game::level::MotionMarks>().lastX = 4;
    // The copies are taken during this call, so everything to be restored has to be set above it.
    // The same call clears the lastX set just before.
    run.runtime()->addResetObject(a);
    const auto& c = a->data<game::level::ResetCopies>();
    EXPECT_EQ(c.resetX, 12);
    EXPECT_EQ(c.resetRot, 30);
    EXPECT_EQ(c.resetAlpha, 0.5);
    EXPECT_EQ(c.resetEventName, "touch");
    EXPECT_TRUE(c._hasEvent);
    EXPECT_TRUE(c.isCreature);
    // The rectangle never had a body, so there is none to copy.
    EXPECT_FALSE(c.resetBody.has_value());
    EXPECT_FALSE(a->data<game::level::MotionMarks>().lastX.has_value());
}

TEST_F(ListsTest, ClearingDynamicSpawnsDestroysWhatWasThereAndKeepsLaterOnes) {
    run.startPlayable();
    run.advanceToLevelTime(900);  // past the run-up, which empties the list
    LevelState& s = run.runtime()->state();
    auto early = object(), late = object();
    s.addDynamicSpawn(early);
    run.runtime()->ticks().clearDynamicSpawns();
    // The clear is given 520 ms to take effect before the next object is added.
    run.app.advanceMs(520);
    EXPECT_FALSE(early);
    s.addDynamicSpawn(late);
    // The long wait shows that the clear does not come round again for an object added after it.
    // The count of 1 below also shows that the destroyed object's row is gone.
    run.app.advanceMs(1500);
    EXPECT_TRUE(late);
    EXPECT_EQ(s.dynamicSpawnCount(), 1u);
}

TEST_F(ListsTest, MyValueReadsOnlyFiniteNumbers) {
    using game::leveldata::LevelValue;
    const struct {
        LevelValue v;
        std::optional<double> read;
    } cases[] = {{LevelValue::number(10), 10.0}, {LevelValue::text("f"), std::nullopt},
                 {LevelValue(), std::nullopt}, {LevelValue::text("ten"), std::nullopt},
                 {LevelValue::number(std::numeric_limits<double>::infinity()), std::nullopt}};
    for (const auto& c : cases) {
        auto a = object();
        a->data<game::leveldata::LevelObject>().myValue = c.v;
        // Text, unset and infinite values all read as nullopt, so callers get either a finite
        // number or nothing.
        EXPECT_EQ(game::level::myValue(*a), c.read);
    }
}

// The clock advances once per pausable second (1100 ms) and holds through a pause.
TEST_F(ListsTest, TheClockHoldsThroughAPause) {
    run.startPlayable();
    auto lvl = run.runtime();
    lvl->ticks().startClock();
    const double armed = run.app.now();
    run.app.advanceMs(200);
    lvl->levelPause(false);
    run.app.advanceMs(500);
    lvl->levelResume();
    run.runUntil([&] { return game::level::clockFields()->gTimer == 1; }, 3000);
    // The 200 ms run before the pause must count: 200 + 500 paused + 900 left = 1600. A timer that
    // began again on resume would take 1800, well outside the tolerance of 40.
    EXPECT_NEAR(run.app.now() - armed, 1100 + 500, 40);
}

// For both settings 0 means on and 1 means off. With sound on, a full pause pauses the channel,
// while an effects-only pause lets it run at volume 0.
struct PauseCase {
    int sound, music;
    bool fxOnly;
    bool paused, silenced;
};

class PauseAudioTest : public ::testing::TestWithParam<PauseCase> {};

// The effects stop whenever sound is on, whatever the music switch says.
TEST_P(PauseAudioTest, EffectsStopWheneverSoundIsOn) {
    const PauseCase c = GetParam();
    LevelRunner run;
    run.startPlayable();
    auto& rec = game::globals().g_saveData[1];
    rec.sound_setting = c.sound;
    rec.music_setting = c.music;
    auto& audio = engine::audio::get();
    // Starting at full volume makes a later 0 proof that the pause silenced the channel, and the
    // endless loop below keeps the sound from ending by itself.
    audio.setVolume(7, 1);
    audio.play(audio.loadSound("GameFX_Wood_Gear_Turning_LP_02.mp3"), {.channel = 7, .loops = -1});
    run.runtime()->levelPause(c.fxOnly);
    EXPECT_EQ(audio.isChannelPaused(7), c.paused);
    EXPECT_EQ(audio.getVolume(7) == 0, c.silenced);
}

// All eight combinations are listed. Rows that differ only in the music setting expect the same
// result.
INSTANTIATE_TEST_SUITE_P(SoundMusicFx, PauseAudioTest,
                         ::testing::Values(PauseCase{0, 0, false, true, false}, PauseCase{0, 0, true, false, true},
                                           PauseCase{0, 1, false, true, false}, PauseCase{0, 1, true, false, true},
                                           PauseCase{1, 0, false, false, false}, PauseCase{1, 0, true, false, false},
                                           PauseCase{1, 1, false, false, false},
                                           PauseCase{1, 1, true, false, false}));

TEST_F(ListsTest, ResumeTearsDownWhatAFreezeLeftOnTheHud) {
    run.startPlayable();
    auto hud = run.g().gameUI_dis;
    auto& f = hud->data<game::LevelHudFields>();
    // The exit group and the borders are made by hand in place of a real freeze, so that resume
    // has something to tear down.
    f.TFExitDis = engine::ObjRef<>(engine::display::newGroup(hud));
    for (auto& border : f.BORDER) border = engine::ObjRef<>(engine::display::newRect(0, 0, 8, 8, hud));
    hud->alpha = 0;
    run.runtime()->levelPause(true);
    run.runtime()->levelResume();
    EXPECT_FALSE(f.TFExitDis);
    // The borders are only hidden and stay alive for reuse, unlike the exit group, which is
    // destroyed.
    for (auto& border : f.BORDER) EXPECT_FALSE(border->isVisible);
    EXPECT_EQ(hud->alpha, 1);
    EXPECT_FALSE(run.runtime()->isLevelPaused());
}

TEST_F(ListsTest, ACannonsHeldTimerStaysPausedThroughResume) {
    run.startPlayable();
    int fired = 0;
    game::TimerHandle held = game::tnt()->newTimer(100, [&](game::TimerEvent&) { ++fired; });
    // The mark has to be set before the pause, since resume then passes over this timer. The 500
    // ms that follow are five times its delay, so it would have fired if resumed.
    held.setCannonLoaded(true);
    run.runtime()->levelPause(false);
    run.runtime()->levelResume();
    run.app.advanceMs(500);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(held.isPaused());
}

} // namespace

namespace {

TEST(DebugStars, TheThresholdsAreTheTallys) {
    EXPECT_EQ(game::level::starThresholds(1000), "Stars: (2)>=400 (3)>=500");
    // The thresholds are 40% and 50% of the total, rounded: for 1035 these are 414 and 517.5,
    // which becomes 518.
    EXPECT_EQ(game::level::starThresholds(1035), "Stars: (2)>=414 (3)>=518");
}

} // namespace
