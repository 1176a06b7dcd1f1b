/*
 * Checks panLevels against a table: the side panned towards keeps 255 and the other falls in
 * proportion.
 */
#include "engine/audio/Pan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::audio {
namespace {

TEST(AudioPan, LevelsFollowThePanLaw) {
    struct Case {
        double p;
        int left, right;
    };
    // At 0.335 the left level is 255 * 0.665 = 169.6, so 170 needs rounding.
    const Case cases[] = {
        {0, 255, 255},       {-1, 255, 0},     {1, 0, 255},        {-0.333, 255, 170},
        {0.335, 170, 255},   {-4, 255, 0},     {4, 0, 255},        {std::nan(""), 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        const PanLevels l = panLevels(c.p);
        EXPECT_EQ(l.left, c.left);
        EXPECT_EQ(l.right, c.right);
    }
}

} // namespace
} // namespace engine::audio
