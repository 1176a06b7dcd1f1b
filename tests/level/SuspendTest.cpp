/*
 * Sends the application's suspend and resume events to levels in five different states and checks
 * whether each is paused afterwards. Every case gets its own run, is brought to a level time, put
 * in its state, suspended, then resumed and given time to settle.
 */
#include <gtest/gtest.h>

#include "level/LevelRunner.h"
#include "shell/main.h"

namespace {

using leveltest::LevelRunner;

// The level as the application's suspension and resume leave it, 1100 ms
// after the resume, from each state a level can be in.
struct SuspendCase {
    const char* name;
    std::function<void(LevelRunner&)> before;  // puts the level in its state
    // A level the player or a tutorial had paused must stay paused after the resume; only one that
    // was in play goes on by itself.
    bool pausedBySuspend, pausedAfterResume;
};

// Calls the handler directly, so its immediate effects can be checked right after the call.
void sendSystem(const char* type) {
    engine::Event e;
    e.name = "system";
    e.type = type;
    game::require<game::main>()->onSystemEvent(e);
}

void guiMode(const char* mode) { game::level::displayFields()->GUI_MODE = mode; }

TEST(Suspend, OnlyALevelInPlayIsPausedAndResumed) {
    const SuspendCase cases[] = {
        {"playing", [](LevelRunner&) {}, true, false},
        {"pause panel",
         [](LevelRunner& run) {
             guiMode("paused");
             run.runtime()->levelPause(false);
         },
         true, true},
        {"tutorial",
         [](LevelRunner& run) {
             guiMode("turorial");
             run.runtime()->levelPause(true);
         },
         true, true},
        {"result panel",
         [](LevelRunner& run) {
             game::level::displayFields()->levelWon = true;
             guiMode("wonlevel");
             run.g().gameUI_dis->alpha = 0;
         },
         false, false},
        {"still starting", [](LevelRunner&) {}, false, false},
    };
    for (const SuspendCase& c : cases) {
        LevelRunner run;
        run.startPlayable();
        // At 1500 ms the level does not run yet, as that comes at about 1800; at 4000 the start is
        // over.
        run.advanceToLevelTime(std::string(c.name) == "still starting" ? 1500 : 4000);
        c.before(run);
        sendSystem("applicationSuspend");
        EXPECT_EQ(run.runtime()->isLevelPaused(), c.pausedBySuspend) << c.name;
        sendSystem("applicationResume");
        run.app.advanceMs(1200);
        EXPECT_EQ(run.runtime()->isLevelPaused(), c.pausedAfterResume) << c.name;
        // The resume must not bring the HUD back over the result panel.
        if (std::string(c.name) == "result panel") {
            EXPECT_EQ(run.g().gameUI_dis->alpha, 0);
        }
    }
}

} // namespace
