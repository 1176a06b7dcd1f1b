/*
 * Checks the skill screen, where points buy steps on three tracks or bombs. setSkills() writes a
 * save and shows it; taps then change skill()->staging(), a working copy, while the save keeps its
 * values. Reset and updateStats() both fill that copy from the save again. Tracks run from 0 to
 * 1000 and show as tenths out of 100. The last test covers the text and bar rules with no screen.
 */
#include <gtest/gtest.h>

#include "ingame/SkillFixture.h"
#include "ingame/SkillStaging.h"

namespace {

using ingametest::SkillGame;
using Pluses = std::array<bool, 4>;

class SkillScreen : public SkillGame {};

TEST_F(SkillScreen, StartsFromTheSaveWithTheNextLevelGroupHidden) {
    setSkills(37, 370, 1000, 0, 2);
    EXPECT_EQ(g().gameSkill_dis->name, "gameSkill_dis");
    EXPECT_EQ(screen().mode, "mainMenu");
    EXPECT_EQ(text(screen().SKILLPOINTS), "37");
    EXPECT_EQ(text(screen().trackText[0]), "37/100");
    EXPECT_EQ(text(screen().trackText[1]), "100/100");
    EXPECT_EQ(text(screen().trackText[2]), "0/100");
    EXPECT_EQ(text(screen().BOMBPOINTS), "2");
    EXPECT_DOUBLE_EQ(screen().BAR[1]->x, screen().barOrgX[1]) << "a full bar";
    // The fill slides rather than shrinks: its full place is barOrgX, and an empty track puts it
    // 178 to the left.
    EXPECT_DOUBLE_EQ(screen().BAR[2]->x, screen().barOrgX[2] - 178) << "no fill";
    EXPECT_FALSE(screen().NLEVELGRP->isVisible);
    EXPECT_EQ(screen().RESET_DIS->alpha, 0);
    EXPECT_TRUE(screen().MENUARROW->isVisible);
    EXPECT_FALSE(screen().MENUCHECK->isVisible);
}

TEST_F(SkillScreen, PlusColoursByPointsThenFullTracks) {
    struct Row {
        long points, power;
        // Entries 0 to 2 are the power, speed and time tracks, entry 3 the bomb.
        Pluses white;
    };
    // A track step costs 10 points and a bomb 100, so 9 points light nothing, 10 the three tracks
    // and 100 the bomb as well. A full power track stays dark however many points there are.
    const Row rows[] = {{9, 0, {false, false, false, false}},   {10, 0, {true, true, true, false}},
                        {99, 0, {true, true, true, false}},     {100, 0, {true, true, true, true}},
                        {100, 1000, {false, true, true, true}}, {9, 1000, {false, false, false, false}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.points) + " points, power " + std::to_string(row.power));
        setSkills(row.points, row.power);
        EXPECT_EQ(pluses(), row.white);
    }
}

TEST_F(SkillScreen, OffGridSavesShowWholeTenthsAndStopAtTheTop) {
    // 995 shows as 99, since the tenths are cut and not rounded. A step of 10 would reach 1005 but
    // stops at 1000, still for the full 10 points; the next tap is refused and the points stay at
    // 90.
    setSkills(100, 995);
    EXPECT_EQ(text(screen().trackText[0]), "99/100");
    showMenuScreen();
    tap("power");
    EXPECT_EQ(skill()->staging().track[0], 1000);
    app().advanceFrames(1);
    tap("power");
    EXPECT_EQ(skill()->staging().track[0], 1000);
    EXPECT_EQ(skill()->staging().points, 90);
}

TEST_F(SkillScreen, TenPointsBuyOneStepThenEverythingIsRefused) {
    setSkills(10);
    showMenuScreen();
    tap("power");
    EXPECT_EQ(skill()->staging().points, 0);
    EXPECT_EQ(skill()->staging().track[0], 10);
    EXPECT_EQ(text(screen().trackText[0]), "1/100");
    for (const char* id : {"power", "speed", "time", "bomb"}) {
        app().advanceFrames(1);
        tap(id);
    }
    // The order is points, tracks, bombs. The first buy took all 10 points, so the four taps after
    // it change nothing.
    EXPECT_EQ(skill()->staging(), (game::SkillStaging{0, {10, 0, 0}, 0}));
    EXPECT_EQ(pluses(), (Pluses{false, false, false, false}));
    EXPECT_TRUE(screen().MENUCHECK->isVisible);
    EXPECT_FALSE(screen().MENUARROW->isVisible);
    EXPECT_EQ(save().skill_points.num(), 10) << "buys stage only";
}

