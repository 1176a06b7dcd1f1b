/*
 * Checks the menu loop, the ten-row playlist and the calls that stop, pause and resume sound. The
 * tests start music through the game's functions, advance time in frames and then read from a
 * recording audio backend what was played, on which channel and with what fade and volume. The
 * menu loop and the interludes share channel 2 while the night drone uses channel 1, so a playlist
 * step that outlives its level could disturb the menu loop. Several tests guard against just that.
 * In the sound and music switches 0 means on and 1 means off.
 */
#include "shell/music.h"

#include <gtest/gtest.h>

#include <set>

#include "SoundTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/timer/Timer.h"

namespace {

using soundtest::Op;

constexpr const char* kMenuLoop = "Mx_Title_Loop_Remixed.mp3";
constexpr const char* kNight = "Mx_In-Game_AmbientDrone_Night.mp3";
constexpr const char* kInterlude1 = "Mx_In-Game_Interlude_01.mp3";
constexpr const char* kInterlude4 = "Mx_In-Game_Interlude_04.mp3";
constexpr const char* kInterlude5 = "Mx_In-Game_Interlude_05.mp3";

class Music : public soundtest::SoundTest {
protected:
    // Takes a config so that a derived suite can choose another frame length.
    explicit Music(engine::TestAppConfig cfg = {}) : SoundTest(cfg) {
        tone(kMenuLoop, 2000);
        // The night drone's step comes 15 s after it starts, every other
        // track's 1 s after.
        tone(kNight, 25000);
        // A step comes 10 s before its track ends, which leaves room for the 10 s fade. That is
        // 25000 - 10000 = 15000 ms for the night drone and 11000 - 10000 = 1000 ms for these.
        for (const char* t : {"Mx_In-Game_AmbientDrone_Day.mp3", kInterlude1, "Mx_In-Game_Interlude_02.mp3",
                              "Mx_In-Game_Interlude_03.mp3", kInterlude4, kInterlude5})
            tone(t, 11000);
        game::initMusicState();
        game::reserveAudioChannels();
    }
    engine::audio::IAudio& audio() { return engine::audio::get(); }
    // Skips the 1000 ms wait of startMenuMusic(), so that a test can have the loop running after a
    // single frame.
    void menuLoopNow() {
        game::playMenuLoop();
        app().advanceFrames(1);
    }
};

TEST_F(Music, MenuLoopStartedTwicePlaysOnce) {
    game::startMenuMusic();
    // The second call falls within the wait of the first, when nothing plays yet, so a check for a
    // playing channel would not be enough to prevent a double start.
    game::startMenuMusic();
    app().advanceMs(900);
    EXPECT_TRUE(plays(kMenuLoop).empty()) << "the loop waits 1000 ms";
    app().advanceMs(200);
    ASSERT_EQ(plays(kMenuLoop).size(), 1u);
    const auto play = plays(kMenuLoop)[0];
    EXPECT_EQ(play.channel, 2);
    EXPECT_EQ(play.loops, -1);
    EXPECT_EQ(play.fadeMs, 5000);
    EXPECT_EQ(play.volume, 0.8) << "the channel's volume is set before the play";
    EXPECT_EQ(g().menuMusic2, 2);

    game::startMenuMusic();
    app().advanceMs(1100);
    EXPECT_EQ(plays(kMenuLoop).size(), 1u) << "no restart while it plays";
    EXPECT_EQ(calls(Op::LoadStream).size(), 1u) << "no reload";
}

TEST_F(Music, NothingStartsWithSoundOrMusicOff) {
    // The first pair turns the sound off, the second the music. Either one alone has to block both
    // the menu loop and the playlist.
    for (auto [sound, music] : {std::pair{1, 0}, {0, 1}}) {
        setSwitches(sound, music);
        game::startMenuMusic();
        game::startGameMusic();
        app().advanceMs(1100);
    }
    EXPECT_TRUE(calls(Op::Play).empty());
}

// The level grid fades the menu loop out over 1499 ms and starts the playlist
// 1500 ms after the tap. With 20 ms frames both come due in the same frame, so
// the fade's end must be seen before the timer runs.
class HandOver : public Music {
protected:
    // With 20 ms frames, frame 74 falls at 1480 ms, before the fade's end at 1499, and frame 75 at
    // 1500 ms sees both the end of the fade and the timer.
    HandOver() : Music({.frameMs = 20}) {}
};

TEST_F(HandOver, FadeOf1499msEndsBeforeTheStartAt1500ms) {
    g().playlistIndex = 2;  // an interlude: it plays on the menu loop's channel
    menuLoopNow();
    audio().fadeOut(2, 1499);
    // This start comes while the loop is still fading on channel 2 and must leave it alone.
    engine::timer::performWithDelay(1000, [](engine::TimerEvent&) { game::startGameMusic(); });
    double startedAt = 0;
    engine::timer::performWithDelay(1500, [&](engine::TimerEvent&) {
        startedAt = app().now();
        game::startGameMusic();
    });
    app().advanceMs(1600);
    EXPECT_GT(startedAt, 0);
    const auto tracks = plays(kInterlude1);
    ASSERT_EQ(tracks.size(), 1u) << "the start during the fade does nothing; the one after it plays";
    // Equal times show that the track begins in the timer's own frame and not in a later one.
    EXPECT_EQ(tracks[0].time, startedAt);
    EXPECT_EQ(tracks[0].channel, 2);
    EXPECT_EQ(tracks[0].fadeMs, 10000);
    EXPECT_EQ(tracks[0].volume, 0.8);
    EXPECT_EQ(g().gamePlaylist[1].s, 2);
}

TEST_F(Music, FirstRowIsRandomAndAStopReplaysTheCurrentRow) {
    std::set<int> starts;
    // Fixed seeds make the draws repeatable, so the count of different rows below cannot vary from
    // run to run.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        app().engine().random().reseed(seed);
        game::initMusicState();
        ASSERT_GE(g().playlistIndex, 1);
        ASSERT_LE(g().playlistIndex, 10);
        starts.insert(g().playlistIndex);
    }
    EXPECT_GT(starts.size(), 5u) << "the first row is drawn, not fixed";

