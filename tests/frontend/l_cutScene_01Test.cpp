/*
 * Plays the opening scene over a started game and watches it from outside: the phase start times
 * it reports, the calls the audio recorder took down, and the calls the fake level received. Each
 * case goes through play, which sets the switches, empties both records and opens the scene; the
 * test then advances the clock or skips the scene. The records hold one run only, so the tests can
 * compare exact counts of parts played, parts released and levels started.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "frontend/l_cutScene_01.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "frontend/StartedFrontEnd.h"
#include "shell/TNT.h"

namespace {

using engine::audio::Op;
using game::l_cutScene_01;

// The real scene over a started game, the level a fake: a scene's end shows
// as the fake level being set to level 1 of episode 1.
class CutScene
    : public frontendtest::StartedFrontEnd<game::CutScene, l_cutScene_01, &game::ScreenServices::cutScene> {
protected:
    // In both settings 0 means on and 1 means off, so the defaults play with sound. The start time
    // is taken before createUI because the first phase is measured from it.
    void play(int sound = 0, int music = 0) {
        m.g().g_saveData[1].sound_setting = sound;
        m.g().g_saveData[1].music_setting = music;
        rec().clearCalls();
        m.screens.calls.clear();
        start_ = m.app.now();
        scene()->createUI();
    }
    std::shared_ptr<l_cutScene_01> scene() { return game::require<l_cutScene_01>(); }
    engine::audio::RecordingAudio& rec() {
        return *m.app.engine().service<engine::audio::Audio>().recording();
    }
    int levelStarts() {
        // Counts the calls instead of looking for one, so a level loaded twice by a double tap is
        // caught.
        return static_cast<int>(std::count(m.screens.calls.begin(), m.screens.calls.end(), "setLevel ep_1_lvl_1"));
    }
    // The music parts played, as (part file, channel).
    std::vector<std::pair<std::string, int>> parts() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& c : rec().calls())
            if (c.op == Op::Play && c.sound.starts_with("Cinematic")) out.emplace_back(c.sound, c.channel);
        return out;
    }
    int disposed() {
        int n = 0;
        for (const auto& c : rec().calls()) n += c.op == Op::Dispose && c.sound.starts_with("Cinematic");
        return n;
    }
    // Both the scene's global and its Exit button must have gone; a button left on the stage would
    // still take taps.
    bool gone() { return !m.g().cutScene && !m.app.find("Exit"); }

    double start_ = 0;
};

TEST_F(CutScene, ThePhasesStartOnTheManagersClock) {
    play();
    EXPECT_EQ(m.g().BackButton, "cutScene");
    ASSERT_TRUE(m.g().cutScene);
    EXPECT_EQ(m.g().cutScene->name, "cutScene");
    // The whole scene lasts about 50.2 seconds, so the limit of 60 only cuts off a scene that
    // hangs.
    m.app.runUntil([&] { return !m.g().cutScene; }, 60000);
    const auto& starts = scene()->phaseStarts();
    // Literal durations stretched by 1.1, and the 20-frame wait in phase 3.
    const double frames20 = 20 * 1000.0 / 30;
    // 2200 is 2000 stretched by 1.1, and phase 3 begins 5500 later. Phase 4 waits for two
    // stretched steps of 660 with the 20 frames between them: 7700 + 660 + 667 + 660, about 9687.
    // Phases 5 and 6 then follow at about 23767 and 37517.
    const double expected[] = {0, 2200, 7700, 7700 + 660 + frames20 + 660, 0, 0};
    std::vector<double> want(std::begin(expected), std::end(expected));
    want[4] = want[3] + 14080;
    want[5] = want[4] + 13750;
    ASSERT_EQ(starts.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(starts[k] - start_, want[k], 34.0 * static_cast<double>(k + 3)) << "phase " << k + 1;
    EXPECT_NEAR(m.app.now() - start_, want[5] + 12650, 34.0 * 10);
    // The level is not loaded in the moment the scene goes but a little later, hence one check for
    // none and one for exactly one.
    EXPECT_EQ(levelStarts(), 0);
    m.app.advanceMs(2000);
    EXPECT_EQ(levelStarts(), 1);
}

TEST_F(CutScene, TheMusicPlaysWithTheSoundSwitchOnAndIsReleasedAtTheEnd) {
    // Only the sound switch decides: with music off and sound on the parts are still heard, and
    // with sound off none is played and so none is released.
    const struct {
        int sound, music;
        bool heard;
    } cases[] = {{0, 0, true}, {0, 1, true}, {1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + " " + std::to_string(c.music));
        // Drops the loaded scene so that each round builds a new one, with nothing carried over
        // from the run before.
        game::unrequire(l_cutScene_01::kName);
        play(c.sound, c.music);
        m.app.runUntil([&] { return !m.g().cutScene; }, 60000);
        using P = std::pair<std::string, int>;
        // Parts 1 and 5 share channel 1, and parts 2 and 6 share channel 4, so a channel has to be
        // free again by the time its second part starts.
        const std::vector<P> all{{"Cinematic_Part_01.mp3", 1}, {"Cinematic_Part_02.mp3", 4},
                                 {"Cinematic_Part_03.mp3", 5}, {"Cinematic_Part_04.mp3", 6},
                                 {"Cinematic_Part_05.mp3", 1}, {"Cinematic_Part_06.mp3", 4}};
        EXPECT_EQ(parts(), c.heard ? all : std::vector<P>{});
        EXPECT_EQ(disposed(), c.heard ? 6 : 0);
        for (int ch = 1; ch <= 32; ++ch) EXPECT_FALSE(engine::audio::get().isChannelActive(ch)) << ch;
        m.app.advanceMs(2000);
        EXPECT_EQ(levelStarts(), 1);
    }
}

TEST_F(CutScene, ASkipByTapOrKeyRemovesEverythingAndLoadsTheLevelOnce) {
    // Phase 3 runs from 7700 to about 9687 ms and phase 6 starts at about 37517, so 8500 and 40000
    // fall well inside them. Each moment is tried with both ways of skipping.
    const struct {
        const char* how;
        double at;  // ms into the scene: phases 1, 3 and 6
    } cases[] = {{"tap", 500}, {"key", 500}, {"tap", 8500}, {"key", 8500}, {"tap", 40000}, {"key", 40000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " at " + std::to_string(c.at));
        game::unrequire(l_cutScene_01::kName);
        play();
        m.app.advanceMs(c.at);
        ASSERT_TRUE(m.g().cutScene);
        auto exit = engine::ObjRef<>(m.app.find("Exit"));
        ASSERT_TRUE(exit);
        if (std::string(c.how) == "tap") {
            engine::Event tap = game::FakeTap(exit, "Exit");
            scene()->onExit(tap);
            // The second tap reaches a scene that is already gone. It must be harmless and must
            // not order a second level load.
            scene()->onExit(tap);
        } else {
            m.key("back");
            m.key("back");
        }
        EXPECT_TRUE(gone());
        // A timer or transition left in the manager would fire later on objects that no longer
        // exist.
        EXPECT_EQ(game::tnt()->timerCount(), 0u);
        EXPECT_EQ(game::tnt()->transitionCount(), 0u);
        // How many parts have played depends on the moment of the skip, so the releases are
        // compared with the plays and not with a fixed number.
        EXPECT_EQ(disposed(), static_cast<int>(parts().size()));
        // The load falls between 900 and 1900 ms after the skip. The further two seconds give a
        // second load time to show itself.
        m.app.advanceMs(900);
        EXPECT_EQ(levelStarts(), 0);
        m.app.advanceMs(1000);
        EXPECT_EQ(levelStarts(), 1);
        m.app.advanceMs(2000);
        EXPECT_EQ(levelStarts(), 1);
    }
}

TEST_F(CutScene, AResumeDuringTheSceneDoesNotStartTheMenuLoop) {
    play();
    m.app.advanceMs(3000);
    // Cleared after the scene's own start, so the loop below sees only what the suspend and resume
    // set off.
    rec().clearCalls();
    m.system("applicationSuspend");
    m.system("applicationResume");
    m.app.advanceMs(100);
    for (const auto& c : rec().calls()) EXPECT_FALSE(c.op == Op::Play && !c.sound.starts_with("Cinematic")) << c.sound;
}

} // namespace
