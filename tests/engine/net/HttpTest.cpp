/*
 * Checks that a network request reports an error through its callback on the next frame, and never
 * inside the call.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "engine/net/Http.h"

using namespace engine;

TEST(NetworkRequest, AnswersWithAnErrorOnTheNextFrame) {
    TestApp app;
    LogQuiet quiet;
    std::vector<std::pair<long, network::Response>> got;
    const auto listener = [&](const network::Response& r) { got.emplace_back(app.frame(), r); };
    // Moves off frame 0, so the numbers are telling: requests made at frame 2 answer at 3, and the
    // one made inside a callback at 3 answers at 4.
    app.advanceFrames(2);
    network::request("", "GET", listener);
    network::request("https://example.org/", "GET", [&](const network::Response& r) {
        listener(r);
        network::request("", "GET", listener);  // asked again from inside a callback
    });
    EXPECT_TRUE(got.empty()) << "never inside the call";
    app.advanceFrames(1);
    ASSERT_EQ(got.size(), 2u);
    for (const auto& [frame, r] : got) {
        EXPECT_EQ(frame, 3);
        EXPECT_TRUE(r.isError);
    }
    EXPECT_EQ(got[1].second.url, "https://example.org/");
    app.advanceFrames(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].first, 4);
}