    g().playlistIndex = 1;
    game::startGameMusic();
    // Far short of the night drone's step at 15 s, so the playlist has no reason to move on by
    // itself before the stop.
    app().advanceMs(500);
    game::stopGameMusic();
    // Gives the stopped track time to leave channel 1, which has to be free for the restart.
    app().advanceMs(600);
    EXPECT_FALSE(audio().isChannelActive(1));
    game::startGameMusic();
    const auto night = plays(kNight);
    ASSERT_EQ(night.size(), 2u);
    EXPECT_EQ(g().playlistIndex, 1) << "a stop keeps the row";
    EXPECT_EQ(rec().channelState(1).sound, kNight);
}

TEST_F(Music, RowTenIsFollowedByRowOneOnTheOtherChannel) {
    // Row 10 is the last, so its step has to wrap round to row 1.
    g().playlistIndex = 10;
    game::startGameMusic();
    ASSERT_EQ(plays(kInterlude5).size(), 1u);
    EXPECT_EQ(g().mDelayTimer.name(), "mDelayTimer");
    // The step of an 11 s track is due at 1000 ms; the extra 40 ms cover the frame that runs it.
    app().advanceMs(1000 + 40);
    EXPECT_EQ(g().playlistIndex, 1);
    const auto fades = calls(Op::FadeOut);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].channel, 2);
    EXPECT_EQ(fades[0].fadeMs, 10000);
    const auto next = plays(kNight);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].channel, 1);
    EXPECT_EQ(next[0].fadeMs, 10000);
    EXPECT_EQ(next[0].volume, 0.8);
    // The two overlap while the outgoing track fades.
    app().advanceMs(5000);
    EXPECT_TRUE(audio().isChannelPlaying(1));
    EXPECT_TRUE(audio().isChannelPlaying(2));
    // Together with the 5000 ms before, this is 10100 ms after the step, just past the end of the
    // 10000 ms fade.
    app().advanceMs(5100);
    EXPECT_FALSE(audio().isChannelActive(2));
    // Row 1 has now played for a little over 15 s, which is when its own step is due.
    app().advanceMs(5000);
    ASSERT_EQ(plays(kInterlude1).size(), 1u) << "row 2 follows 10 s before row 1 ends";
    EXPECT_EQ(plays(kInterlude1)[0].channel, 2);
}

