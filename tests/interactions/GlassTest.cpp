// Glass shatters at a touch only while the level is played, and never takes
// the touch.
#include <gtest/gtest.h>

#include "interactions/HandlersFixture.h"
#include "level/LevelMarks.h"

namespace {

using testsupport::HandlersFixture;
using testsupport::Obj;
namespace physics = engine::physics;

struct GlassTest : HandlersFixture {
    Obj glass = bodied("glass_1", 100, 100, physics::BodyType::Dynamic, {{"myEvent", "onTouchKillself"}});
    // Gives back the handler's own result; false lets the touch go on to other listeners.
    bool touch(const std::string& phase = "moved") {
        engine::Event e;
        e.name = "touch";
        e.phase = phase;
        e.target = glass;
        return evt->onTouchKillSelf(e);
    }
};

TEST_F(GlassTest, StaysWholeWhileTheLevelIsNotPlayed) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"not running", [&] { running = false; }},
        {"paused (slide-out, tutorial, bomb pop-up)", [&] { paused = true; }},
        {"in a time freeze", [&] { game::level::rootFields()->isTimeFreeze = true; }},
        {"half drawn", [&] { glass->alpha = 0.5; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts all four conditions back to normal before each row, so a row tests one obstacle at
        // a time.
        running = true, paused = false, glass->alpha = 1;
        game::level::rootFields()->isTimeFreeze = false;
        c.prepare();
        EXPECT_FALSE(touch());
        EXPECT_FALSE(game::interactions::hasDied(*glass));
        // The list is not cleared between rows, so a sound made in one row fails the later ones as
        // well.
        EXPECT_TRUE(sounds.empty());
    }
    // The same touch once play goes on shatters it.
    running = true, paused = false, glass->alpha = 1;
    game::level::rootFields()->isTimeFreeze = false;
    EXPECT_FALSE(touch()) << "the slash listener still gets the touch";
    EXPECT_TRUE(game::interactions::hasDied(*glass));
}

TEST_F(GlassTest, AFingerSlidingOnShattersItOnce) {
    // Marks the glass as being on the tracked list, the state in which the "untrack" at the end of
    // the test means something.
    game::interactions::setTracked(*glass, true);
    touch("moved");
    // Sent in the same frame as the first touch. One sound in the list shows that a glass already
    // broken ignores it.
    touch("began");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].rfind("glass_break_", 0), 0u);
    EXPECT_EQ(glass->alpha, 0);
    EXPECT_FALSE(physics::bodyOf(*glass).isBodyActive());
    // The body is switched off at once, but its type changes to static a frame later, so this
    // check needs the wait.
    frames(1);
    EXPECT_EQ(physics::bodyOf(*glass).bodyType(), physics::BodyType::Static);
    // Hiding once is not enough: the glass has to be hidden again on a later frame if other code,
    // such as a fade, restores its alpha.
    glass->alpha = 1;  // something showed it again
    frames(1);
    EXPECT_EQ(glass->alpha, 0);
    advance(3400);
    EXPECT_TRUE(has("untrack glass_1"));
}

TEST_F(GlassTest, GlassWithoutABodyShattersWithoutCrashing) {
    // object() gives no body, unlike bodied(). The two frames below let the delayed steps run as
    // well, since those also reach for a body.
    Obj pane = object("pane");
    engine::Event e;
    e.phase = "began";
    e.target = pane;
    evt->onTouchKillSelf(e);
    frames(2);
    EXPECT_EQ(pane->alpha, 0);
}

} // namespace
