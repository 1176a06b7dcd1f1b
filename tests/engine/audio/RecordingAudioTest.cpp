/*
 * Drives the recording backend by hand-stepped frames and checks channel states, fades, volumes,
 * play lengths and the list of recorded calls. The usual path is to play a tone, advance the
 * engine, then read channelState() or let frameWhen() find the frame in which the channel falls
 * free. Ends can be checked exactly because a frame is a thirtieth of a second: 100 ms is 3
 * frames, 500 ms is 15. Channels run from 1 to 32, and 0 stands for none. A channel's volume
 * outlasts the play on it, while the pan starts afresh with each play.
 */
#include "engine/audio/detail/RecordingAudio.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

using testing::AudioFixture;

class AudioRecording : public AudioFixture {};

TEST_F(AudioRecording, ReservationKeepsLowChannelsFromTheFreeSearch) {
    struct Case {
        int reserve, kept;
        std::vector<int> busy, paused;
        int free;
    };
    // Reserving n channels starts the free search at n + 1, but a reserved channel can still be
    // played by number. A paused channel counts as taken: with 14 reserved, 15 and 16 playing and
    // 17 paused, the search gives 18. Counts outside 0-32 are clamped, and 0 means nothing is
    // free.
    const Case cases[] = {
        {0, 0, {}, {}, 1},
        {14, 14, {}, {}, 15},
        {14, 14, {1, 2, 7}, {}, 15},
        {14, 14, {15, 16}, {17}, 18},
        {29, 29, {30, 31}, {32}, 0},
        {27, 27, {28}, {}, 29},
        {32, 32, {}, {}, 0},
        {-3, 0, {}, {}, 1},
        {40, 32, {}, {}, 0},
    };
    Sound s = tone("t.wav", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserve);
        // Endless plays from the case before would otherwise still hold their channels.
        rec().stopAll();
        EXPECT_EQ(rec().reserveChannels(c.reserve), c.kept);
        for (int ch : c.busy) rec().play(s, {.channel = ch, .loops = -1});
        for (int ch : c.paused) {
            rec().play(s, {.channel = ch, .loops = -1});
            rec().pause(ch);
        }
        // Asked before the play below, which takes the free channel and would change the answer.
        EXPECT_EQ(rec().findFreeChannel(), c.free);
        // A play without a channel takes the free one, or none.
        EXPECT_EQ(rec().play(s).channel, c.free);
    }
}

TEST_F(AudioRecording, ActivePlayingAndPausedThroughPauseAndResume) {
    Sound s = tone("t.wav", 100);
    // The tuple reads active, playing, paused. A paused channel stays active, so active is true
    // whenever either of the others is.
    const auto state = [&](int ch) {
        return std::tuple(rec().isChannelActive(ch), rec().isChannelPlaying(ch), rec().isChannelPaused(ch));
    };
    using S = std::tuple<bool, bool, bool>;
    EXPECT_EQ(state(3), S(false, false, false));
    rec().pause(3);  // idle: nothing to pause
    EXPECT_EQ(state(3), S(false, false, false));
    rec().play(s, {.channel = 3, .loops = -1});
    EXPECT_EQ(state(3), S(true, true, false));
    rec().pause(3);
    EXPECT_EQ(state(3), S(true, false, true));
    app().advanceMs(1000);
    EXPECT_EQ(state(3), S(true, false, true));
    rec().resume(3);
    EXPECT_EQ(state(3), S(true, true, false));
    rec().play(s, {.channel = 4, .loops = -1});
    rec().pauseAll();
    EXPECT_EQ(state(3), S(true, false, true));
    EXPECT_EQ(state(4), S(true, false, true));
    rec().resumeAll();
    EXPECT_EQ(state(4), S(true, true, false));
    rec().stop(3);
    EXPECT_EQ(state(3), S(false, false, false));
    rec().stopAll();
    EXPECT_EQ(state(4), S(false, false, false));
}

TEST_F(AudioRecording, PausedChannelTakenOverPlaysUnpaused) {
    Sound a = tone("a.wav", 100), b = tone("b.wav", 100);
    // The volume is set on the channel before any play, so it must still read 0.6 once b has taken
    // over from a.
    rec().setVolume(4, 0.6);
    PlayResult first = rec().play(a, {.channel = 4, .loops = -1});
    rec().pause(4);
    PlayResult second = rec().play(b, {.channel = 4});
    EXPECT_TRUE(rec().isChannelPlaying(4));
    EXPECT_FALSE(rec().isChannelPaused(4));
    EXPECT_EQ(rec().channelState(4).sound, "b.wav");
    EXPECT_EQ(rec().getVolume(4), 0.6);
    EXPECT_FALSE(first.source.isValid());
    EXPECT_TRUE(second.source.isValid());
    // The old source no longer reaches the channel.
    first.source.setPosition(1);
    EXPECT_EQ(rec().channelState(4).pan, 0);
}

