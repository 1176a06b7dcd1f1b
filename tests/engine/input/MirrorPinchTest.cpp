// Ctrl + drag on the desktop: the mouse's touch gains a twin mirrored about
// the content centre, from a press with Ctrl held until the button is up.
#include <gtest/gtest.h>

#include "engine/input/MirrorPinch.h"

using engine::InjectedInput;
using engine::MirrorPinch;

namespace {

// The default id 0 stands for the mouse in the cases below; a finger has another id, such as 3.
InjectedInput touch(const char* phase, double x, double y, long id = 0) {
    InjectedInput in;
    in.phase = phase;
    in.x = x;
    in.y = y;
    in.id = id;
    return in;
}

} // namespace

TEST(MirrorPinch, TouchesAMouseDragBecomes) {
    // counts holds the expected number of touches after each step, so it needs one entry for each
    // entry in steps.
    const struct {
        const char* name;
        std::vector<std::pair<InjectedInput, bool>> steps;  // the mouse's touch and Ctrl
        std::vector<std::size_t> counts;
    } cases[] = {
        {"plain drag", {{touch("began", 10, 10), false}, {touch("moved", 20, 20), true}, {touch("ended", 20, 20), true}},
         {1, 1, 1}},
        {"ctrl at the press", {{touch("began", 10, 10), true}, {touch("moved", 20, 20), false}, {touch("ended", 20, 20), false}},
         {2, 2, 2}},
        {"next drag without ctrl", {{touch("began", 10, 10), true}, {touch("ended", 10, 10), true},
                                    {touch("began", 10, 10), false}, {touch("moved", 30, 10), false}},
         {2, 2, 1, 1}},
        {"fingers are left alone", {{touch("began", 10, 10, 3), true}, {touch("moved", 20, 20, 3), true}}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new object, because whether a drag is doubled is decided at its press
        // and remembered until its release.
        MirrorPinch pinch;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto out = pinch.expand(c.steps[i].first, c.steps[i].second, {240, 160});
            // This has to stop the test on a mismatch, since out[0] is read straight after.
            ASSERT_EQ(out.size(), c.counts[i]) << "step " << i;
            EXPECT_EQ(out[0].id, c.steps[i].first.id);
            if (out.size() < 2) continue;
            EXPECT_EQ(out[1].id, MirrorPinch::kMirrorId);
            EXPECT_EQ(out[1].phase, out[0].phase);
            // Mirroring about the centre (240, 160) gives 480 - x and 320 - y, so a touch at (20,
            // 20) has its twin at (460, 300).
            EXPECT_DOUBLE_EQ(out[1].x, 480 - out[0].x);
            EXPECT_DOUBLE_EQ(out[1].y, 320 - out[0].y);
        }
    }
}