TEST_F(Music, AStepDueWithMusicOffEndsThePlaylist) {
    g().playlistIndex = 10;
    game::startGameMusic();
    // The switch changes while the step is already pending, so the step must look at it when it
    // runs. It then neither fades the current track nor starts the next.
    setSwitches(0, 1);
    app().advanceMs(1100);
    EXPECT_TRUE(calls(Op::FadeOut).empty());
    EXPECT_TRUE(plays(kNight).empty());
    EXPECT_FALSE(g().mDelayTimer.isValid()) << "no further step is armed";
    // Longer than what is left of the 11 s track, which plays out by itself with nothing after it.
    app().advanceMs(12000);
    EXPECT_EQ(calls(Op::Play).size(), 1u);
    EXPECT_FALSE(audio().isChannelActive(2));

    setSwitches(0, 0);
    game::startGameMusic();
    EXPECT_EQ(plays(kInterlude5).size(), 2u) << "music on again: the playlist begins at its row";
}

TEST_F(Music, LeavingALevelEndsThePendingStep) {
    g().playlistIndex = 3;  // the next row would play on the menu loop's channel
    game::startGameMusic();
    app().advanceMs(300);
    // The step was due at 1000 ms. If the stop at 300 ms left it pending, row 4 would start on
    // channel 2, where the menu loop now plays.
    game::stopAll();
    menuLoopNow();
    app().advanceMs(3000);
    EXPECT_TRUE(plays(kInterlude4).empty());
    EXPECT_EQ(rec().channelState(2).sound, kMenuLoop) << "the menu loop plays on undisturbed";
    EXPECT_TRUE(audio().isChannelPlaying(2));
}

TEST_F(Music, AStepWhoseHandleTheTeardownDroppedPlaysOnUntilTheMusicStops) {
    g().playlistIndex = 3;
    game::startGameMusic();
    // This drops the handle held in the globals but not the timer behind it, so the step still
    // runs, starts row 4 and arms a new timer.
    g().clearByName("mDelayTimer");  // a teardown on the way to the next level
    app().advanceMs(1100);
    ASSERT_EQ(plays(kInterlude4).size(), 1u) << "the playlist goes on into the next level";
    EXPECT_TRUE(g().mDelayTimer.isValid());

    // Now the handle is gone when the music stops. stopAll() must end the step without it, or the
    // step would fade out the menu loop on channel 2.
    g().clearByName("mDelayTimer");
    game::stopAll();
    menuLoopNow();
    app().advanceMs(1100);
    EXPECT_TRUE(plays(kNight).empty()) << "no step after the music stopped";
    EXPECT_FALSE(rec().channelState(2).fadingOut) << "the menu loop is left alone";
}

TEST_F(Music, StopAllSilencesEveryChannelAtOnce) {
    game::startGameMusic();
    engine::audio::Sound s = audio().loadSound(kMenuLoop);
    // Channels beyond the two that carry music, so the stop has to cover effects as well.
    for (int ch : {3, 7, 20}) audio().play(s, {.channel = ch, .loops = -1});
    game::stopAll();
    for (int ch = 1; ch <= 32; ++ch) EXPECT_FALSE(audio().isChannelActive(ch)) << ch;
}

