// Spirits on a level of the real reader and runtime: a creature on a kill bar
// releases its spirit, which flies to the catcher on the pausable clock and
// is captured; a spirit on a drawn path escapes through a border; and the
// steps that outlive a replay leave the new attempt alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/CollisionFilter.h"
#include "engine/physics/Body.h"
#include "interactions/Ghost.h"
#include "interactions/ScoreBoard.h"
#include "interactions/levelEvents.h"
#include "level/LevelRunner.h"
#include "level/LevelSeams.h"
#include "leveldata/LevelCamera.h"
#include "shell/TNT.h"

namespace {

using engine::ObjRef;
using engine::physics::BodyType;
using game::interactions::Ghost;
using game::leveldata::LevelObject;
using game::leveldata::LevelValue;
using leveltest::LevelRunner;

constexpr double kFrame = 1000.0 / 30;
const char* kKillBar =
    "horizontalKill|widget|f|f|f|f|f|f|f|true|f|f|f|f|f|240|316|1|1|f|f|0|1|6|f|f|f|f|f|f|f|f|f|f|f|true|4000|8|f|f|"
    "kinematic|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|f|"
    "f|f|f";

class SpiritRun : public ::testing::Test {
protected:
    LevelRunner run;
    std::shared_ptr<game::interactions::levelEvents> evt;
    std::vector<std::string> sounds;

    void SetUp() override {
        auto& s = game::screenServices();
        s.levelEvents = game::provide<game::LevelEvents, game::interactions::levelEvents>();
        evt = game::require<game::interactions::levelEvents>();
        auto play = evt->seams().playSound;
        evt->seams().playSound = [this, play](game::PlaySoundOptions o) {
            sounds.push_back(o.soundName);
            play(std::move(o));
        };
    }
    void TearDown() override { listen(false); }

    // The dispatcher on the runtime's collision events, as the level's collision switch puts it.
    void listen(bool on) {
        auto& rt = run.app.engine().runtime();
        rt.removeEventListener("collision", evt->onCollision());
        if (on) rt.addEventListener("collision", evt->onCollision());
    }

    // A level with a kill bar, a catcher at (cx, cy) and a spirit creature
    // at x, resting on the bar unless y says otherwise.
    ObjRef<> start(double cx, double cy, double x = 240, double y = 304) {
        run.startPlayable(levelName, {kKillBar});
        // No state check here: a creature left at rest would lose the level
        // by the stuck rule and be shaken off its place.
        game::level::seams().setRuleCheck = [](bool) {};
        catcher = run.addObject("catcher", cx, cy, BodyType::Dynamic, [](LevelObject& f) {
            f.Cmode = LevelValue::text("catcher");
        });
        // As the spawn builder makes it: a sensor that spirits meet.
        engine::physics::removeBody(*catcher);
        engine::physics::FixtureDef ring;
        ring.radius = 30;
        ring.isSensor = true;
        ring.filter = assets::filters::spiritTarget;
        engine::physics::addBody(*catcher, BodyType::Dynamic, {ring}).setGravityScale(0);
        return run.addObject("red_box_1", x, y, BodyType::Dynamic, [](LevelObject& f) {
            f.image = LevelValue::text("red_box_1.png");
            f.myMode = LevelValue::text("onDead");
            f.Cmode = LevelValue::text("enemy");
            f.myValue = LevelValue::number(50);
            f.myHealth = LevelValue::number(100);
            f.myW = f.myH = LevelValue::number(42);
        });
    }

    // The halo of the spirit, once built.
    ObjRef<> halo() {
        auto found = run.app.findAll([](const engine::DisplayObject& o) { return o.findData<Ghost>() != nullptr; });
        return found.empty() ? ObjRef<>{} : ObjRef<>(found.front());
    }
    Ghost& ghost() { return halo()->data<Ghost>(); }
    bool heard(const std::string& name) const { return std::find(sounds.begin(), sounds.end(), name) != sounds.end(); }
    double score() { return std::stod(run.state()["score"]); }