TEST_F(SkillScreen, StagedPower990TakesOneStepTo1000) {
    setSkills(30, 980);
    showMenuScreen();
    tap("power");
    ASSERT_EQ(skill()->staging().track[0], 990);
    app().advanceFrames(1);
    tap("power");
    EXPECT_EQ(skill()->staging().track[0], 1000);
    EXPECT_EQ(text(screen().trackText[0]), "100/100");
    EXPECT_DOUBLE_EQ(screen().BAR[0]->x, screen().barOrgX[0]);
    app().advanceFrames(1);
    tap("power");
    // Two buys took 30 points to 10; the third tap met a full track and cost nothing.
    EXPECT_EQ(skill()->staging().points, 10);
    // The full track's plus stays lit because 10 points would still pay for a step. It goes dark
    // only when the screen is filled from the save, as the colour table above shows.
    EXPECT_TRUE(white(0)) << "a buy colours the pluses by the points alone";
}

TEST_F(SkillScreen, BombsCostAHundredWithNoLimit) {
    setSkills(250, 0, 0, 0, 7);
    showMenuScreen();
    for (int i = 0; i < 3; ++i) {
        tap("bomb");
        app().advanceFrames(1);
    }
    // Two bombs take 250 points to 50 and the count from 7 to 9; the third tap cannot be paid for.
    EXPECT_EQ(skill()->staging().points, 50);
    EXPECT_EQ(skill()->staging().bombs, 9);
    EXPECT_EQ(text(screen().BOMBPOINTS), "9");
    EXPECT_FALSE(white(3));
}

TEST_F(SkillScreen, TapsInOneFrameAreDroppedAndAFrameApartBothCount) {
    setSkills(100);
    showMenuScreen();
    // Both taps wait for the same frame, so this tries the one-tap-per-frame rule: the track gains
    // 10, not 20.
    queueTap(byId("power"));
    queueTap(byId("power"));
    app().advanceFrames(1);
    EXPECT_EQ(skill()->staging().track[0], 10);
    tap("speed");  // the frame after a refused or dropped tap
    EXPECT_EQ(skill()->staging().track[1], 10);
    tap("speed");
    EXPECT_EQ(skill()->staging().track[1], 20);
}

TEST_F(SkillScreen, DiscardPutsTheSavedValuesBackAndHidesTheMarks) {
    setSkills(100);
    showMenuScreen();
    tap("time");
    // The reset control fades in after a buy and ignores taps while transparent, so the fade must
    // finish before it is tapped.
    app().advanceMs(300);
    EXPECT_EQ(screen().RESET_DIS->alpha, 1);
    tap("reset");
    app().advanceMs(300);
    EXPECT_EQ(skill()->staging(), game::stagingFrom(save()));
    EXPECT_EQ(text(screen().trackText[2]), "0/100");
    EXPECT_EQ(screen().RESET_DIS->alpha, 0);
    EXPECT_TRUE(screen().MENUARROW->isVisible);
    EXPECT_FALSE(screen().MENUCHECK->isVisible);
}

TEST_F(SkillScreen, HiddenControlsAndUnknownIdsDoNothing) {
    setSkills(100);
    showMenuScreen();
    tap("reset");  // transparent: nothing staged
    tap("nextLevel");  // hidden outside next-level mode
    engine::Event odd = game::FakeTap(byId("power"), "sparkle");
    // Called directly, since no control on the screen carries this id.
    skill()->skillTap(odd);
    app().advanceFrames(1);
    EXPECT_EQ(skill()->staging(), game::stagingFrom(save()));
    EXPECT_EQ(g().BackButton, "skills");
}

TEST_F(SkillScreen, AnOutsideUpdateResetsTheStagingButKeepsTheMarks) {
    setSkills(100);
    showMenuScreen();
    tap("power");
    // Changed behind the screen's back while a buy is staged: updateStats() takes the new points
    // from the save and drops the staged step.
    save().skill_points = 200;  // the rating reward
    skill()->updateStats();
    EXPECT_EQ(skill()->staging().track[0], 0);
    EXPECT_EQ(text(screen().SKILLPOINTS), "200");
    EXPECT_TRUE(screen().MENUCHECK->isVisible);
}

TEST_F(SkillScreen, ASecondBuildStartsOverInsteadOfDoublingTheControls) {
    // The fixture has already built the screen once, so this is the second build.
    skill()->createUI("mainMenu");
    const auto powers = app().findAll([](const engine::DisplayObject& o) { return o.id == "power"; });
    EXPECT_EQ(powers.size(), 1u);
    EXPECT_DOUBLE_EQ(screen().Orgin, -480) << "the park place the switch set stays";
}

// ---- the staging rules on their own ----

TEST(SkillStagingRules, TrackTextAndBar) {
    EXPECT_EQ(game::trackText(370), "37/100");
    EXPECT_EQ(game::trackText(0), "0/100");
    EXPECT_EQ(game::trackText(999), "99/100");
    EXPECT_DOUBLE_EQ(game::barX(10, 0), 10 - 178);
    // Each unit moves the fill 0.178, a thousandth of the bar's 178, so a value of 10 moves it
    // 1.78.
    EXPECT_DOUBLE_EQ(game::barX(10, 10), 10 - 178 + 1.78);
    EXPECT_DOUBLE_EQ(game::barX(10, 1000), 10);
    EXPECT_DOUBLE_EQ(game::barX(10, 5000), 10) << "a bad save cannot push the fill out of its bar";
}

} // namespace