TEST_F(AudioRecording, FadeOutReachesSilenceAndStopsAtTheExactFrame) {
    Sound s = tone("t.wav", 100);
    rec().setVolume(1, 0.8);
    rec().play(s, {.channel = 1, .loops = -1});
    app().advanceFrames(2);
    const long start = app().frame();
    rec().fadeOut(1, 500);  // 15 frames
    app().advanceFrames(6);
    // Six of fifteen frames gone leaves 1 - 6/15 = 0.6 of the level, kept apart from the channel's
    // volume of 0.8.
    EXPECT_NEAR(rec().channelState(1).fade, 0.6, 1e-9);
    EXPECT_EQ(rec().getVolume(1), 0.8);  // the fade scales the volume, which stays as set
    EXPECT_EQ(frameWhen([&] { return !rec().isChannelActive(1); }), start + 15);
    // The finished fade leaves the channel's volume at 0, so the 0.8 has to be set again before a
    // later play can have it.
    EXPECT_EQ(rec().getVolume(1), 0.0);
}

TEST_F(AudioRecording, FadeOutAtVolumeZeroStillStops) {
    Sound s = tone("t.wav", 100);
    rec().setVolume(5, 0);
    rec().play(s, {.channel = 5, .loops = -1});
    rec().fadeOut(5, 500);
    // The fade runs on its own level from 1 to 0, so it takes its full 15 frames even when the
    // volume gives it nothing to lower. The engine has not been stepped before, so frame 15 is
    // also the fade's length.
    EXPECT_EQ(frameWhen([&] { return !rec().isChannelActive(5); }), 15);
}

TEST_F(AudioRecording, FadeOutEndsBeforeTimersOfTheSameFrame) {
    // A 1499 ms fade and a check 1500 ms later: the check finds the channel free.
    Sound s = tone("t.wav", 100);
    rec().play(s, {.channel = 2, .loops = -1});
    // 1499 ms is 44.97 frames, so the fade ends in frame 45, the very frame in which 1500 ms is
    // reached. The check passes only if fades are stepped before the Timers phase.
    rec().fadeOut(2, 1499);
    std::optional<bool> activeAtCheck;
    app().engine().addPhaseHook(Phase::Timers, [&] {
        // Only the first frame at or past 1500 ms is recorded; later ones would find the channel
        // free in any case. The small slack covers a frame time that sums to just under 1500.
        if (!activeAtCheck && app().now() >= 1500 - 1e-9) activeAtCheck = rec().isChannelPlaying(2);
    });
    app().advanceFrames(46);
    ASSERT_TRUE(activeAtCheck.has_value());
    EXPECT_FALSE(*activeAtCheck);
}

TEST_F(AudioRecording, LaterFadeOutReplacesTheRunningOneFromTheCurrentLevel) {
    struct Case {
        double first, second;
        long endFrame;  // after the second fade begins at frame 9 (300 ms)
        const char* why;
    };
    // The second fade takes its whole length from wherever the first had got to. It starts at
    // frame 9, so 300 ms ends it at 9 + 9 = 18 and 2000 ms at 9 + 60 = 69.
    const Case cases[] = {
        {1000, 300, 18, "a shorter second fade ends sooner"},
        {1000, 2000, 69, "a longer second fade ends later"},
    };
    Sound s = tone("t.wav", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The fade of the case before left the channel's volume at 0.
        rec().setVolume(1, 1);
        rec().play(s, {.channel = 1, .loops = -1});
        const long base = app().frame();
        rec().fadeOut(1, c.first);
        app().advanceFrames(9);
        // Nine of the thirty frames of a 1000 ms fade are gone: 1 - 9/30 = 0.7.
        EXPECT_NEAR(rec().channelState(1).fade, 0.7, 1e-9);
        rec().fadeOut(1, c.second);
        EXPECT_NEAR(rec().channelState(1).fade, 0.7, 1e-9);  // no jump back to full
        EXPECT_EQ(frameWhen([&] { return !rec().isChannelActive(1); }) - base, c.endFrame);
    }
}

