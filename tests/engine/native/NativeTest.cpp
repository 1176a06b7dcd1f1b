/*
 * Checks that requests to the platform leave something a test can observe: a rate popup is
 * recorded and logged, and an exit request turns into a system event.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "engine/native/Native.h"

using namespace engine;

TEST(NativeRatePopup, LoggedAndRecorded) {
    TestApp app;
    LogQuiet quiet;
    LogCapture log;
    native::showRatePopup({"123456", "2940000000000", "com.example.game", native::Store::Nook});
    ASSERT_EQ(native::ratePopups().size(), 1u);
    EXPECT_EQ(native::ratePopups()[0].androidPackage, "com.example.game");
    EXPECT_EQ(native::ratePopups()[0].store, native::Store::Nook);
    EXPECT_TRUE(log.contains("Rate popup: store Nook"));
}

TEST(NativeExit, GoesThroughTheExitSystemEvent) {
    TestApp app;
    std::vector<std::string> types;
    app.engine().runtime().addEventListener("system", makeListener([&](Event& e) {
        types.push_back(e.type);
        return true;
    }));
    // Only asks for the exit. The event goes out during the following frame, so the calling code
    // runs to its end first.
    native::requestExit();
    EXPECT_TRUE(types.empty()) << "sent in the next input phase";
    app.advanceFrames(1);
    EXPECT_EQ(types, (std::vector<std::string>{"applicationExit"}));
}
