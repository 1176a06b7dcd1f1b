#include "engine/audio/detail/SoundStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "AudioFixture.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

using testing::AudioFixture;

class AudioSounds : public AudioFixture {};

// A refused name or a missing file gives no handle; a file is only decoded
// when first played, so one that does not decode shows there: a log line, no
// length and no play, every time it is tried.
TEST_F(AudioSounds, BadFilesLogALineAndPlayNothing) {
    std::ofstream(path("garbage.mp3")) << "not a sound at all";
    testing::writeTone(path("empty.wav"), 0);
    struct Case {
        const char* name;
        const char* logged;
        bool handle;  // the load gives a handle: the fault shows at the play
    };
    const Case cases[] = {
        {"missing.mp3", "doesn't exist: missing.mp3", false},
        {"garbage.mp3", "could not be decoded: garbage.mp3", true},
        {"empty.wav", "empty: empty.wav", true},
        {"../escape.wav", "refused: ../escape.wav", false},
        {"sub/dir.wav", "refused: sub/dir.wav", false},
    };
    LogQuiet quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Sound s = rec().loadStream(c.name);
        EXPECT_EQ(s.isValid(), c.handle);
        for (int attempt = 0; attempt < 2; ++attempt) {
            PlayResult r = rec().play(s, {.channel = 3});
            EXPECT_EQ(r.channel, 0);
            EXPECT_FALSE(r.source.isValid());
            EXPECT_FALSE(rec().isChannelActive(3));
            EXPECT_EQ(rec().getDuration(s), 0);
        }
        EXPECT_TRUE(log.contains(c.logged));
    }
}

// Loading every effect decodes none of them: the first play (or a length
// asked for) decodes, once.
TEST_F(AudioSounds, DecodedAtTheFirstPlayNotAtTheLoad) {
    testing::writeTone(path("later.wav"), testing::framesForMs(100));
    Sound s = rec().loadSound("later.wav");
    ASSERT_TRUE(s);
    // A file replaced between the load and the first play plays as it is then.
    testing::writeTone(path("later.wav"), testing::framesForMs(200));
    EXPECT_EQ(rec().play(s, {.channel = 4}).channel, 4);
    EXPECT_EQ(rec().getDuration(s), 200.0);
    testing::writeTone(path("later.wav"), testing::framesForMs(300));
    EXPECT_EQ(rec().getDuration(s), 200.0) << "decoded once";
}

TEST_F(AudioSounds, DurationComesFromTheDecodedLength) {
    testing::writeTone(path("quarter.wav"), testing::framesForMs(250));
    testing::writeTone(path("mono22k.wav"), 11025, 22050, 1);
    EXPECT_EQ(rec().getDuration(rec().loadStream("quarter.wav")), 250.0);
    // Converted to the device's format on load: still half a second.
    EXPECT_NEAR(rec().getDuration(rec().loadSound("mono22k.wav")), 500.0, 1.0);
}

TEST_F(AudioSounds, OneDecodedCopyPerFileHeldByHandlesAndPlays) {
    testing::writeTone(path("boing.wav"), 4410);
    Sound a = rec().loadSound("boing.wav");
    Sound b = rec().loadStream("boing.wav");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.data(), b.data());
    std::weak_ptr<SoundData> data = a.data();

    rec().dispose(a);
    EXPECT_FALSE(a.isValid());
    rec().dispose(a);  // a second release of the same handle does nothing
    ASSERT_TRUE(b.isValid());
    rec().play(b, {.channel = 8, .loops = -1});
    rec().dispose(b);
    EXPECT_FALSE(data.expired()) << "the playing channel keeps the sound";
    EXPECT_TRUE(rec().isChannelPlaying(8));
    EXPECT_EQ(rec().channelState(8).sound, "boing.wav");
    rec().stop(8);
    EXPECT_TRUE(data.expired());
    // Loading it again decodes afresh.
    EXPECT_TRUE(rec().loadSound("boing.wav").isValid());
}

TEST_F(AudioSounds, WavDecodesToItsExactSampleCount) {
    testing::writeTone(path("LP_loop.wav"), 44100);
    Sound s = rec().loadSound("LP_loop.wav");
    ASSERT_TRUE(s);
    EXPECT_EQ(s.data()->frames(), 44100u);
}

// Our loops are encoded by lame, whose gapless header lets the decoder drop the
// encoder's padding; without it a loop point clicks.
TEST_F(AudioSounds, LameMp3LoopDecodesToItsExactSampleCount) {
    if (std::system("lame --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "lame is not installed";
    testing::writeTone(path("loop.wav"), 44100);
    const std::string cmd = "lame --quiet -b 128 '" + path("loop.wav") + "' '" + path("GameFX_LP_loop.mp3") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Sound s = rec().loadStream("GameFX_LP_loop.mp3");
    ASSERT_TRUE(s);
    EXPECT_EQ(s.data()->frames(), 44100u);
    EXPECT_EQ(rec().getDuration(s), 1000.0);
}

} // namespace
} // namespace engine::audio
