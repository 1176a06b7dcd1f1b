/*
 * Drives touches onto spirits in a running level and checks what becomes of the drawn path, the
 * spirit's flight and the shared HUD and slash state. A saved skill, where one is needed, is
 * written first, then the level is started, then the spirit is made and the drag is fed in frame
 * by frame or as a batch. Results are read from the ghost's points and dots, the path owner,
 * hasFocuse and drawSlash. The cases cover the ways a drag can end: as a path that is flown, as a
 * drop that lets the old flight resume, or cut off by a capture or the level stopping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "interactions/PulseRunner.h"
#include "level/LevelMarks.h"

namespace {

using testsupport::PulseRunner;
using testsupport::Spirit;

// One frame in milliseconds, about 33.3, used as the timing tolerance.
constexpr double kFrame = 1000.0 / 30;

// Fetched again on each call instead of being kept, so it follows whichever level is running; call
// it only after startRunning.
game::LevelHudFields& hud() { return *game::level::hudFields(); }

// The touch listener is what makes a halo steerable by hand: a dropped drag keeps it, a finished
// path takes it away.
bool touchable(const Spirit& s) { return s.halo->hasEventListener("touch"); }

// A drag from the spirit's centre to the right, one move of 20 points a frame.
void dragRight(PulseRunner& run, const Spirit& s, int moves, bool lift = true) {
    // The touch-down itself counts as the first point, so a drag of n moves makes a path of n + 1
    // points. The frame after each phase lets every move be handled singly.
    run.touch("began", s.halo->x, s.halo->y);
    run.app.advanceFrames(1);
    for (int i = 1; i <= moves; ++i) {
        run.touch("moved", s.halo->x + 20 * i, s.halo->y);
        run.app.advanceFrames(1);
    }
    // Without the lift the finger stays down, which is how a path that ends by its length alone
    // can be told from one ended by letting go.
    if (lift) {
        run.touch("ended", s.halo->x + 20 * moves, s.halo->y);
        run.app.advanceFrames(1);
    }
}

// A running level with one spirit at (60, 160).
Spirit oneSpirit(PulseRunner& run) {
    run.startRunning();
    return run.spirit(60, 160);
}

// The same with a saved skill set first.
Spirit spiritWithSkill(PulseRunner& run, game::SaveField game::GlobalSaveRecord::*skill, double value) {
    // The member pointer chooses which skill is written. It is saved before the level starts, so
    // the spirit is built with the skill already in place.
    run.g().g_saveData[1].*skill = value;
    return oneSpirit(run);
}

// fullAt counts the points of a full path, the touch-down point included.
struct LimitCase {
    double power;
    int fullAt;
};

class PathLimit : public ::testing::TestWithParam<LimitCase> {};

// A path that reaches its limit ends on the next move, without a lift. With power 0, 23 moves
// after the touch-down make 24 points and the spirit is still focused; the move to 60 + 20 * 24 =
// 540 then finishes the path.
TEST_P(PathLimit, FullPathStartsWhileTheFingerIsDown) {
    PulseRunner run;
    Spirit s = spiritWithSkill(run, &game::GlobalSaveRecord::skill_power, GetParam().power);
    // Kept now because the halo leaves this place once the path is finished, and the later checks
    // measure from here.
    const double x0 = s.halo->x, y0 = s.halo->y;
    dragRight(run, s, GetParam().fullAt - 1, false);
    EXPECT_EQ(s.ghost().lastPoint, GetParam().fullAt);
    EXPECT_TRUE(s.ghost().isFocus) << "full, but not finished before the next move";
    EXPECT_TRUE(hud().hasFocuse);
    run.touch("moved", x0 + 20 * GetParam().fullAt, y0);
    run.app.advanceFrames(1);
    EXPECT_FALSE(s.ghost().isFocus);
    EXPECT_FALSE(hud().hasFocuse);
    EXPECT_TRUE(s.ghost().isPathing);
    EXPECT_EQ(run.steerable(), 0);
    // Slashing comes back as soon as the path is finished, although the finger is still on the
    // screen.
    EXPECT_TRUE(run.g().drawSlash);
    run.app.advanceMs(300);
    EXPECT_GT(s.halo->x, x0 + 5) << "on its way along the dots";
    EXPECT_NEAR(s.halo->y, y0, 1e-6);
}

// Power 10 already adds one point to the base of 24, and power 1000 adds 50.
INSTANTIATE_TEST_SUITE_P(Paths, PathLimit,
                         ::testing::Values(LimitCase{0, 24}, LimitCase{10, 25}, LimitCase{1000, 74}));

// legMs is the expected time for one 18 point leg between neighbouring dots.
struct SpeedCase {
    double speed, legMs;
};

class LegTime : public ::testing::TestWithParam<SpeedCase> {};

// A dot leaves the list as the spirit passes it, so the time between two removals is the time of
// one leg.
TEST_P(LegTime, EighteenPointLegTakesTheSpeedSkillsTime) {
    PulseRunner run;
    Spirit s = spiritWithSkill(run, &game::GlobalSaveRecord::skill_speed, GetParam().speed);
    dragRight(run, s, 6);
    // The first dot has gone on ahead; legs are timed from dot to dot.
    auto dotsLeft = [&] { return s.ghost().images.size(); };
    const std::size_t start = dotsLeft();
    // The count has to fall twice below the start, so with fewer than three dots the second wait
    // would have no full leg left to time.
    ASSERT_GE(start, 3u);
    ASSERT_TRUE(run.runUntil([&] { return dotsLeft() == start - 1; }, 2000));
    const double t0 = run.app.now();
    ASSERT_TRUE(run.runUntil([&] { return dotsLeft() == start - 2; }, 2000));
    // Removals are only noticed from frame to frame, hence a frame and a millisecond of slack,
    // about 34.3 ms. The slowest accepted leg at speed 1000 is about 105 ms, well below the
    // fastest accepted at speed 0, about 213 ms.
    EXPECT_NEAR(run.app.now() - t0, GetParam().legMs, kFrame + 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, LegTime, ::testing::Values(SpeedCase{0, 247.5}, SpeedCase{1000, 70.7}));

// Two moves and the touch-down make three points, too few for a path. Lifting then drops the drag:
// focus is released, slashing returns and the spirit stays steerable.
TEST(SpiritPaths, ThreePointDragLetsTheSpiritFlyOn) {
    PulseRunner run;
    Spirit s = oneSpirit(run);
    dragRight(run, s, 2);
    EXPECT_EQ(run.steerable(), 1);
    EXPECT_TRUE(touchable(s));
    EXPECT_FALSE(hud().hasFocuse);
    EXPECT_TRUE(run.g().drawSlash);
    const double x = s.halo->x;
    run.app.advanceFrames(3);
    EXPECT_GT(s.halo->x, x) << "the flight to the top right resumed";
    EXPECT_LT(s.halo->y, 160);
}

// The finger jumps (30, 40), a distance of 50, so its direction is (0.6, 0.8). The new point lies
// 18 along that direction, at (70.8, 174.4), and the rest of the jump adds no further points.
TEST(SpiritPaths, FastMoveAddsOnePointEighteenPointsOn) {
    PulseRunner run;
    Spirit s = oneSpirit(run);
    run.touches({{"began", 60, 160}, {"moved", 90, 200}});
    ASSERT_EQ(s.ghost().points.size(), 2u);
    const auto& p = s.ghost().points[1];
    EXPECT_NEAR(p.x, 60 + 18 * 0.6, 1e-9);
    EXPECT_NEAR(p.y, 160 + 18 * 0.8, 1e-9);
    EXPECT_EQ(s.ghost().lastPoint, 2);
}

TEST(SpiritPaths, PathHasDotsAndAGreenArrowTurnedAlongItsLastLeg) {
    PulseRunner run;
    Spirit s = oneSpirit(run);
    run.runtime()->levelPause(true);  // hold the flight so the drawing can be read
    dragRight(run, s, 8);
    const auto& dots = s.ghost().images;
    ASSERT_GE(dots.size(), 2u);
    const auto& arrow = s.ghost().endTwoImage;
    ASSERT_TRUE(arrow);
    // The arrow is not an extra object: it is the last entry of the dot list, so clearing the list
    // takes it along.
    EXPECT_TRUE(arrow.same(dots.back()));
    EXPECT_EQ(arrow->fillColor().g, 255);
    EXPECT_EQ(arrow->fillColor().r, 0);
    EXPECT_NEAR(arrow->rotation, 90, 1e-9) << "pointing right";
    for (const auto& d : dots) EXPECT_DOUBLE_EQ(d->alpha, 0.5);
    EXPECT_FALSE(touchable(s)) << "a drawn path is final";
    EXPECT_EQ(s.image->fillColor().r, 50);
}

TEST(SpiritPaths, FourPointsLiftedAtOnceStillFlyOnPastTheArrow) {
    PulseRunner run;
    Spirit s = oneSpirit(run);
    auto pe = run.pe();
    // Every phase in one frame, as a platform without merged moves would
    // give them: the dots never trailed the finger.
    for (auto [phase, x] : {std::pair{"began", 60.0}, {"moved", 80.0}, {"moved", 100.0}, {"moved", 120.0},
                            {"ended", 120.0}}) {
        engine::Event e;
        e.name = "touch";
        e.phase = phase;
        e.x = x;
        e.y = 160;
        e.target = s.halo;
        pe->otherTouch(e);
    }
    // No value here confirms that the finger was never trailed, the condition this case depends
    // on.
    EXPECT_FALSE(s.ghost().lastY.has_value());
    ASSERT_TRUE(run.runUntil([&] { return s.ghost().images.empty(); }, 2000));
    run.app.advanceMs(1000);
    EXPECT_GT(s.halo->x, 150) << "flying straight on to the right";
    // The path ran level, so after the last dot all of the speed is along x.
    EXPECT_NEAR(engine::physics::bodyOf(*s.halo).getLinearVelocity().x, 80, 1e-6);
}

TEST(SpiritPaths, PathThatKeepsOneDotIsADrop) {
    PulseRunner run;
    Spirit s = oneSpirit(run);
    // Four points, but the first two lie within 18 points of the spirit.
    run.touches({{"began", 45, 160}, {"moved", 65, 160}, {"moved", 87, 160}, {"moved", 107, 160},
                 {"ended", 107, 160}});
    EXPECT_FALSE(s.ghost().isPathing);
    EXPECT_EQ(run.steerable(), 1) << "still steerable, so the level can be won";
    EXPECT_TRUE(touchable(s));
    EXPECT_TRUE(s.ghost().images.empty());
    const double x = s.halo->x;
    run.app.advanceFrames(3);
    EXPECT_GT(s.halo->x, x) << "its flight resumed";
}

// A touch that began elsewhere must not claim the halo it slides over. If it did, the owner would
// still be set and the later touch-down on b would be refused.
TEST(SpiritPaths, SlideOntoAHaloDoesNotBlockATouchDownOnAnother) {
    PulseRunner run;
    run.startRunning();
    Spirit a = run.spirit(200, 160), b = run.spirit(360, 160);
    // A swipe from empty space across spirit a.
    run.touches({{"began", 120, 160}, {"moved", 150, 160}, {"moved", 190, 160}, {"moved", 230, 160},
                 {"ended", 260, 160}});
    EXPECT_FALSE(run.pe()->paths().pathOwner());
    EXPECT_GE(run.segments().size(), 2u) << "the swipe over the halo still slashed";
    run.touches({{"began", 360, 160}});
    EXPECT_TRUE(run.pe()->paths().pathOwner().same(b.halo));
    EXPECT_TRUE(b.ghost().isFocus);
    EXPECT_TRUE(hud().hasFocuse);
}

// While finger 1 draws from a, finger 2 can neither take the ownership nor focus b. Finger 1 then
// goes on undisturbed: its touch-down and three moves give four points.
TEST(SpiritPaths, SecondFingerOnAnotherHaloLeavesTheOwnerAlone) {
    PulseRunner run;
    run.startRunning();
    Spirit a = run.spirit(200, 160), b = run.spirit(360, 160);
    run.touches({{"began", 200, 160}, {"moved", 220, 160}}, 1);
    ASSERT_TRUE(run.app.engine().service<engine::Input>().multitouch()) << "slash off lets a second finger in";
    run.touches({{"began", 360, 160}, {"moved", 380, 160}}, 2);
    EXPECT_TRUE(run.pe()->paths().pathOwner().same(a.halo));
    EXPECT_FALSE(b.ghost().isFocus);
    run.touches({{"moved", 240, 160}, {"moved", 260, 160}}, 1);
    EXPECT_EQ(a.ghost().points.size(), 4u);
}

TEST(SpiritPaths, DyingOwnerCountsAsNone) {
    PulseRunner run;
    run.startRunning();
    Spirit a = run.spirit(200, 160), b = run.spirit(360, 160);
    run.touches({{"began", 200, 160}}, 1);
    // Set by hand while finger 1 is still down, so only the dying mark can free the ownership for
    // b.
    a.ghost().isDieing = true;
    run.touches({{"began", 360, 160}}, 2);
    EXPECT_TRUE(run.pe()->paths().pathOwner().same(b.halo));
}

TEST(SpiritPaths, CaptureDuringADragEndsItAsADrop) {
    PulseRunner run;
    Spirit s = oneSpirit(run);
    run.touches({{"began", 60, 160}, {"moved", 80, 160}, {"moved", 100, 160}, {"moved", 120, 160},
                 {"moved", 140, 160}});
    ASSERT_FALSE(s.ghost().images.empty());
    ASSERT_FALSE(run.g().drawSlash);
    run.pe()->cancelDrag(s.halo);
    EXPECT_TRUE(s.ghost().images.empty());
    EXPECT_FALSE(s.ghost().isFocus);
    EXPECT_FALSE(hud().hasFocuse);
    // The group may not exist at all, which is as good as hidden.
    EXPECT_FALSE(hud().SB_DISGROUP && hud().SB_DISGROUP->isVisible);
    EXPECT_TRUE(run.g().drawSlash);
    EXPECT_FALSE(run.pe()->paths().pathOwner());
    EXPECT_FALSE(run.app.engine().service<engine::Input>().focus(1));
    // This differs from an ordinary drop, where the old flight resumes.
    EXPECT_TRUE(s.ghost().tween->isPaused()) << "the capture moves it, not its old flight";
}

// The next move after the level stops removes the spirit and clears the focus mark, but must not
// switch slashing back on as a drop would.
TEST(SpiritPaths, DrawingAbandonedWhenTheLevelStopsLeavesNoFocusMark) {
    PulseRunner run;
    Spirit s = oneSpirit(run);
    run.touches({{"began", 60, 160}, {"moved", 80, 160}});
    run.runtime()->state().levelRunning = false;
    run.pe()->slashLineMode(false);  // as the end of the level leaves it
    run.touches({{"moved", 100, 160}});
    EXPECT_FALSE(s.halo);
    EXPECT_FALSE(hud().hasFocuse);
    EXPECT_FALSE(run.g().drawSlash);
}

TEST(SpiritPaths, TouchesDuringATutorialAreLeftAlone) {
    PulseRunner run;
    Spirit s = oneSpirit(run);
    // An empty group is enough: its presence alone turns touches away.
    run.g().tutorial_dis = engine::display::newGroup();
    run.touches({{"began", 60, 160}});
    EXPECT_FALSE(s.ghost().isFocus);
    EXPECT_FALSE(run.pe()->paths().pathOwner());
}

// Both spirits need a path before time runs again. The first path leaves the freeze standing; the
// second ends it, clears the GUI mode, hides the freeze display and lets both spirits move.
TEST(SpiritPaths, FreezeEndsWithTheLastPath) {
    PulseRunner run;
    run.startRunning();
    Spirit a = run.spirit(100, 100), b = run.spirit(100, 220);
    run.runtime()->levelPause(true);
    game::level::rootFields()->isTimeFreeze = true;
    game::level::displayFields()->GUI_MODE = "ftime";
    hud().timefreeze_dis->isVisible = true;
    dragRight(run, a, 6);
    // A few frames pass before the position is noted, so the check compares a settled spirit with
    // itself.
    run.app.advanceFrames(3);
    const double ax = a.halo->x;
    run.app.advanceFrames(5);
    EXPECT_EQ(a.halo->x, ax) << "its path waits for the last spirit";
    EXPECT_TRUE(game::level::rootFields()->isTimeFreeze);
    dragRight(run, b, 6);
    run.app.advanceFrames(2);
    EXPECT_FALSE(game::level::rootFields()->isTimeFreeze);
    EXPECT_FALSE(game::level::displayFields()->GUI_MODE.has_value());
    EXPECT_FALSE(hud().timefreeze_dis->isVisible);
    EXPECT_FALSE(run.runtime()->isLevelPaused());
    run.app.advanceFrames(5);
    EXPECT_GT(a.halo->x, ax);
    EXPECT_GT(b.halo->x, 100);
}

} // namespace
