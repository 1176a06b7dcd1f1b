/*
 * Tests the swipe line on a started level: touches become short sensor segments on the object
 * layer, and these cut the links they cross. PulseRunner feeds one touch phase per frame and reads
 * the segments back from the layer. Drawing depends on the slash mode and on the collision delay
 * being over, so most tests call startRunning() first. The others count the runtime's listeners,
 * which must neither pile up nor stay behind when a mode is switched twice or the module goes
 * away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "assets/CollisionFilter.h"
#include "engine/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "interactions/EventObject.h"
#include "interactions/PulseRunner.h"
#include "shell/l_gameMain.h"

namespace {

using testsupport::PulseRunner;
using Touch = std::tuple<const char*, double, double>;

// Points pass through the layer's coordinates in floating point, so they are compared with a small
// tolerance.
constexpr double kNear = 1e-6;

// Touches are in content points and the expected segments in the object layer. The tables use the
// same numbers for both, which holds while the camera is neither moved nor zoomed.
struct StrokeCase {
    const char* what;
    std::vector<Touch> touches;
    std::vector<testsupport::Segment> expected;
};

class SlashStrokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(SlashStrokes, SegmentsJoinMovePointsOnly) {
    PulseRunner run;
    run.startRunning();
    run.touches(GetParam().touches);
    const auto got = run.segments();
    // Has to be fatal: the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), GetParam().expected.size()) << GetParam().what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].from.x, GetParam().expected[i].from.x, kNear) << GetParam().what;
        EXPECT_NEAR(got[i].from.y, GetParam().expected[i].from.y, kNear) << GetParam().what;
        EXPECT_NEAR(got[i].to.x, GetParam().expected[i].to.x, kNear) << GetParam().what;
        EXPECT_NEAR(got[i].to.y, GetParam().expected[i].to.y, kNear) << GetParam().what;
    }
}

// The first move of a stroke only sets its start, so two moves are the least that draw. After a
// cancel the move to (300, 200) counts as such a first one, even without a new touch-down.
INSTANTIATE_TEST_SUITE_P(
    Slash, SlashStrokes,
    ::testing::Values(
        StrokeCase{"a tap", {{"began", 100, 100}, {"ended", 100, 100}}, {}},
        StrokeCase{"one move", {{"began", 100, 100}, {"moved", 140, 100}, {"ended", 140, 100}}, {}},
        StrokeCase{"two moves: from the first move point, not the touch-down",
                   {{"began", 100, 100}, {"moved", 140, 100}, {"moved", 180, 120}, {"ended", 180, 120}},
                   {{{140, 100}, {180, 120}}}},
        StrokeCase{"moves under a point apart make nothing but still move the stroke on",
                   {{"began", 100, 100}, {"moved", 140, 100}, {"moved", 140.5, 100}, {"moved", 160, 100}},
                   {{{140.5, 100}, {160, 100}}}},
        StrokeCase{"a cancelled stroke is not joined to the next one",
                   {{"began", 100, 100}, {"moved", 140, 100}, {"cancelled", 140, 100}, {"moved", 300, 200}},
                   {}}));

TEST(SlashLines, SegmentIsWhiteAndShrinksAwayIn250Ms) {
    PulseRunner run;
    run.startRunning();
    run.touches({{"began", 100, 100}, {"moved", 140, 100}, {"moved", 180, 100}});
    auto lines = run.app.findAll([](const engine::DisplayObject& o) { return o.name == "line"; });
    ASSERT_EQ(lines.size(), 1u);
    const auto& line = *lines.front();
    EXPECT_EQ(line.strokeColor().r, 255);
    EXPECT_EQ(line.strokeColor().g, 255);
    EXPECT_EQ(line.strokeColor().b, 255);
    EXPECT_DOUBLE_EQ(line.alpha, 0.7);
    EXPECT_EQ(game::interactions::Cmode(line), "line");
    auto body = engine::physics::bodyOf(line);
    ASSERT_TRUE(body.isValid());
    EXPECT_EQ(body.bodyType(), engine::physics::BodyType::Static);
    EXPECT_TRUE(body.isSensor());
    // The 200 ms fall short of the 250 even with the frame that touches() ran after the last move;
    // another 100 are past it.
    run.app.advanceMs(200);
    EXPECT_EQ(run.segments().size(), 1u);
    run.app.advanceMs(100);
    EXPECT_TRUE(run.segments().empty());
}

TEST(SlashLines, SegmentsLieUnderTheFingerWithAZoomedCamera) {
    PulseRunner run;
    run.startRunning();
    auto root = run.g().level_display;
    // With this root alone, content x 140 lies at (140 + 90) / 1.6 = 143.75 in the layer and y 100
    // at (100 + 40) / 1.6 = 87.5. A segment built from raw touch points would miss the finger.
    root->xScale = root->yScale = 1.6;
    root->x = -90;
    root->y = -40;
    run.touches({{"began", 100, 100}, {"moved", 140, 100}, {"moved", 200, 150}});
    const auto got = run.segments();
    ASSERT_EQ(got.size(), 1u);
    auto layer = run.g().ground_dis;
    for (const auto& [seg, touch] : {std::pair{got[0].from, engine::Point{140, 100}}, {got[0].to, {200, 150}}}) {
        const engine::Point onScreen = layer->localToContent(seg);
        EXPECT_NEAR(onScreen.x, touch.x, 1e-6);
        EXPECT_NEAR(onScreen.y, touch.y, 1e-6);
    }
}

TEST(SlashLines, NothingDuringTheCollisionDelayNorWhileOff) {
    PulseRunner run;
    run.startPlayable();
    run.runUntil([&] { return run.runtime()->getLevelStat(); }, 5000);
    // Both are needed for the check to mean something: slashing is already on, so it is the delay
    // alone that keeps the segments away.
    ASSERT_TRUE(game::level::rootFields()->onCollisionDelay);
    ASSERT_TRUE(run.g().drawSlash);
    run.touches({{"began", 100, 100}, {"moved", 140, 100}, {"moved", 180, 100}});
    EXPECT_TRUE(run.segments().empty());
    run.runUntil([&] { return !game::level::rootFields()->onCollisionDelay; }, 3000);
    run.pe()->slashLineMode(false);
    run.touches({{"moved", 200, 100}, {"moved", 240, 100}});
    EXPECT_TRUE(run.segments().empty());
    // The stroke state was left alone meanwhile: the next stroke starts afresh.
    run.pe()->slashLineMode(true);
    run.touches({{"began", 100, 200}, {"moved", 150, 200}, {"moved", 190, 200}});
    ASSERT_EQ(run.segments().size(), 1u);
    // The stroke starts at its own first move, 150, and not at 240, where the finger was while
    // slashing was off.
    EXPECT_NEAR(run.segments()[0].from.x, 150, kNear);
}

TEST(SlashLines, OnTwiceThenOffOnceLeavesNoListener) {
    PulseRunner run;
    auto pe = run.pe();
    // Counts are compared with the one at the start, as the runtime may have touch listeners of
    // its own.
    auto& runtime = run.app.engine().runtime();
    const std::size_t before = runtime.count("touch");
    pe->slashLineMode(true);
    pe->slashLineMode(true);
    EXPECT_EQ(runtime.count("touch"), before + 1);
    // Multitouch is off while slashing is on and comes back with the switch-off.
    EXPECT_FALSE(run.app.engine().service<engine::Input>().multitouch());
    pe->slashLineMode(false);
    EXPECT_EQ(runtime.count("touch"), before);
    EXPECT_FALSE(run.g().drawSlash);
    EXPECT_TRUE(run.app.engine().service<engine::Input>().multitouch());
}

TEST(SlashLines, ReloadedModuleLeavesNoListenerBehind) {
    PulseRunner run;
    auto& runtime = run.app.engine().runtime();
    const std::size_t before = runtime.count("touch");
    run.pe()->slashLineMode(true);
    // Slashing is still on here: nilPULS() has to take the listener off by itself.
    run.pe()->nilPULS();
    EXPECT_EQ(runtime.count("touch"), before);
}

// A breakable link as the link wiring leaves it: a dynamic sensor in the
// link-cut category, floating.
engine::ObjRef<> link(PulseRunner& run, double x, double y) {
    // x and y are the link's centre: 240, 160 gives a box from 236 to 244 and from 150 to 170.
    auto obj = engine::display::newRect(x - 4, y - 10, 8, 20, run.g().ground_dis);
    obj->name = "link";
    engine::physics::FixtureDef f;
    f.isSensor = true;
    f.filter = assets::filters::linkCut;
    auto body = engine::physics::addBody(*obj, engine::physics::BodyType::Dynamic, {f});
    // Without this the dynamic body would fall out of the swipe's way during the frames the
    // touches take.
    body.setGravityScale(0);
    game::interactions::marks(*obj).canBreak = true;
    return obj;
}

struct CutCase {
    const char* what;
    double swipeY;
    int cuts;
};

class SlashCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(SlashCuts, ASwipeCutsALinkItCrossesOnce) {
    PulseRunner run;
    run.startRunning();
    auto chain = link(run, 240, 160);
    int cuts = 0;
    // Stands in for the real cut and counts the calls. The link may arrive as either argument, so
    // it is looked up before it is marked.
    run.evt()->seams().handlers.COL_CANBREAK = [&](const game::interactions::Obj& a, const game::interactions::Obj& b) {
        ++cuts;
        const auto& l = a.same(chain) ? a : b;
        // Keeps the count at one: the segments 220 to 240 and 240 to 260 both reach the link, and
        // only the mark tells the dispatcher that it is already being cut.
        game::interactions::marks(*l).isBreaking = true;  // what the cut does first
    };
    std::vector<Touch> swipe{{"began", 160, GetParam().swipeY}};
    for (double x = 180; x <= 320; x += 20) swipe.emplace_back("moved", x, GetParam().swipeY);
    swipe.emplace_back("ended", 320, GetParam().swipeY);
    run.touches(swipe);
    // Lets the physics step a few more times, so that a late contact would still be counted.
    run.app.advanceFrames(3);
    EXPECT_EQ(cuts, GetParam().cuts) << GetParam().what;
}

// At y 190 the swipe passes 20 points below the link's lower edge at 170. A box of 64 points
// around it would reach up to 158 and hit.
INSTANTIATE_TEST_SUITE_P(Slash, SlashCuts,
                         ::testing::Values(CutCase{"across the link", 160, 1},
                                           // A segment drawn as a zero-area polygon would be a
                                           // 64-point box and reach this link too.
                                           CutCase{"30 points beside it", 190, 0}));

TEST(SlashLines, DispatcherGoesOnTheRuntimeAndSurvivesAnEmptiedRegistry) {
    PulseRunner run;
    run.startRunning();
    auto& runtime = run.app.engine().runtime();
    auto listener = run.evt()->onCollision();
    game::require<game::l_gameMain>()->removeAllRuntimeEvents();  // what a replay and a friendly loss do
    // addEventListener returns false for a listener that is already registered, so it serves as a
    // probe here and changes nothing.
    EXPECT_FALSE(runtime.addEventListener("collision", listener));  // still there
    run.pe()->runtime_onCollision(false);
    EXPECT_TRUE(runtime.addEventListener("collision", listener));
    // The probe above did add the listener, so it is taken off again before the count; switching
    // on twice must then register it once.
    runtime.removeEventListener("collision", listener);
    run.pe()->runtime_onCollision(true);
    run.pe()->runtime_onCollision(true);
    EXPECT_EQ(runtime.count("collision"), 1u);
}

} // namespace
