// The rule check on fixture levels: the stuck loss and its failed panel, the
// BadMojo unlock, what blocks a loss (a lit fuse, a pending death), the win
// and its result panel, the friendly loss, cleanStage, rounding and bounce
// damping. Pausable waits run 1.1 times as long in play: 3000 ms is 3300.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/LevelMarks.h"
#include "level/LevelRunner.h"
#include "level/LevelSeams.h"
#include "level/RuleCheck.h"
#include "leveldata/LevelCamera.h"

namespace {

using engine::ObjRef;
using game::leveldata::LevelValue;
using leveltest::LevelRunner;

class RuleCheckTest : public ::testing::Test {
protected:
    LevelRunner run;

    RuleCheckTest() {
        for (int e = 1; e <= 3; ++e)
            for (int l = 1; l <= 30; ++l) run.g().ep_[std::to_string(e)].push_back(game::LevelSaveRecord::fresh(e, l));
    }
    // A level with one enemy standing at rest and one required death.
    ObjRef<> startWithEnemy() {
        run.startPlayable();
        return run.addObject("simple_1", 240, 200, engine::physics::BodyType::Static);
    }
    game::LevelSaveRecord& record() { return run.g().ep_["1"][2]; }
    // The camera exists once the start has read the level.
    game::leveldata::LevelCamera& cam() {
        if (!game::leveldata::CAM()) run.advanceToLevelTime(1000);
        return *game::leveldata::CAM();
    }
    bool logged(const std::string& call) {
        const auto& calls = run.fakes.log.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    long count(const std::string& call) {
        const auto& calls = run.fakes.log.calls;
        return std::count(calls.begin(), calls.end(), call);
    }
    // Runs until call is logged; the level time then, or -1.
    double timeOf(const std::string& call, double timeoutMs) {
        return run.runUntil([&] { return logged(call); }, timeoutMs) ? run.levelTime() : -1;
    }
};

TEST_F(RuleCheckTest, StuckLossCountsAFailureAndShowsTheFailedPanelAfterThreeSeconds) {
    startWithEnemy();
    ASSERT_TRUE(run.runUntil([] { auto* c = game::leveldata::CAM(); return c && c->friendHit; }, 4000));
    const double lostAt = run.levelTime();
    EXPECT_NEAR(lostAt, 1800, 100);
    EXPECT_EQ(record().timesFailed.num(), 1);
    EXPECT_FALSE(run.runtime()->ruleCheckOn());
    const double panelAt = timeOf("fail createUI", 5000);
    EXPECT_NEAR(panelAt - lostAt, 3300, 100);
    EXPECT_FALSE(run.runtime()->state().levelRunning);
    EXPECT_EQ(record().timesFailed.num(), 1);
    EXPECT_FALSE(logged("LC createUI"));
}

TEST(RuleCheckBadMojo, TheFiftiethStuckLossUnlocksBadMojoOnce) {
    const struct {
        int failedBefore, achieved;
        bool unlocks;
    } cases[] = {{48, 0, false}, {49, 0, true}, {50, 0, true}, {49, 1, false}, {50, 1, false}};
    for (const auto& c : cases) {
        LevelRunner fresh;
        for (int l = 1; l <= 30; ++l) fresh.g().ep_["1"].push_back(game::LevelSaveRecord::fresh(1, l));
        fresh.g().ep_["1"][2].timesFailed = c.failedBefore;
        fresh.g().ep_["1"][2].Achievements_18 = c.achieved;
        fresh.startPlayable();
        fresh.addObject("simple_1", 240, 200, engine::physics::BodyType::Static);
        fresh.advanceToLevelTime(2500);
        const auto& calls = fresh.fakes.log.calls;
        const long unlocks = std::count(calls.begin(), calls.end(), "unlockAchie BadMojo 100");
        EXPECT_EQ(unlocks, c.unlocks ? 1 : 0) << c.failedBefore << " " << c.achieved;
        EXPECT_EQ(fresh.g().ep_["1"][2].timesFailed.num(), c.failedBefore + 1);
        EXPECT_EQ(fresh.g().ep_["1"][2].Achievements_18.num(), c.unlocks ? 1 : c.achieved);
    }
}

TEST_F(RuleCheckTest, ALitFuseBlocksTheStuckLossUntilItIsOut) {
    auto enemy = startWithEnemy();
    auto spark = engine::display::newRect(0, 0, 4, 4, run.g().ground_dis);
    enemy->data<game::level::WiredFields>().spark = ObjRef<>(spark);
    run.advanceToLevelTime(4000);
    EXPECT_FALSE(cam().friendHit);
    spark->isVisible = false;
    EXPECT_TRUE(run.runUntil([] { auto* c = game::leveldata::CAM(); return c && c->friendHit; }, 1200));
}

TEST_F(RuleCheckTest, APendingDeathBlocksTheStuckLoss) {
    auto enemy = startWithEnemy();
    // 3000 ms on the pausable manager: it ends 3300 ms into the level.
    enemy->data<game::level::RunMarks>().deathTimer = game::tnt()->newTimer(3000, [](game::TimerEvent&) {});
    run.advanceToLevelTime(3250);
    EXPECT_FALSE(cam().friendHit);
    EXPECT_TRUE(run.runUntil([] { auto* c = game::leveldata::CAM(); return c && c->friendHit; }, 1200));
}

TEST_F(RuleCheckTest, TheHandlersOwnPendingDeathBlocksTheStuckLossToo) {
    auto enemy = startWithEnemy();
    bool pending = true;
    game::level::seams().deathPending = [&](const engine::DisplayObject& o) { return pending && &o == enemy.get(); };
    run.advanceToLevelTime(4000);
    EXPECT_FALSE(cam().friendHit);
    pending = false;
    EXPECT_TRUE(run.runUntil([] { auto* c = game::leveldata::CAM(); return c && c->friendHit; }, 1200));
    game::level::seams().deathPending = nullptr;
}

TEST_F(RuleCheckTest, NoWinWhileASpiritFliesThenOneCheckPlusThreeQuartersOfASecond) {
    run.startPlayable();
    cam().s_spawndeath = LevelValue::number(0);
    run.runtime()->state().addActiveSpirits(ObjRef<>());
    run.advanceToLevelTime(5000);
    EXPECT_FALSE(game::level::displayFields()->levelWon);
    run.runtime()->state().subActiveSpirits();
    ASSERT_TRUE(run.runUntil([] { return game::level::displayFields()->levelWon; }, 1000 + 750 + 100));
    const double wonAt = run.levelTime();
    EXPECT_EQ(*game::level::displayFields()->GUI_MODE, "wonlevel");
    EXPECT_EQ(record().timesWon.num(), 1);
    EXPECT_EQ(record().timesPlayed.num(), 1);
    EXPECT_NEAR(timeOf("LC createUI", 5000) - wonAt, 1320 + 2000, 100);
    EXPECT_EQ(count("LC createUI"), 1);
    EXPECT_EQ(record().timesWon.num(), 1);
}

TEST_F(RuleCheckTest, ADoubleCountedDeathStillWins) {
    run.startPlayable();
    cam().s_spawndeath = LevelValue::number(-1);
    EXPECT_TRUE(run.runUntil([] { return game::level::displayFields()->levelWon; }, 3000));
}

TEST_F(RuleCheckTest, APauseInTheWinWindowGivesNoWinAndTheNextCheckAfterResumeWinsOnce) {
    run.startPlayable();
    cam().s_spawndeath = LevelValue::number(0);
    run.runtime()->state().addActiveSpirits(ObjRef<>());
    run.advanceToLevelTime(1700);
    run.runtime()->state().subActiveSpirits();
    // The first check runs just after 1800 ms; pause 400 ms into its window.
    run.advanceToLevelTime(2200);
    run.runtime()->levelPause();
    run.app.advanceMs(2000);
    EXPECT_FALSE(game::level::displayFields()->levelWon);
    EXPECT_EQ(record().timesWon.num(), 0);
    run.runtime()->levelResume();
    EXPECT_TRUE(run.runUntil([] { return game::level::displayFields()->levelWon; }, 2000));
    run.app.advanceMs(4000);
    EXPECT_EQ(record().timesWon.num(), 1);
    EXPECT_EQ(count("LC createUI"), 1);
}

TEST_F(RuleCheckTest, AFriendlyDeathShowsTheFailedPanelAfterTwoSecondsAndCountsNothing) {
    run.startPlayable();
    run.advanceToLevelTime(2000);
    cam().friendHit = true;
    game::level::GAMEOVER();
    game::level::GAMEOVER();  // acts once
    const double at = run.levelTime();
    EXPECT_TRUE(run.runtime()->state().friendlyLost);
    EXPECT_NEAR(timeOf("fail createUI", 4000) - at, 2200, 100);
    EXPECT_EQ(count("fail createUI"), 1);
    // Slash input went off with the panel, so swipes on it cut nothing behind.
    const auto& calls = run.fakes.log.calls;
    const auto lastSlash = std::find_if(calls.rbegin(), calls.rend(),
                                        [](const std::string& c) { return c.rfind("slashLineMode", 0) == 0; });
    ASSERT_NE(lastSlash, calls.rend());
    EXPECT_EQ(*lastSlash, "slashLineMode off");
    EXPECT_EQ(record().timesFailed.num(), 0);
    EXPECT_TRUE(run.runtime()->state().levelRunning);
    EXPECT_TRUE(run.g().switches.gamePhysics);
}

TEST_F(RuleCheckTest, APauseDelaysTheFriendlyLoss) {
    run.startPlayable();
    run.advanceToLevelTime(2000);
    cam().friendHit = true;
    game::level::GAMEOVER();
    run.app.advanceMs(500);
    run.runtime()->levelPause();
    run.app.advanceMs(1000);
    run.runtime()->levelResume();
    // 2200 ms of play and the 1000 ms the pause held it.
    EXPECT_NEAR(timeOf("fail createUI", 4000), 2000 + 2200 + 1000, 100);
}

// An enemy at rest in a level in play, and a count of the checks that reach
// the stuck test: each asks once whether the enemy's death is pending.
class CountedRuleChecks : public RuleCheckTest {
protected:
    int checks = 0;
    decltype(game::require<game::level::RuleCheck>()) rc;

