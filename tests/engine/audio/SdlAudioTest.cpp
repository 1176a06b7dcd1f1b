/*
 * Runs channel calls on the SDL backend and compares two views of them: what the game is told,
 * through channelState() and the isChannel queries, and what SDL_mixer holds, through
 * mixerChannel(). A new play shows in the first at once but reaches the mixer only at the end of
 * the frame, so the tests advance a frame before looking there. Pause, resume and stop reach the
 * mixer straight away.
 */
#include "engine/audio/detail/SdlAudio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixture.h"
#include "engine/input/Input.h"

namespace engine::audio {
namespace {

// Through SDL_mixer on SDL's dummy driver: the mixer really holds the plays,
// though nothing is heard. Natural ends come from the mixer on wall-clock
// time there, so these plays loop.
class AudioSdl : public testing::AudioFixture {
protected:
    // The switch comes first because sdl() dereferences a pointer that is null on the recording
    // backend. A skip here also keeps the test body from running.
    void SetUp() override {
        service().use(Backend::Sdl);
        ASSERT_NE(service().sdl(), nullptr);
        if (!sdl().hasDevice()) GTEST_SKIP() << "no SDL audio device, not even the dummy one";
    }
    SdlAudio& sdl() { return *service().sdl(); }
    // Stands in for the fixture's tone(), which goes through rec(); after the switch there is no
    // recording backend to load with.
    Sound sdlTone(const std::string& name, double ms) {
        testing::writeTone(path(name), testing::framesForMs(ms));
        return sdl().loadSound(name);
    }
};

TEST_F(AudioSdl, SuspendSilencesTheMixerAndKeepsChannelStates) {
    Sound s = sdlTone("hum.wav", 500);
    ASSERT_TRUE(s);
    sdl().play(s, {.channel = 3, .loops = -1});
    sdl().play(s, {.channel = 4, .loops = -1});
    // Hands both plays to the mixer, so that the pauses that follow act on channels it holds.
    app().advanceFrames(1);
    // Paused by the game before the suspend, so the resume has to tell this channel from the one
    // only the suspend silenced.
    sdl().pause(4);
    Input& input = app().engine().service<Input>();
    input.sendSystem("applicationSuspend");
    EXPECT_TRUE(sdl().mixerChannel(3).paused);
    EXPECT_TRUE(sdl().isChannelPlaying(3)) << "the game still sees it playing";
    input.sendSystem("applicationResume");
    EXPECT_FALSE(sdl().mixerChannel(3).paused);
    EXPECT_TRUE(sdl().mixerChannel(4).paused) << "a channel the game paused stays paused";
}

TEST_F(AudioSdl, DummyDriverPlaysAPitchedPositionedToneOnChannel15) {
    EXPECT_EQ(sdl().mixerChannels(), 32);
    sdl().reserveChannels(14);
    EXPECT_EQ(sdl().findFreeChannel(), 15);
    Sound s = sdlTone("tone.wav", 1000);
    ASSERT_TRUE(s);
    sdl().setVolume(15, 0.5);
    PlayResult r = sdl().play(s, {.loops = -1});
    ASSERT_EQ(r.channel, 15);
    // Pitch and position are set before the first frame ends, so the mixer is given the pitched
    // copy from the start.
    r.source.setPitch(2);
    r.source.setPosition(-0.5);
    EXPECT_FALSE(sdl().mixerChannel(15).playing) << "handed to the mixer at the end of the frame";
    app().advanceFrames(1);

    const ChannelState st = sdl().channelState(15);
    EXPECT_TRUE(st.active && st.playing && !st.paused);
    EXPECT_EQ(st.sound, "tone.wav");
    EXPECT_EQ(st.pitch, 2);
    EXPECT_EQ(st.pan, -0.5);
    EXPECT_EQ(st.volume, 0.5);
    const SdlAudio::MixerChannel m = sdl().mixerChannel(15);
    EXPECT_TRUE(m.playing);
    EXPECT_FALSE(m.paused);
    // Half of the mixer's full 128. The pan of -0.5 does not show in this number.
    EXPECT_EQ(m.volume, 64);
    EXPECT_EQ(m.frames, 22050u) << "the copy at pitch 2 plays";
    EXPECT_TRUE(r.source.isValid());
    EXPECT_EQ(sdl().findFreeChannel(), 16);

    sdl().pause(15);
    EXPECT_TRUE(sdl().mixerChannel(15).paused);
    EXPECT_TRUE(sdl().isChannelPaused(15));
    EXPECT_FALSE(sdl().isChannelPlaying(15));
    app().advanceFrames(3);
    EXPECT_TRUE(sdl().isChannelActive(15));
    sdl().resume(15);
    EXPECT_FALSE(sdl().mixerChannel(15).paused);
    sdl().stop(15);
    EXPECT_FALSE(sdl().mixerChannel(15).playing);
    EXPECT_FALSE(r.source.isValid());
}

TEST_F(AudioSdl, VolumesStayExactWhileTheMixerGetsWholeSteps) {
    for (int steps = 0; steps <= 10; ++steps) {
        const double v = steps / 10.0;
        sdl().setVolume(3, v);
        sdl().setMasterVolume(v);
        EXPECT_EQ(sdl().getVolume(3), v);
        EXPECT_EQ(sdl().getMasterVolume(), v);
        // The mixer takes whole steps of 0-128: 0.3 becomes 38.4 and so 38, while getVolume()
        // still gives 0.3. The master volume is not multiplied in, or 0.5 would read 32 here and
        // not 64.
        EXPECT_EQ(sdl().mixerChannel(3).volume, std::lround(12.8 * steps));
    }
}

TEST_F(AudioSdl, OwnFadeDrivesTheMixerAndHaltsIt) {
    Sound s = sdlTone("tone.wav", 200);
    sdl().setVolume(1, 1);
    sdl().play(s, {.channel = 1, .loops = -1, .fadeInMs = 1000});
    app().advanceFrames(1);
    EXPECT_TRUE(sdl().mixerChannel(1).playing);
    // One of thirty frames into the fade-in: 128 / 30 = 4.27, so 4.
    EXPECT_EQ(sdl().mixerChannel(1).volume, std::lround(128 / 30.0));
    app().advanceFrames(29);
    EXPECT_EQ(sdl().mixerChannel(1).volume, 128);
    sdl().setVolume(1, 0);
    sdl().fadeOut(1, 500);  // at volume 0, as after silencing the effects
    app().advanceFrames(14);
    // The level is already 0, but the mixer is halted only when the fade's 15 frames are up.
    EXPECT_TRUE(sdl().mixerChannel(1).playing);
    app().advanceFrames(1);
    EXPECT_FALSE(sdl().isChannelActive(1));
    EXPECT_FALSE(sdl().mixerChannel(1).playing);
}

TEST_F(AudioSdl, ATakeOverReplacesThePausedPlayInTheMixer) {
    Sound a = sdlTone("a.wav", 500), b = sdlTone("b.wav", 250);
    sdl().play(a, {.channel = 4, .loops = -1});
    app().advanceFrames(1);
    sdl().pause(4);
    sdl().play(b, {.channel = 4, .loops = -1});
    app().advanceFrames(1);
    const SdlAudio::MixerChannel m = sdl().mixerChannel(4);
    EXPECT_TRUE(m.playing);
    EXPECT_FALSE(m.paused);
    // 250 ms is 11025 frames, against 22050 for a, so the length shows which sound the mixer
    // holds.
    EXPECT_EQ(m.frames, testing::framesForMs(250));
}

} // namespace
} // namespace engine::audio