    ObjRef<> catcher;
    std::string levelName = "ep_1_lvl_2";
};

TEST_F(SpiritRun, ACreatureOnAKillBarReleasesASpiritThatFliesToTheCatcherAndIsCaptured) {
    auto creature = start(420, 80);
    // Without the dispatcher the flight runs its whole length, then the spirit is captured there.
    ASSERT_TRUE(run.runUntil([&] { return halo() && ghost().tween && ghost().tween->isValid(); }, 6000));
    EXPECT_EQ(run.state()["activeSpirits"], "1");
    EXPECT_EQ(run.state()["spiritCount"], "1");
    EXPECT_EQ(score(), 50) << "the creature's points at release";
    EXPECT_FALSE(creature->isVisible);
    ObjRef<> h = halo();
    auto ring = game::level::hudFields()->catcher;
    ASSERT_TRUE(ring);
    const double d = std::hypot(ring->x - h->x, ring->y - h->y);
    const double began = run.app.now();  // made in this frame
    ASSERT_TRUE(run.runUntil([&] { return ghost().isCatcher; }, 30000));
    EXPECT_NEAR(run.app.now() - began, 25 * d * game::TNT::speed, kFrame + 1);
    EXPECT_EQ(run.state()["activeSpirits"], "0");
    ASSERT_TRUE(run.runUntil([&] { return !h; }, 3000)) << "the spiral ends in the catcher";
    EXPECT_TRUE(heard("lumenvale"));
    run.app.advanceFrames(2);
    const auto names = run.runtime()->state().emitterNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "CAPFX"), 1) << "the capture burst's emitter, made once";
    EXPECT_NE(run.state()["particles"], "0");
}

TEST_F(SpiritRun, AContactWithTheCatcherCapturesTheSpiritInFlight) {
    start(420, 80);
    listen(true);
    ASSERT_TRUE(run.runUntil([&] { return halo() && ghost().isCatcher; }, 20000));
    EXPECT_TRUE(ghost().tween && ghost().tween->isPaused()) << "caught before its flight ended";
    EXPECT_EQ(run.state()["activeSpirits"], "0");
}

// The start's dispatcher delay holds until 2.8 s: a spirit released at once
// next to the catcher ends its flight before then and is captured later.
TEST_F(SpiritRun, ASpiritThatArrivesWhileContactsAreIgnoredIsCapturedOnceTheyCount) {
    start(260, 280);
    listen(true);
    ASSERT_TRUE(run.runUntil([&] { return halo() && !ghost().Tweening && ghost().mainbody; }, 3000));
    ASSERT_EQ(run.state()["onCollisionDelay"], "1") << "the flight must end inside the start's delay";
    EXPECT_FALSE(ghost().isCatcher);
    ASSERT_TRUE(run.runUntil([&] { return ghost().isCatcher; }, 2000));
    EXPECT_EQ(run.state()["onCollisionDelay"], "0");
    ObjRef<> h = halo();
    ASSERT_TRUE(run.runUntil([&] { return !h; }, 3000));
    EXPECT_EQ(run.state()["activeSpirits"], "0");
}

// A spirit on a drawn path (isPathing set here) sent at the left border.
class SpiritEscape : public SpiritRun {
protected:
    void flyOut(double collected) {
        start(420, 80, 60);
        ASSERT_TRUE(run.runUntil([&] { return halo() && ghost().tween; }, 6000));
        Ghost& g = ghost();
        g.tween->cancel();
        g.isPathing = true;
        g.collectedValue = collected;
        evt->scoreBoard().updateScoreBoard(collected);  // what the wisps gave
        engine::physics::bodyOf(*halo()).setLinearVelocity(-300, 0);
    }
    std::string counter() {
        auto* f = game::fieldsOf<game::ScoreBoardFields>(run.g().gameUI_dis);
        return f && f->SEXCAPE ? std::to_string(static_cast<int>(f->SEXCAPE->data<game::GemSlotFields>().count.value_or(0)))
                               : "";
    }
};