    CountedRuleChecks() {
        startWithEnemy();
        run.advanceToLevelTime(1900);
        game::level::seams().deathPending = [this](const engine::DisplayObject&) { return ++checks, true; };
        rc = game::require<game::level::RuleCheck>();
    }
    ~CountedRuleChecks() override { game::level::seams().deathPending = nullptr; }
};

TEST_F(CountedRuleChecks, AFrameLongAfterTheLastCheckRunsOneCheckHoweverLongTheGap) {
    const double now = run.app.now();
    rc->onFrame(now + 5000);
    rc->onFrame(now + 5000);
    EXPECT_EQ(checks, 1);
    rc->onFrame(now + 6001);
    EXPECT_EQ(checks, 2);
}

// A level that starts after another checks a second after the check is
// switched on, as the first level of a run does, not at once because the
// last check of the level before is long past.
TEST_F(CountedRuleChecks, ANewLevelChecksAfterItsOwnSecondNotTheLevelBefores) {
    rc->setRuleCheck(false);
    run.app.advanceMs(3000);
    rc->levelStarted();
    const double now = run.app.now();
    rc->setRuleCheck(true);
    rc->onFrame(now + 10);
    EXPECT_EQ(checks, 0);
    rc->onFrame(now + 1001);
    EXPECT_EQ(checks, 1);
}

// Checks come every 31 frames wherever in the run the level is: a gap of
// exactly 30 frames is one second, not more, at every frame time.
TEST_F(CountedRuleChecks, ChecksKeepTheirCadenceAtAnyTimeOfTheRun) {
    const auto frameTime = [](long frame) { return static_cast<double>(frame) * (1000.0 / 30); };
    for (long first = 100; first < 40000; first += 63) {
        checks = 0;
        rc->onFrame(frameTime(first));
        rc->onFrame(frameTime(first + 30));
        EXPECT_EQ(checks, 1) << "a check 30 frames after frame " << first;
        rc->onFrame(frameTime(first + 31));
        EXPECT_EQ(checks, 2) << "no check 31 frames after frame " << first;
    }
}

TEST_F(RuleCheckTest, CleanStageStopsTheCheckAndMayRunTwice) {
    startWithEnemy();
    run.advanceToLevelTime(1000);
    ASSERT_TRUE(run.runtime()->ruleCheckOn());
    run.runtime()->cleanStage();
    run.runtime()->cleanStage();
    EXPECT_FALSE(run.runtime()->ruleCheckOn());
    run.app.advanceMs(3000);
    EXPECT_FALSE(cam().friendHit);
}

TEST(RuleCheckRounding, HalvesRoundUpSoABodyJustUnderHalfASecondIsStill) {
    LevelRunner run;
    run.startPlayable();
    run.advanceToLevelTime(1900);
    const struct {
        double vx;
        bool moving;
    } cases[] = {{-0.51, true}, {-0.5, false}, {0.49, false}, {0.5, true}};
    for (const auto& c : cases) {
        auto obj = run.addObject("box", 100, 100, engine::physics::BodyType::Kinematic);
        run.runtime()->state().addAllMovinglist(obj);
        engine::physics::bodyOf(*obj).setLinearVelocity(c.vx, 0);
        game::require<game::level::RuleCheck>()->checkLevelState(*run.runtime());
        EXPECT_EQ(obj->data<game::level::RunMarks>().isMoving, c.moving) << c.vx;
        obj->removeSelf();
    }
}

TEST(RuleCheckBounce, ABouncerNearlyAtRestLosesItsSmallSpeed) {
    LevelRunner run;
    run.startPlayable();
    run.advanceToLevelTime(1900);
    const struct {
        double vx, vy, wantVx, wantVy;
    } cases[] = {{7, 0.2, 0, 0.2}, {8, 0.2, 8, 0.2}, {0.2, 74, 0.2, 0}, {0.2, 75, 0.2, 75}};
    for (const auto& c : cases) {
        auto obj = run.addObject("ball", 100, 100, engine::physics::BodyType::Kinematic);
        obj->data<game::leveldata::LevelObject>().play.isSound = "bounce";
        run.runtime()->state().addAllMovinglist(obj);
        auto body = engine::physics::bodyOf(*obj);
        body.setLinearVelocity(c.vx, c.vy);
        game::require<game::level::RuleCheck>()->checkLevelState(*run.runtime());
        EXPECT_NEAR(body.getLinearVelocity().x, c.wantVx, 1e-3) << c.vx << "," << c.vy;
        EXPECT_NEAR(body.getLinearVelocity().y, c.wantVy, 1e-3) << c.vx << "," << c.vy;
        obj->removeSelf();
    }
}

} // namespace
