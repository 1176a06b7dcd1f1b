// Gears and links on fixture levels through the real reader and wiring: the
// three link forms and their back-references, the end settings, reversal,
// gears anchored and between two objects, and the bad-target cases.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "level/LevelMarks.h"
#include "level/LevelRunner.h"
#include "level/MachineFields.h"
#include "level/MachineRecords.h"
#include "leveldata/LevelObject.h"
#include "shell/l_jointSounds.h"

namespace {

using engine::ObjRef;
using game::level::GearFields;
using game::level::HeldFields;
using game::level::LinkFields;
using leveltest::chain;
using leveltest::crate;
using leveltest::gearAt;
using leveltest::uuidNo;

// Each test builds its own level through the real reader, then looks at the wired objects by
// record number. The helpers look the object up anew on each call and dereference the result
// unchecked, so an id passed to them must belong to an object that the level built.
class GearsLinks : public ::testing::Test {
protected:
    leveltest::LevelRunner run;

    // Wiring happens at about 102 ms of level time, so the default of 700 is past both the wiring
    // and the delayed start of an anchored gear's motor. Tests that need the state before a timed
    // change pass an earlier time.
    void start(std::vector<std::string> records, double untilMs = 700) {
        run.startPlayable("ep_1_lvl_2", std::move(records));
        run.advanceToLevelTime(untilMs);
    }
    ObjRef<> obj(int id) { return run.runtime()->findObjectByUuid(uuidNo(id)); }
    LinkFields& link(int id) { return obj(id)->data<LinkFields>(); }
    engine::physics::Joint& anchorOf(int id) { return obj(id)->data<game::leveldata::LevelObject>().play.anchor; }
};

TEST_F(GearsLinks, ABOnlyLinkCarriesTheBuildersDefaultsOnItsTwoJoints) {
    // The chain runs from (200, 100) to (200, 200), so its B end falls on the crate's own
    // position. The record sets no limits or motor, so the values checked below are defaults.
    start({crate(1, 200, 200), chain(10, "f", uuidNo(1), 200, 100)});
    const auto& anchor = anchorOf(10);
    ASSERT_TRUE(anchor.isValid());
    EXPECT_FALSE(anchor.isLimitEnabled());
    EXPECT_TRUE(anchor.isMotorEnabled());
    EXPECT_EQ(anchor.motorSpeed(), 0);
    const auto& axisB = link(10).axisB;
    ASSERT_TRUE(axisB.isValid());
    EXPECT_TRUE(axisB.isLimitEnabled());
    EXPECT_EQ(axisB.getRotationLimits(), std::make_pair(-45.0, 45.0));
    EXPECT_TRUE(axisB.isMotorEnabled());
    EXPECT_EQ(axisB.motorSpeed(), 0);
    const HeldFields& held = obj(1)->data<HeldFields>();
    EXPECT_EQ(held.numOfLinks, 1);
    EXPECT_TRUE(held.myLinkA.same(obj(10)));
    // The size is asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(held.attachedLinkList.size(), 1u);
    EXPECT_TRUE(held.attachedLinkList[0].link.same(obj(10)));
    EXPECT_TRUE(link(10).myChild.same(obj(1)));
    // A dynamic object a link holds keeps the level from counting as at rest.
    EXPECT_TRUE(obj(1)->data<game::level::RunMarks>().iSTracked);
    EXPECT_EQ(run.runtime()->state().trackedObjects().size(), 1u);
}

// With two targets only B counts the link. A counts it only when it is the sole target, as the
// object that hangs from the link.
TEST(LinkForms, OnlyTheHeldObjectIsCounted) {
    const struct {
        const char* what;
        std::string a, b;
        std::optional<int> linksOnA, linksOnB;
    } cases[] = {
        {"two targets", uuidNo(1), uuidNo(2), std::nullopt, 1},
        {"A only", uuidNo(1), "f", 1, std::nullopt},
        {"B only", "f", uuidNo(2), std::nullopt, 1},
    };
    for (const auto& c : cases) {
        leveltest::LevelRunner fresh;
        fresh.startPlayable("ep_1_lvl_2", {crate(1, 200, 100), crate(2, 200, 200), chain(10, c.a, c.b, 200, 100)});
        fresh.advanceToLevelTime(400);
        auto a = fresh.runtime()->findObjectByUuid(uuidNo(1)), b = fresh.runtime()->findObjectByUuid(uuidNo(2));
        const auto* ha = a->findData<HeldFields>();
        const auto* hb = b->findData<HeldFields>();
        // A missing HeldFields and an unset numOfLinks both compare as nullopt, so either one
        // passes as "not counted".
        EXPECT_EQ(ha ? ha->numOfLinks : std::nullopt, c.linksOnA) << c.what;
        EXPECT_EQ(hb ? hb->numOfLinks : std::nullopt, c.linksOnB) << c.what;
    }
}

TEST_F(GearsLinks, AnObjectHeldByTwoLinksNamesBoth) {
    // The chains end 20 to the left and 20 to the right of the crate's centre. The slots fill in
    // record order: link 10 takes myLinkA and link 11 takes myLinkB.
    start({crate(1, 200, 200), chain(10, "f", uuidNo(1), 180, 100), chain(11, "f", uuidNo(1), 220, 100)});
    const HeldFields& held = obj(1)->data<HeldFields>();
    EXPECT_TRUE(held.myLinkA.same(obj(10)));
    EXPECT_TRUE(held.myLinkB.same(obj(11)));
    EXPECT_EQ(held.numOfLinks, 2);
    EXPECT_EQ(held.attachedLinkList.size(), 2u);
}

TEST_F(GearsLinks, AReversingEndAlternatesItsSpeedWithOneLessItsSpeedAtEveryTick) {
    start({crate(1, 200, 200),
           chain(10, "f", uuidNo(1), 200, 100,
                 {{"b_motorSpeed", "20"}, {"b_MotorReverse", "true"}, {"b_ReverseDelay", "1"}})},
          300);
    const auto& axisB = link(10).axisB;
    // Read at 300 ms, before the first tick, so this is the record's own speed.
    EXPECT_EQ(axisB.motorSpeed(), 20);
    // Ticks every 1100 ms of play from the wiring at about 102 ms.
    run.advanceToLevelTime(1300);
    // The first tick falls at about 102 + 1100 = 1202 ms and turns 20 into -19. The second, at
    // about 2302, gives back the full 20, so the loss of one does not build up over the ticks.
    EXPECT_EQ(axisB.motorSpeed(), -19);
    run.advanceToLevelTime(2400);
    EXPECT_EQ(axisB.motorSpeed(), 20);
}

TEST_F(GearsLinks, ACutLinksTimerCancelsItself) {
    start({crate(1, 200, 200),
           chain(10, "f", uuidNo(1), 200, 100,
                 {{"b_motorSpeed", "20"}, {"b_MotorReverse", "true"}, {"b_ReverseDelay", "1"}})},
          300);
    // Without this check the test would also pass if the timer had never been made.
    ASSERT_TRUE(link(10).AXISBTIMER.isValid());
    // As the cut handler does: the end joint goes.
    link(10).axisB.removeSelf();
    // 1400 ms is past the tick due at about 1202, the first one to find the end joint gone.
    run.advanceToLevelTime(1400);
    EXPECT_FALSE(link(10).AXISBTIMER.isValid());
}

TEST(LinkReversal, WithoutAUsableDelayNoTimerIsMade) {
    // These are the unset mark "f", zero, a negative number and text that is no number. None of
    // them gives a usable period.
    for (const char* delay : {"f", "0", "-1", "soon"}) {
        leveltest::LevelRunner fresh;
        fresh.startPlayable("ep_1_lvl_2", {crate(1, 200, 200),
                                           chain(10, "f", uuidNo(1), 200, 100,
                                                 {{"b_MotorReverse", "true"}, {"b_ReverseDelay", delay}})});
        fresh.advanceToLevelTime(400);
        auto l = fresh.runtime()->findObjectByUuid(uuidNo(10));
        EXPECT_FALSE(l->data<LinkFields>().AXISBTIMER.isValid()) << delay;
        // The joint must still be there, which shows that the delay alone stopped the timer and
        // that the link was otherwise wired.
        EXPECT_TRUE(l->data<LinkFields>().axisB.isValid()) << delay;
    }
}

TEST_F(GearsLinks, ALinkWithAMissingTargetIsNotWired) {
    // The capture has to exist before the level starts, since the message is logged during wiring.
    engine::LogCapture log;
    start({crate(1, 200, 200), chain(10, uuidNo(1), uuidNo(9), 200, 100), chain(11, "f", uuidNo(8), 240, 100)});
    EXPECT_FALSE(link(10).axis.isValid());
    EXPECT_FALSE(link(11).axisB.isValid());
    // Link 10 does have a valid A target, yet crate 1 gets no fields from it: a link with one bad
    // target leaves no half-made back-references.
    EXPECT_FALSE(obj(1)->findData<HeldFields>());
    EXPECT_TRUE(log.contains("A and B Faild!"));
}

TEST_F(GearsLinks, AnAnchoredGearRunsItsMotorHalfASecondAfterWiringWhateverItsRecord) {
    // Half a second is 550 ms of pausable time, so the motor starts at about 102 + 550 = 652 ms.
    // Stopping at 650 catches it just before that.
    start({crate(2, 120, 80), gearAt(20, 120, 80, "f", uuidNo(2), {{"s_isMotorEnabled", "false"}, {"s_motorSpeed", "30"}})},
          650);
    const GearFields& g = obj(20)->data<GearFields>();
    ASSERT_TRUE(g.axisB.isValid());
    EXPECT_FALSE(g.axisB.isMotorEnabled());
    EXPECT_EQ(g.axisB.motorSpeed(), 30);
    // Limits that were never set stay off, so the motor can turn it.
    EXPECT_FALSE(g.axisB.isLimitEnabled());
    run.advanceToLevelTime(1200);
    // The record asked for the motor to be off, but a gear with a single target is switched on
    // regardless.
    EXPECT_TRUE(g.axisB.isMotorEnabled());
    EXPECT_TRUE(obj(2)->data<game::level::RunMarks>().isAttached);
}

// 1500 ms is far beyond the 652 or so at which an anchored gear would start, so a motor still off
// here shows that the delayed start does not apply to a gear between two objects.
TEST_F(GearsLinks, ATwoTargetGearWithItsMotorOffKeepsItOffAndLeavesBackReferences) {
    start({crate(1, 100, 80), crate(2, 140, 80),
           gearAt(20, 120, 80, uuidNo(1), uuidNo(2), {{"s_isMotorEnabled", "false"}, {"left_limit", "-10"},
                                                       {"right_limit", "10"}})},
          1500);
    const GearFields& g = obj(20)->data<GearFields>();
    ASSERT_TRUE(g.axisB.isValid());
    EXPECT_FALSE(g.axisB.isMotorEnabled());
    EXPECT_TRUE(g.axisB.isLimitEnabled());
    const HeldFields& a = obj(1)->data<HeldFields>();
    const HeldFields& b = obj(2)->data<HeldFields>();
    // Two handles mean the same joint when their states lock to the same pointer. A holds axisB in
    // myGearD and axis in myGearC, while B holds the same two in myGearF and myGearE.
    EXPECT_EQ(a.myGearD.state().lock(), g.axisB.state().lock());
    EXPECT_EQ(b.myGearF.state().lock(), g.axisB.state().lock());
    EXPECT_EQ(a.myGearC.state().lock(), g.axis.state().lock());
    EXPECT_EQ(b.myGearE.state().lock(), g.axis.state().lock());
}

TEST(GearSounds, TheWindmillTurnsSilentlyAndOnlyTheFirstGearSounds) {
    const struct {
        const char* what;
        std::vector<std::string> records;
        std::size_t entries;
    } cases[] = {
        {"windmill", {leveltest::propAt("dy_windmill_blades", "wind_blades.png", 2, 120, 80, {{"sheet", "is_lm_ep1_foliage"}}),
                      gearAt(20, 120, 80, "f", uuidNo(2))}, 0},
        {"two gears", {crate(2, 120, 80), gearAt(20, 120, 80, "f", uuidNo(2)), crate(3, 300, 80),
                       gearAt(21, 300, 80, "f", uuidNo(3))}, 1},
    };
    for (const auto& c : cases) {
        // A new runner for each case gives a fresh game, so sounds from the case before cannot add
        // to the count.
        leveltest::LevelRunner run;
        run.startPlayable("ep_1_lvl_2", c.records);
        run.advanceToLevelTime(700);
        EXPECT_EQ(game::require<game::l_jointSounds>()->jointList().size(), c.entries) << c.what;
    }
}

} // namespace