TEST_F(Music, PauseAllFxAndResumeAllLeaveEffectChannelsSilent) {
    g().playlistIndex = 1;
    game::startGameMusic();
    engine::audio::Sound s = audio().loadSound(kMenuLoop);
    // Two channels on either side of the limit: 3 and 4 keep their volume, while those from 5 up
    // go to 0 and are not brought back by resumeAll().
    for (int ch : {3, 4, 7, 20}) {
        audio().setVolume(ch, 0.6);
        audio().play(s, {.channel = ch, .loops = -1});
    }
    game::pauseAllFX();
    game::resumeAll();
    app().advanceMs(1000);
    EXPECT_EQ(audio().getVolume(1), 0.8) << "the music is not touched";
    EXPECT_EQ(audio().getVolume(3), 0.6);
    EXPECT_EQ(audio().getVolume(4), 0.6);
    for (int ch = 5; ch <= 32; ++ch) EXPECT_EQ(audio().getVolume(ch), 0) << ch;
    EXPECT_TRUE(audio().isChannelPlaying(7)) << "loops run on silently";
    EXPECT_TRUE(audio().isChannelPlaying(20));
    EXPECT_EQ(plays(kNight).size(), 1u) << "the playlist plays on";
}

TEST_F(Music, ResumeAllAfterPauseAll) {
    // sound and music are the switch values set while everything is paused; musicResumed tells
    // whether channel 1 should then play on.
    struct Case {
        int sound, music;
        bool musicResumed;
    };
    for (const Case& c : {Case{0, 0, true}, Case{0, 1, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.sound << c.music);
        // The cases share one game, so the sound, the switches and the row are all put back before
        // each of them.
        audio().stopAll();
        setSwitches(0, 0);
        g().playlistIndex = 1;
        game::startGameMusic();
        engine::audio::Sound s = audio().loadSound(kMenuLoop);
        audio().play(s, {.channel = 20, .loops = -1});
        game::pauseAll();
        for (int ch : {1, 20}) EXPECT_TRUE(audio().isChannelPaused(ch));
        // Set after the pause, so resumeAll() has to read the switches afresh. Channel 20 resumes
        // in all three cases, but the music does so only with both switches at 0.
        setSwitches(c.sound, c.music);
        // The record runs on across the cases, so the check compares the counts before and after.
        const auto before = plays(kNight).size();
        game::resumeAll();
        EXPECT_TRUE(audio().isChannelPlaying(20));
        EXPECT_EQ(audio().isChannelPaused(1), !c.musicResumed);
        EXPECT_EQ(plays(kNight).size(), before) << "a resumed track is not started again";
    }
}

TEST_F(Music, MissingTrackEndsThePlaylist) {
    // No tone was made under this name, so the row has nothing to play. The playlist must then end
    // without arming another step.
    g().gamePlaylist[0].track = "Mx_missing.mp3";
    g().playlistIndex = 1;
    game::startGameMusic();
    app().advanceMs(2000);
    EXPECT_FALSE(audio().isChannelActive(1));
    EXPECT_FALSE(g().mDelayTimer.isValid());
}

TEST(MusicReservation, FreeChannelsByDeviceAndArtScale) {
    struct Case {
        const char* profile;
        double imgScale;
        int firstFree;
    };
    // The first free channel lies just above the reserved ones, so 15 means that 1 to 14 are held
    // back. The art scale makes no difference on linux but moves the limit from 30 to 28 on
    // android.
    for (const Case& c : {Case{"linux", 1, 15}, Case{"linux", 0.5, 15}, Case{"android", 1, 30},
                          Case{"android", 0.5, 28}}) {
        SCOPED_TRACE(testing::Message() << c.profile << " " << c.imgScale);
        engine::TestApp app({.profile = c.profile});
        game::Game ctx;
        // Must be set before the reservation, which depends on it.
        ctx.g.img_scale = c.imgScale;
        game::reserveAudioChannels();
        EXPECT_EQ(engine::audio::get().findFreeChannel(), c.firstFree);
    }
}

} // namespace
