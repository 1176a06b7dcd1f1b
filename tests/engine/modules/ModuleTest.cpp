/*
 * Checks how long game modules and globals live. require hands out one instance until unrequire
 * unloads it, even when the module asks for that from its own running callback, and the next
 * require builds a new one. Loaded modules and globals belong to the current Game context.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"

using namespace engine;

namespace {

// A module that counts its frames and unloads itself from its own listener.
class selfUnloader : public Module {
public:
    static constexpr const char* kName = "selfUnloader";
    int frames = 0;
    bool finishedHandler = false;
    // Kept as a member so the callback can remove itself by identity. It also closes a cycle, as
    // the closure owns the instance and the instance owns this handle.
    ListenerHandle listener;

    void start() {
        auto self = selfAs<selfUnloader>();
        listener = makeListener([self](Event&) {
            ++self->frames;
            if (self->frames == 3) {
                Engine::current().runtime().removeEventListener("enterFrame", self->listener);
                game::unrequire(kName);
                // Still running on the unloaded instance, which our capture keeps alive.
                self->finishedHandler = self->dead();
            }
            return false;
        });
        Engine::current().runtime().addEventListener("enterFrame", listener);
    }
    void onUnload() override { ++unloads; }
    // Static, so the count can still be read whatever becomes of the instance.
    static inline int unloads = 0;
};

} // namespace

TEST(Modules, UnloadInsideOwnCallbackRunsToTheEndAndNextRequireIsFresh) {
    TestApp app;
    game::Game ctx;
    // Held weakly, so the test does not itself keep the unloaded instance alive and spoil the
    // expiry checks.
    std::weak_ptr<selfUnloader> first = game::require<selfUnloader>();
    game::require<selfUnloader>()->start();
    EXPECT_EQ(game::require<selfUnloader>(), first.lock()) << "require gives the loaded instance";
    app.advanceFrames(5);
    EXPECT_FALSE(ctx.modules.isLoaded("selfUnloader"));
    ASSERT_FALSE(first.expired()) << "its own listener handle keeps the closure, and with it the instance";
    EXPECT_TRUE(first.lock()->finishedHandler);
    EXPECT_EQ(first.lock()->frames, 3) << "no frame after it removed its listener";
    EXPECT_EQ(selfUnloader::unloads, 1);
    auto fresh = game::require<selfUnloader>();
    EXPECT_NE(fresh, first.lock());
    EXPECT_EQ(fresh->frames, 0);
    EXPECT_FALSE(fresh->dead());
    first.lock()->listener.reset();  // breaks the instance <-> closure cycle
    EXPECT_TRUE(first.expired());
}

TEST(Modules, UnrequireClearsTheGlobalOfThatNameAndContextsAreFresh) {
    TestApp app;
    {
        game::Game ctx;
        auto g = display::newGroup();
        game::globals().vol_dis = g;
        game::globals().BackButton = "mainMenu";
        EXPECT_TRUE(game::unrequire("vol_dis")) << "always true, loaded or not";
        EXPECT_FALSE(game::globals().vol_dis);
        EXPECT_TRUE(g) << "clearing the global does not remove the group";
        EXPECT_EQ(game::globals().BackButton, "mainMenu");
    }
    // The first context ended with the block above, so this one starts with empty globals.
    game::Game fresh;
    EXPECT_EQ(game::globals().BackButton, "");
}
