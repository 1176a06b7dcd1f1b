// Wisps collected by hand-built spirits: the colour run's points, one run per
// spirit, one collection per wisp, and the pull into the spirit.
#include <gtest/gtest.h>

#include "interactions/Ghost.h"
#include "interactions/HandlersFixture.h"
#include "interactions/Wisps.h"
#include "shell/ScreenServices.h"

namespace {

using game::interactions::Ghost;
using game::interactions::GhostPart;
using game::interactions::WispRun;
using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;

// Each test builds spirits and wisps by hand and feeds pairs to collide. The results are then read
// from the halo, the score board and the level display.
struct WispsTest : HandlersFixture {
    struct Spirit {
        Obj halo, core, wing;
    };
    Spirit spirit(const std::string& tag) {
        Spirit s{object("halo" + tag), object("core" + tag, {{"Cmode", "ghost"}}),
                 object("wing" + tag, {{"Cmode", "ghost"}})};
        auto& g = s.halo->data<Ghost>();
        g.mainbody = s.halo;
        g.bodyCircle = s.core;
        // The halo points at itself too, so a hit on the core or wing leads to the one Ghost and
        // WispRun record kept on the halo.
        for (const Obj& part : {s.halo, s.core, s.wing}) part->data<GhostPart>().mainbody = s.halo;
        return s;
    }
    Obj wisp(const std::string& colour) {
        // Each call makes a new body at the same spot. The value is text, 100, and is the base
        // that a run multiplies.
        return bodied("wisp_" + colour, 50, 50, physics::BodyType::Static, {{"Cmode", "wisp"}, {"myValue", "100"}});
    }
    double score() { return game::globals().gameUI_dis->data<game::ScoreBoardFields>().score; }
};

TEST_F(WispsTest, ARunOfOneColourMultipliesItsPoints) {
    const Spirit s = spirit("1");
    struct Case {
        const char* colour;
        double points;
        int times;
    } cases[] = {{"blue", 100, 1}, {"blue", 200, 2}, {"blue", 300, 3}, {"green", 100, 1}};
    double total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour + std::to_string(c.times));
        collide(s.core, wisp(c.colour));
        total += c.points;
        EXPECT_EQ(score(), total);
        EXPECT_EQ(s.halo->data<WispRun>().times, c.times);
        EXPECT_EQ(s.halo->data<WispRun>().color, c.colour);
    }
    const Ghost& g = s.halo->data<Ghost>();
    EXPECT_EQ(g.collectedValue, 700);
    EXPECT_EQ(g.myValue, 700);
    EXPECT_EQ(game::globals().level_display->data<game::LevelDisplayFields>().wispCount, 4);
}

TEST_F(WispsTest, TwoSpiritsKeepTheirOwnRuns) {
    const Spirit a = spirit("A"), b = spirit("B");
    collide(a.core, wisp("yellow"));
    collide(a.wing, wisp("yellow"));
    // The wisp comes first here, so the handler must accept the pair in either order.
    collide(wisp("yellow"), b.core);
    EXPECT_EQ(a.halo->data<WispRun>().times, 2);
    EXPECT_EQ(b.halo->data<WispRun>().times, 1);
    EXPECT_EQ(score(), 100 + 200 + 100);
}

TEST_F(WispsTest, TwoPartsInOneStepTakeTheWispOnce) {
    const Spirit s = spirit("1");
    const Obj w = wisp("blue");
    collide(s.core, w);
    // No frame runs between the two hits. Were the second one counted, the run would reach 2 and
    // the score 300.
    collide(s.wing, w);
    EXPECT_EQ(score(), 100);
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](auto& n) { return n.rfind("wispHit_", 0) == 0; }), 1);
}

TEST_F(WispsTest, TheWispIsDrawnIntoTheSpiritAndGoes) {
    const Spirit s = spirit("1");
    s.halo->x = 200, s.halo->y = 100;
    const Obj w = wisp("green");
    // The box is read after the halo is moved and before the hit, so it gives the centre the wisp
    // should end at.
    const engine::Bounds box = s.halo->contentBounds();
    const double start = fresh.app.now();
    collide(s.core, w);
    ASSERT_TRUE(fresh.app.runUntil([&] { return !w->isVisible; }, 1000));
    EXPECT_NEAR(fresh.app.now() - start, 385 + 1000.0 / 30, 1000.0 / 30 + 1) << "350 ms of manager time, then a frame";
    EXPECT_NEAR(w->x, (box.xMin + box.xMax) / 2, 1e-6) << "the halo's centre";
    EXPECT_NEAR(w->y, (box.yMin + box.yMax) / 2 - 15, 1e-6);
    EXPECT_NEAR(w->rotation, 360, 1e-6);
    EXPECT_TRUE(physics::bodyOf(*w).isBodyActive());
    // The body is still active in the frame that hides the wisp and is switched off one frame
    // later.
    frames(1);
    EXPECT_FALSE(physics::bodyOf(*w).isBodyActive());
}

} // namespace
