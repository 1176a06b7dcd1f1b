/*
 * Checks the audio service as a whole: which backend a headless engine starts on, what outlasts a
 * switch of backend, and that advancing the engine's frames moves the backend on.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/detail/SdlAudio.h"

namespace engine::audio {
namespace {

class AudioService : public testing::AudioFixture {};

TEST_F(AudioService, HeadlessEnginesStartOnTheRecordingBackend) {
    EXPECT_EQ(service().kind(), Backend::Recording);
    EXPECT_EQ(&get(), &service().backend());
    EXPECT_EQ(service().sdl(), nullptr);
}

TEST_F(AudioService, SwitchingBackendsDropsOldPlaysButKeepsSounds) {
    Sound s = tone("t.wav", 100);
    PlayResult r = get().play(s, {.channel = 2, .loops = -1});
    ASSERT_TRUE(r.source.isValid());
    service().use(Backend::Sdl);
    EXPECT_NE(service().sdl(), nullptr);
    EXPECT_EQ(service().recording(), nullptr);
    // The switch ends the play and its source, but s, loaded by the old backend, still plays on
    // the new one.
    EXPECT_FALSE(r.source.isValid());
    EXPECT_FALSE(get().isChannelActive(2));
    EXPECT_EQ(get().play(s, {.channel = 2}).channel, 2);
}

TEST_F(AudioService, PhasesRunTheBackendEachFrame) {
    Sound s = tone("t.wav", 100);
    get().play(s, {.channel = 1});
    // A frame is a thirtieth of a second, so 100 ms fills three: active after two, free after the
    // third.
    app().advanceFrames(2);
    EXPECT_TRUE(get().isChannelActive(1));
    app().advanceFrames(1);
    EXPECT_FALSE(get().isChannelActive(1));
}

} // namespace
} // namespace engine::audio
