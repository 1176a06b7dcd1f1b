/*
 * Runs the fps display in a test app and checks its texts, then that rebuilding it leaves no
 * updater behind. After 40 frames for the readings come five rounds of teardown and rebuild, and
 * the count of active timers tells how many updaters still run.
 */
#include <gtest/gtest.h>

#include "engine/display/Text.h"
#include "engine/harness/TestApp.h"
#include "engine/timer/Timer.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"
#include "shell/fps.h"

using namespace engine;

TEST(Fps, ShowsRateAndMemoryAndItsUpdaterGoesWithTheModule) {
    TestApp app;
    game::Game ctx;
    game::require<game::cleangroup>();
    auto out = game::require<game::fps>()->newOutput();
    EXPECT_EQ(game::require<game::fps>()->newOutput(), out) << "one instance per loaded module";
    EXPECT_TRUE(game::globals().fpsDis);
    EXPECT_EQ(game::globals().fpsDis->name, "fps");
    EXPECT_EQ(out->group->xScale, 0.5);
    EXPECT_EQ(out->group->numChildren(), 10) << "seven counters, the backing, two performance texts";
    app.advanceFrames(40);
    EXPECT_EQ(out->framerate->text(), "FPS: 30(min: 30)") << "one update a frame at a steady 30 fps";
    EXPECT_EQ(out->memory->text().rfind("TM: ", 0), 0u);
    EXPECT_FALSE(out->maxmemory) << "a device has no memory text";

    Timers& timers = app.engine().service<Timers>();
    for (int change = 0; change < 5; ++change) {
        // What each screen change does: drop the display, unload, build again.
        game::cleanGroup(game::globals().fpsDis);
        game::unrequire("fpsDis");
        game::unrequire("performance");
        game::unrequire("fps");
        game::require<game::fps>()->newOutput();
        app.advanceFrames(2);
    }
    // Six displays have been built by now, the first and five rebuilds, so an updater that
    // outlived its module would raise this count above 1.
    EXPECT_EQ(timers.active(), 1u) << "only the newest display's updater runs";
    game::unrequire("fps");
    app.advanceFrames(1);
    EXPECT_EQ(timers.active(), 0u);
}
