/*
 * Checks pitched copies of a sound, from the whole-number key a pitch is reduced to, through the
 * resampling that makes a copy, to the SoundData that hands the same copy out again for the same
 * key.
 */
#include "engine/audio/detail/PitchCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "AudioFixture.h"

namespace engine::audio {
namespace {

TEST(AudioPitch, KeysAreHundredthsWithinTheSafeRange) {
    // The key is the pitch times 100, rounded and held to 10-1000: 1.004 gives 100, 1.006 gives
    // 101, and 50 stops at 1000. Not a number counts as pitch 1.
    const std::pair<double, int> cases[] = {
        {1, 100}, {2, 200}, {0.4, 40}, {5, 500}, {1.3, 130}, {1.004, 100}, {1.006, 101},
        {0.01, 10}, {0, 10}, {-2, 10}, {50, 1000}, {std::nan(""), 100},
    };
    for (auto [pitch, key] : cases) EXPECT_EQ(pitchKey(pitch), key) << pitch;
}

// A silent second with an impulse at frame 1000 and a loud last 200 frames,
// resampled: the impulse must stay in place (scaled by 1/pitch) and the copy
// must have exactly round(frames / pitch) frames, its end not lost in the
// resampler.
TEST(AudioPitch, CopiesHaveTheExpectedLengthAndStayAligned) {
    const DeviceSpec spec;
    const std::size_t frames = 44100;
    std::vector<std::int16_t> pcm(frames * 2, 0);
    pcm[1000 * 2] = pcm[1000 * 2 + 1] = 30000;
    for (std::size_t i = (frames - 200) * 2; i < frames * 2; ++i) pcm[i] = 20000;
    for (double pitch : {0.4, 0.5, 1.3, 2.0, 3.4, 5.0}) {
        SCOPED_TRACE(pitch);
        const auto out = resample(reinterpret_cast<const std::uint8_t*>(pcm.data()), pcm.size() * 2, spec, pitch);
        const std::size_t got = out.size() / 4;
        EXPECT_EQ(got, static_cast<std::size_t>(std::llround(frames / pitch)));
        std::vector<std::int16_t> left(got);
        for (std::size_t i = 0; i < got; ++i) std::memcpy(&left[i], &out[i * 4], 2);
        std::size_t peak = 0;
        // Only the first half is searched, because the loud end could otherwise outdo the impulse,
        // which resampling may flatten.
        for (std::size_t i = 0; i < got / 2; ++i)
            if (std::abs(left[i]) > std::abs(left[peak])) peak = i;
        EXPECT_NEAR(static_cast<double>(peak), 1000 / pitch, 1.0);
        int tail = 0;
        // Even at pitch 5 the loud end still spans 200 / 5 = 40 frames, so the last eight lie well
        // inside it.
        for (std::size_t i = got - 8; i < got; ++i) tail = std::max(tail, std::abs(static_cast<int>(left[i])));
        EXPECT_GT(tail, 10000) << "the sound's end is in the copy";
    }
}

TEST(AudioPitch, ATinySoundKeepsAtLeastOneFrame) {
    // One stereo frame, four bytes: 1 / 5 would round to no frames, so the length needs a floor of
    // one.
    const std::vector<std::int16_t> pcm(2, 100);
    EXPECT_EQ(resample(reinterpret_cast<const std::uint8_t*>(pcm.data()), 4, DeviceSpec{}, 5).size(), 4u);
}

class AudioPitchCache : public testing::AudioFixture {};

TEST_F(AudioPitchCache, OneCopyPerPitchKeptWithTheSound) {
    Sound s = tone("t.wav", 1000);
    ASSERT_TRUE(s);
    SoundData& d = *s.data();
    EXPECT_EQ(d.chunk(100), d.chunk());
    Mix_Chunk* twice = d.chunk(200);
    EXPECT_NE(twice, d.chunk());
    // 2.004 rounds to key 200, so the same chunk must come back, not an equal one.
    EXPECT_EQ(d.chunk(pitchKey(2.004)), twice);
    EXPECT_EQ(d.frames(200), 22050u);
    EXPECT_EQ(d.durationMs(50), 2000.0);
}

} // namespace
} // namespace engine::audio