TEST_F(SpiritEscape, ASpiritOnAPathEscapesAndTakesItsCollectedPoints) {
    flyOut(300);
    EXPECT_EQ(score(), 350);
    ObjRef<> h = halo();
    ASSERT_TRUE(run.runUntil([&] { return !h; }, 4000));
    run.app.advanceFrames(3);
    EXPECT_EQ(score(), 50) << "the creature's own points stay";
    EXPECT_EQ(run.state()["spiritCount"], "0");
    EXPECT_EQ(run.state()["activeSpirits"], "0");
    EXPECT_EQ(counter(), "1");
    EXPECT_TRUE(run.g().lvlGhostExcaped);
    EXPECT_TRUE(heard("spiritExcape"));
}

TEST_F(SpiritEscape, ASpiritFlyingOnItsOwnDoesNotEscape) {
    flyOut(0);
    ghost().isPathing = false;
    ObjRef<> h = halo();
    run.app.advanceMs(3000);
    EXPECT_TRUE(h) << "past the border and still there";
    EXPECT_EQ(counter(), "0");
}

// An escape's plain steps run 150 and 200 ms after the border; a replay 100 ms
// after it starts a new attempt they must not write into.
TEST_F(SpiritEscape, AReplayRightAfterAnEscapeLeavesTheNewAttemptAlone) {
    flyOut(300);
    ASSERT_TRUE(run.runUntil([&] { return ghost().HASDIED; }, 4000));
    run.app.advanceMs(100);
    ++run.runtime()->state().playGeneration;
    evt->resetScoreBoard();
    run.g().lvlGhostExcaped = false;
    auto* d = game::fieldsOf<game::LevelDisplayFields>(run.g().level_display);
    ASSERT_TRUE(d);
    d->spiritCount = 0;
    run.app.advanceMs(500);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(d->spiritCount, 0);
    EXPECT_EQ(counter(), "0");
    EXPECT_FALSE(run.g().lvlGhostExcaped);
}

// Through the bottom border only what comes down into it counts: a spirit on
// a path escapes there, one rising into it from below does not, and neither
// does a creature falling through it.
TEST_F(SpiritEscape, TheBottomBorderTakesASpiritComingDownOnly) {
    const struct {
        const char* what;
        double startY, vy;
        bool escapes;
    } cases[] = {{"coming down", 300, 300, true}, {"rising from below", 420, -300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        flyOut(0);
        run.g().lvlGhostExcaped = false;  // a global the level start leaves to the shell
        ObjRef<> h = halo();
        h->y = c.startY;
        engine::physics::bodyOf(*h).setLinearVelocity(0, c.vy);
        run.app.advanceMs(1000);  // short of the top border for the rising one
        EXPECT_EQ(!h, c.escapes);
        EXPECT_EQ(counter(), c.escapes ? "1" : "0");
        EXPECT_EQ(run.g().lvlGhostExcaped, c.escapes);
    }
}

TEST_F(SpiritEscape, ACreatureFallingThroughTheBottomBorderIsNoEscape) {
    run.startPlayable("ep_1_lvl_2");
    auto creature = run.addObject("red_box_1", 240, 300, BodyType::Dynamic, [](LevelObject& f) {
        f.myMode = LevelValue::text("onDead");
        f.myValue = LevelValue::number(50);
    });
    run.advanceToLevelTime(3000);
    engine::physics::bodyOf(*creature).setLinearVelocity(0, 400);
    run.app.advanceMs(1500);
    ASSERT_TRUE(creature);
    EXPECT_GT(creature->y, 400) << "it fell past the border";
    EXPECT_EQ(counter(), "0");
    EXPECT_EQ(run.state()["spiritCount"], "0");
    EXPECT_FALSE(run.g().lvlGhostExcaped);
}

// The first spirit of the first level waits, with the level paused, for the
// path the drag tutorial teaches (the tutorial's own lvl1Played mark then
// lets later spirits fly; the other tests here show them flying).
TEST_F(SpiritRun, TheFirstSpiritOfTheFirstLevelWaitsUnderTheDragTutorial) {
    levelName = "ep_1_lvl_1";
    start(420, 80);
    ASSERT_TRUE(run.runUntil([&] { return halo() && ghost().otherTouch; }, 6000));
    const auto& calls = run.fakes.log.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "createDragUI"), 1);
    EXPECT_EQ(run.state()["levelPaused"], "1");
    EXPECT_FALSE(ghost().Tweening);
    EXPECT_FALSE(ghost().tween);
    const double x = halo()->x, y = halo()->y;
    run.app.advanceMs(2000);
    EXPECT_EQ(halo()->x, x) << "it waits for a drawn path";
    EXPECT_EQ(halo()->y, y);
    EXPECT_EQ(run.state()["activeSpirits"], "1");
}