TEST_F(AudioRecording, VolumeSetDuringAFadeIsTheLevelFaded) {
    Sound s = tone("t.wav", 100);
    rec().setVolume(7, 1);
    rec().play(s, {.channel = 7, .loops = -1, .fadeInMs = 1000});
    app().advanceFrames(15);
    // Halfway through the 30 frames of the fade-in.
    EXPECT_NEAR(rec().channelState(7).fade, 0.5, 1e-9);
    rec().setVolume(7, 0);  // silencing the effects inside the fade-in
    EXPECT_EQ(rec().channelState(7).volume, 0);
    app().advanceFrames(30);
    EXPECT_TRUE(rec().isChannelPlaying(7));
    // The fade-in has run to its end beside the volume of 0 and has not raised it, so the channel
    // plays on in silence.
    EXPECT_EQ(rec().channelState(7).fade, 1);
    EXPECT_EQ(rec().getVolume(7), 0);
}

TEST_F(AudioRecording, PlayEndsByLengthRepeatsOrLongestDuration) {
    struct Case {
        const char* why;
        PlayOptions options;
        long pauseFrames;
        long endFrame;  // -1: still playing after 600 frames
    };
    // Frames are counted from the play. loops counts the passes after the first, so 2 means three
    // passes, 9 frames. At pitch 2 those last 150 ms, 4.5 frames, and end in the fifth. Whichever
    // of the sound's length and durationMs comes first ends the play, and paused frames are added
    // on top: 30 + 10 = 40, 9 + 10 = 19.
    const Case cases[] = {
        {"one pass of 100 ms", {.channel = 1}, 0, 3},
        {"two extra repeats", {.channel = 1, .loops = 2}, 0, 9},
        {"pitch 2 halves a pass", {.channel = 1, .loops = 2, .pitch = 2}, 0, 5},
        {"endless", {.channel = 1, .loops = -1}, 0, -1},
        {"longest duration ends an endless loop", {.channel = 1, .loops = -1, .durationMs = 1000}, 0, 30},
        {"longest duration beyond the sound", {.channel = 1, .durationMs = 1000}, 0, 3},
        {"a pause holds the duration", {.channel = 1, .loops = -1, .durationMs = 1000}, 10, 40},
        {"a pause holds the length", {.channel = 1, .loops = 2}, 10, 19},
    };
    Sound s = tone("t.wav", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        rec().stopAll();
        const long base = app().frame();
        rec().play(s, c.options);
        // The pause begins one frame into the play, so some of its time has already run and must
        // be kept across the gap.
        if (c.pauseFrames) {
            app().advanceFrames(1);
            rec().pause(1);
            app().advanceFrames(c.pauseFrames);
            rec().resume(1);
        }
        const long end = frameWhen([&] { return !rec().isChannelActive(1); }, 600);
        // A play that outlasts the 600 frames gives -1, which must not have base taken from it.
        EXPECT_EQ(end < 0 ? -1 : end - base, c.endFrame);
    }
}

TEST_F(AudioRecording, PitchAppliesOnlyInTheFrameOfThePlay) {
    Sound s = tone("t.wav", 1000);
    PlayResult now = rec().play(s, {.channel = 1});
    // No frame has passed since the play, so the pitch still counts: 1000 ms at pitch 2 is 500 ms,
    // 15 frames.
    now.source.setPitch(2);
    EXPECT_EQ(rec().channelState(1).pitch, 2);
    EXPECT_EQ(frameWhen([&] { return !rec().isChannelActive(1); }), 15);

    const long base = app().frame();
    PlayResult late = rec().play(s, {.channel = 1});
    app().advanceFrames(1);
    // One frame later the play is under way and the call changes nothing: the pitch reads 1 and
    // the full 30 frames are played.
    late.source.setPitch(2);
    EXPECT_EQ(rec().channelState(1).pitch, 1);
    EXPECT_EQ(frameWhen([&] { return !rec().isChannelActive(1); }) - base, 30);
}

TEST_F(AudioRecording, ChannelAndMasterVolumeStayExactOverTenthSteps) {
    for (int steps = 0; steps <= 10; ++steps) {
        const double v = steps / 10.0;
        rec().setVolume(9, v);
        rec().setMasterVolume(v);
        EXPECT_EQ(rec().getVolume(9), v);
        EXPECT_EQ(rec().getMasterVolume(), v);
    }
    // Sums of 0.1 drift (0.7 + 0.1 is 0.7999...); what is read back is what was
    // set, so the drift is the caller's arithmetic, never quantisation here.
    double v = 0;
    for (int k = 0; k < 10; ++k) {
        v += 0.1;
        rec().setVolume(9, v);
        rec().setMasterVolume(v);
        EXPECT_EQ(rec().getVolume(9), std::min(1.0, v));
        EXPECT_EQ(rec().getMasterVolume(), std::min(1.0, v));
    }
}