TEST_F(SpiritRun, WithoutACatcherTheSpiritWaitsWhereItIs) {
    run.startPlayable("ep_1_lvl_2", {kKillBar});
    run.addObject("red_box_1", 240, 304, BodyType::Dynamic, [](LevelObject& f) {
        f.image = LevelValue::text("red_box_1.png");
        f.myMode = LevelValue::text("onDead");
        f.myValue = LevelValue::number(50);
        f.myHealth = LevelValue::number(100);
    });
    ASSERT_TRUE(run.runUntil([&] { return bool(halo()); }, 6000));
    const double x = halo()->x, y = halo()->y;
    run.app.advanceMs(2000);
    EXPECT_FALSE(ghost().Tweening);
    EXPECT_EQ(halo()->x, x);
    EXPECT_EQ(halo()->y, y);
    EXPECT_EQ(run.state()["activeSpirits"], "1");
}

TEST_F(SpiritRun, ACreatureKilledTwiceReleasesOneSpiritAndScoresOnce) {
    auto creature = start(420, 80, 240, 100);
    engine::physics::bodyOf(*creature).setGravityScale(0);
    run.advanceToLevelTime(3000);
    // A blast and a kill zone in one frame, and the spirit bomb's own release.
    evt->setHealth(creature, {}, game::interactions::Kill{});
    evt->damage().killObject(creature);
    evt->spawnGhost(creature);
    ASSERT_TRUE(run.runUntil([&] { return bool(halo()); }, 6000));
    run.app.advanceMs(500);
    const auto halos = run.app.findAll([](const engine::DisplayObject& o) { return o.findData<Ghost>() != nullptr; });
    EXPECT_EQ(halos.size(), 1u);
    EXPECT_EQ(score(), 50);
    EXPECT_EQ(run.state()["spiritCount"], "1");
}

} // namespace

namespace {

// A creature dying partly outside the view releases its spirit just inside
// the left, right or lower edge; one above the view keeps its height.
TEST_F(SpiritRun, ASpiritIsReleasedInsideTheViewExceptAbove) {
    const struct {
        double x, y, wantX, wantY;
    } cases[] = {{-30, 100, 10, 100}, {520, 100, 470, 100}, {200, 400, 200, 310}, {200, -50, 200, -50}};
    for (const auto& c : cases) {
        auto creature = start(420, 80, c.x, c.y);
        engine::physics::bodyOf(*creature).setGravityScale(0);
        run.advanceToLevelTime(3000);
        evt->setHealth(creature, {}, game::interactions::Kill{});
        // Each case starts the level afresh: its own creature's spirit.
        const Ghost* g = nullptr;
        ASSERT_TRUE(run.runUntil([&] {
            auto found = run.app.findAll([&](const engine::DisplayObject& o) {
                const auto* x = o.findData<Ghost>();
                return x && x->creature.same(creature) && x->imagebody;
            });
            g = found.empty() ? nullptr : found.front()->findData<Ghost>();
            return g != nullptr;
        }, 3000));
        const auto image = g->imagebody;
        const engine::Point at = image->parent()->localToContent({image->x, image->y});
        EXPECT_NEAR(at.x, c.wantX, 0.5) << "creature at " << c.x << ", " << c.y;
        EXPECT_NEAR(at.y, c.wantY, 0.5) << "creature at " << c.x << ", " << c.y;
        EXPECT_EQ(image->name, "red_box_1") << "named like the creature";
        EXPECT_TRUE(image->id.empty()) << "only the core carries an id";
        EXPECT_EQ(g->bodyCircle->id, "mainBody");
    }
}

} // namespace