TEST_F(AudioRecording, VolumesAreClampedAndNotANumberIsRefused) {
    LogQuiet quiet;
    LogCapture log;
    // The last pair leaves the channel at 0.25, a level that neither end of the clamp could give,
    // so the check after the refused value shows that the old one was kept.
    const std::pair<double, double> cases[] = {{1.2, 1}, {-0.5, 0}, {0.25, 0.25}};
    for (auto [given, held] : cases) {
        rec().setVolume(3, given);
        rec().setMasterVolume(given);
        EXPECT_EQ(rec().getVolume(3), held);
        EXPECT_EQ(rec().getMasterVolume(), held);
    }
    rec().setVolume(3, std::nan(""));
    EXPECT_EQ(rec().getVolume(3), 0.25);
    EXPECT_TRUE(log.contains("not a number"));
}

TEST_F(AudioRecording, ChannelsOutsideTheRangeAreRefused) {
    LogQuiet quiet;
    Sound s = tone("t.wav", 100);
    // An explicit 0 is refused like the others; it does not mean "any free channel", which is
    // asked for by leaving the channel out.
    for (int ch : {0, 33, -1}) {
        SCOPED_TRACE(ch);
        // A new capture for each channel, so the count below starts from nothing.
        LogCapture log;
        EXPECT_EQ(rec().play(s, {.channel = ch}).channel, 0);
        rec().setVolume(ch, 0.5);
        rec().fadeOut(ch, 100);
        rec().pause(ch);
        rec().resume(ch);
        rec().stop(ch);
        EXPECT_FALSE(rec().isChannelActive(ch));
        EXPECT_EQ(rec().getVolume(ch), 0);
        // One line for each of the eight calls above, the two queries included.
        EXPECT_EQ(log.lines().size(), 8u);
        EXPECT_TRUE(log.contains("outside 1-32"));
    }
    for (int ch = 1; ch <= 32; ++ch) EXPECT_FALSE(rec().isChannelActive(ch));
}

TEST_F(AudioRecording, RecordsEachCallWithItsFrameTime) {
    Sound s = tone("loop.wav", 100);
    // Loading and set-up may have been recorded too; the indexes below count from here.
    rec().clearCalls();
    app().advanceFrames(3);
    rec().setVolume(2, 0.8);
    PlayResult r = rec().play(s, {.channel = 2, .loops = -1, .fadeInMs = 5000});
    r.source.setPosition(-0.5);
    app().advanceFrames(1);
    rec().fadeOut(2, 500);
    rec().play(s);  // no reservation: channel 1
    const auto& calls = rec().calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, Op::SetVolume);
    EXPECT_EQ(calls[0].channel, 2);
    EXPECT_EQ(calls[0].volume, 0.8);
    EXPECT_EQ(calls[0].frame, 3);
    EXPECT_EQ(calls[1].op, Op::Play);
    EXPECT_EQ(calls[1].channel, 2);
    EXPECT_EQ(calls[1].sound, "loop.wav");
    EXPECT_EQ(calls[1].volume, 0.8);
    EXPECT_EQ(calls[1].loops, -1);
    // fadeMs holds the fade-in of a play and, further down, the length of a fade-out.
    EXPECT_EQ(calls[1].fadeMs, 5000);
    // Times are in milliseconds: three frames of 33.3 make 100.
    EXPECT_NEAR(calls[1].time, 100, 1e-9);
    EXPECT_EQ(calls[2].op, Op::SetPosition);
    EXPECT_EQ(calls[2].pan, -0.5);
    // The call was made through the source, yet its record names the sound being played.
    EXPECT_EQ(calls[2].sound, "loop.wav");
    EXPECT_EQ(calls[3].op, Op::FadeOut);
    EXPECT_EQ(calls[3].fadeMs, 500);
    EXPECT_EQ(calls[3].frame, 4);
    EXPECT_EQ(calls[4].channel, 1);
    EXPECT_STREQ(opName(calls[4].op), "play");
}

TEST_F(AudioRecording, PositionIsClampedAndBelongsToThePlay) {
    Sound s = tone("t.wav", 100);
    PlayResult r = rec().play(s, {.channel = 6, .loops = -1});
    r.source.setPosition(-3);
    EXPECT_EQ(rec().channelState(6).pan, -1);
    r.source.setPosition(0.335);
    // The pan is held as given, not rounded to the steps a mixer would use.
    EXPECT_EQ(rec().channelState(6).pan, 0.335);
    rec().play(s, {.channel = 6});
    EXPECT_EQ(rec().channelState(6).pan, 0);  // a new play starts centred
}

} // namespace
} // namespace engine::audio
