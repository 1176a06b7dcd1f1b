/*
 * Sends requests to the effect bank and checks which calls reach a recording audio backend, with
 * what channel, volume, pitch and position. The fixture writes a short tone for each file of the
 * effect table, reserves the channels, loads the bank and then clears the record, so a test sees
 * just the calls it causes. A request plays 10 ms later, so a test must move the app's clock
 * before it looks for a play. The bank also keeps state on the object that carries a sound: its
 * channel, its handle and a flag that holds back further plays for 120 ms.
 */
#include "shell/sound.h"

#include <gtest/gtest.h>

#include <set>

#include "SoundTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "shell/music.h"
#include "shell/soundList.h"

namespace {

using soundtest::Op;

// Every file of the effect table as a 100 ms tone, the bank loaded, the
// channels reserved as on the desktop (the free search starts at 15).
class Effects : public soundtest::SoundTest {
protected:
    explicit Effects(engine::TestAppConfig cfg = {}) : SoundTest(cfg) {
        for (const auto& [name, entry] : game::soundList().getSNDSounds()) tone(entry.file, 100);
        tone("long.wav", 10000);
        game::reserveAudioChannels();
        bank = game::require<game::sound>();
        bank->loadSounds();
        rec().clearCalls();
    }

    // A rectangle named "crate" whose right edge lies at right.
    engine::ObjRef<> crate(double right = 300) {
        auto* r = engine::display::newRect(right - 20, 100, 20, 20).get();
        r->name = "crate";
        return r->ref();
    }
    game::SoundCarrier& carrier(const engine::ObjRef<>& o) { return o->data<game::SoundCarrier>(); }
    // Keeps channels busy with a long loop.
    void occupy(std::initializer_list<int> channels) {
        // The endless loop keeps the channel busy however far a test moves the clock.
        engine::audio::Sound s = rec().loadSound("long.wav");
        for (int ch : channels) rec().play(s, {.channel = ch, .loops = -1});
    }
    // Takes a range with both ends included: occupy(10, 12) fills 10, 11 and 12, whereas
    // occupy({10, 12}) fills just those two channels.
    void occupy(int first, int last) {
        for (int ch = first; ch <= last; ++ch) occupy({ch});
    }
    // A request and the frame in which it plays.
    void request(game::PlaySoundOptions o) {
        bank->playSound(std::move(o));
        // One frame of the default configuration spans the 10 ms delay. With the 1 ms frames of
        // Guard it would not, so that test calls playSound and moves the clock itself.
        app().advanceFrames(1);
    }

    std::shared_ptr<game::sound> bank;
};

TEST_F(Effects, BankLoadsEachFileOnceAndReleasesItOnce) {
    EXPECT_EQ(bank->effectBank().size(), 89u);
    EXPECT_EQ(bank->loadedFiles().size(), 79u);
    // The table has 89 names for 79 files, so some names share a file. Such names must hold the
    // same loaded sound, not two copies of it.
    EXPECT_EQ(bank->effectBank().at("bouncer_1").obj.data(), bank->effectBank().at("bouncer_2").obj.data());
    EXPECT_EQ(bank->effectBank().at("squeak").obj.data(), bank->effectBank().at("wood_creak_2").obj.data());
    EXPECT_FALSE(game::Game::current().modules.isLoaded("soundList")) << "the table is not kept";

    bank->unloadSoundFX();
    const auto disposed = calls(Op::Dispose);
    EXPECT_EQ(disposed.size(), 79u);
    std::set<std::string> files;
    for (const auto& c : disposed) files.insert(c.sound);
    // Both counts are needed: 79 calls could still release one file twice and miss another, but 79
    // calls with 79 different names cannot.
    EXPECT_EQ(files.size(), 79u) << "a shared sound is released exactly once";
    EXPECT_TRUE(bank->effectBank().empty());

    bank->playSound({.soundName = "click_1", .volume = 0.3});
    app().advanceMs(100);
    EXPECT_TRUE(calls(Op::Play).empty()) << "an unloaded bank plays nothing";
    bank->loadSounds();
    request({.soundName = "click_1", .volume = 0.3});
    EXPECT_EQ(calls(Op::Play).size(), 1u);
}

TEST_F(Effects, PlaysTenMsLaterOnlyWhileSoundIsOn) {
    auto o = crate();
    bank->playSound({.soundName = "thud_1", .object = o, .volume = 0.8});
    EXPECT_TRUE(calls(Op::Play).empty());
    app().advanceFrames(1);
    EXPECT_EQ(calls(Op::Play).size(), 1u);

    // Lets the 120 ms guard of the first play run out. Otherwise the guard, and not the switch,
    // could be what silences the second request.
    app().advanceMs(200);
    rec().clearCalls();
    bank->playSound({.soundName = "thud_1", .object = o, .volume = 0.8});
    setSwitches(1, 0);  // read when the play runs, not at the request
    app().advanceMs(200);
    EXPECT_TRUE(rec().calls().empty()) << "no play and no volume";
    EXPECT_FALSE(carrier(o).playing);
}

TEST_F(Effects, EffectiveVolumeAndPitchAddTheEffectsOffsets) {
    struct Case {
        const char* name;
        std::optional<double> volume, pitch;
        double heardVolume, heardPitch;
    };
    // The heard volume is the requested one plus the effect's own offset: winLevel goes from 0.5
    // to 1.0, wood_drop_1 from 0.8 down to 0.6. Where no pitch is requested, the effect alone
    // decides it, from 0.7 for win_end to 2 for click_1.
    const Case cases[] = {
        {"click_1", 0.3, {}, 0.3, 2},
        {"click_2", 0.3, {}, 0.3, 1.5},
        {"winLevel", 0.5, {}, 1.0, 1},
        {"wood_drop_1", 0.8, {}, 0.6, 1.4},
        {"WingFlap_2", 0.05, {}, 0.35, 1},
        {"cannonLoaded", 1, {}, 0.5, 1},
        {"creature_killed_7", 1, {}, 1, 1.3},
        {"win_end", 0.5, {}, 0.9, 0.7},
        {"yellow_bull_1_1", 1, 4, 1, 4},
        {"woodMillLoop", 0.25, 0.5, 0.25, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec().clearCalls();
        request({.soundName = c.name, .volume = c.volume, .pitch = c.pitch});
        const auto vols = calls(Op::SetVolume);
        const auto play = calls(Op::Play);
        ASSERT_EQ(vols.size(), 1u);
        ASSERT_EQ(play.size(), 1u);
        EXPECT_EQ(vols[0].channel, play[0].channel);
        // Compared with a tolerance of a few last digits, since a sum such as 0.8 - 0.2 is not
        // exactly 0.6 in doubles.
        EXPECT_DOUBLE_EQ(vols[0].volume, c.heardVolume);
        EXPECT_DOUBLE_EQ(play[0].pitch, c.heardPitch);
        rec().stopAll();
    }
}

TEST_F(Effects, ChannelRule) {
    struct Case {
        const char* what;
        std::optional<int> channel, start, end;
        std::vector<std::pair<int, int>> busy;
        int expected;  // 0: nothing plays
    };
    // The order of choice is the fixed channel, then the first idle one of the range, then the
    // free search from 15 up to 32. With the range 14 to 15 busy, the free search skips 15 as well
    // and takes 16. A fixed channel is used without asking whether it is idle.
    const Case cases[] = {
        {"no rule: the lowest channel above the reserved ones", {}, {}, {}, {}, 15},
        {"no rule, 15 and 16 busy", {}, {}, {}, {{15, 16}}, 17},
        {"a fixed channel wins over a range", 12, 10, 15, {}, 12},
        {"a fixed channel, even a busy one", 12, {}, {}, {{12, 12}}, 12},
        {"the first idle channel of the range", {}, 10, 15, {{10, 11}}, 12},
        {"a range scanned from its start", {}, 14, 15, {}, 14},
        {"a busy range falls back to the free search", {}, 14, 15, {{14, 15}}, 16},
        {"range and free search both exhausted", {}, 12, 16, {{12, 32}}, 0},
        {"no rule and no free channel", {}, {}, {}, {{15, 32}}, 0},
        {"a fixed channel with none free", 11, {}, {}, {{15, 32}}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: stopping everything drops the loops of the previous case, and the
        // record is cleared after the new loops start, so that their plays are not counted.
        rec().stopAll();
        for (auto [first, last] : c.busy) occupy(first, last);
        rec().clearCalls();
        request({.soundName = "bomb_explode",
                 .volume = 1,
                 .channel = c.channel,
                 .channelStart = c.start,
                 .channelEnd = c.end});
        const auto play = calls(Op::Play);
        if (c.expected == 0) {
            EXPECT_TRUE(play.empty());
            EXPECT_TRUE(calls(Op::SetVolume).empty());
            continue;
        }
        ASSERT_EQ(play.size(), 1u);
        EXPECT_EQ(play[0].channel, c.expected);
        // For the busy fixed channel this shows that the effect has replaced the long loop that
        // was playing there.
        EXPECT_EQ(rec().channelState(c.expected).sound, "Creature_BombCreature_Exlode.mp3");
    }
}

// 1 ms frames, so that requests and plays fall on the exact times.
class Guard : public Effects {
protected:
    Guard() : Effects({.frameMs = 1}) {}
};

TEST_F(Guard, OnePlayPerObjectWithin120ms) {
    auto o = crate();
    // Takes a time on the app's clock, not a waiting time, so calls must come in rising order:
    // requestAt(130) after requestAt(60) moves the clock by 70 ms.
    const auto requestAt = [&](double ms) {
        app().advanceMs(ms - app().now());
        bank->playSound({.soundName = "stone_1", .object = o, .volume = 0.8});
    };
    requestAt(0);    // plays at 10 ms; the guard runs to 130 ms
    requestAt(60);   // plays nothing at 70 ms
    requestAt(130);  // plays at 140 ms
    app().advanceMs(100);
    const auto play = calls(Op::Play);
    ASSERT_EQ(play.size(), 2u);
    EXPECT_EQ(play[0].time, 10);
    EXPECT_EQ(play[1].time, 140);
    EXPECT_EQ(calls(Op::SetVolume).size(), 3u) << "the dropped request still set its channel's volume";
    EXPECT_EQ(carrier(o).audioC, play[1].channel);
    EXPECT_TRUE(carrier(o).audioS.isValid());
}

TEST_F(Effects, LoopOnAnObjectOutlivesTheGuardUntilItsChannelStops) {
    auto o = crate();
    request({.soundName = "bomb_fuse", .object = o, .volume = 1, .loop = -1});
    app().advanceMs(5000);
    ASSERT_TRUE(carrier(o).audioC);
    const int ch = *carrier(o).audioC;
    // The flag marks the guard, not the sound: it is down again after 120 ms while the loop goes
    // on. A 100 ms tone still playing after 5 s proves that it loops.
    EXPECT_FALSE(carrier(o).playing);
    EXPECT_TRUE(rec().isChannelPlaying(ch));
    rec().stop(ch);
    EXPECT_FALSE(rec().isChannelActive(ch));
}

TEST_F(Effects, StereoPositionFromTheCarriersRightEdge) {
    struct Case {
        double right, position;
    };
    // The distance from the left over 480 gives the size, and the sign is negative up to 160: an
    // edge at 160 gives -0.333, one at 161 gives +0.335. Each case makes its own crate, because
    // the guard of a reused one could drop the next play.
    for (const Case& c : {Case{160, -160.0 / 480}, Case{161, 161.0 / 480}, Case{480, 1}, Case{20, -20.0 / 480}}) {
        SCOPED_TRACE(c.right);
        rec().clearCalls();
        request({.soundName = "glass_break_1", .object = crate(c.right), .volume = 1});
        const auto pos = calls(Op::SetPosition);
        ASSERT_EQ(pos.size(), 1u);
        EXPECT_NEAR(pos[0].pan, c.position, 1e-9);
    }
    rec().clearCalls();
    request({.soundName = "glass_break_1", .volume = 1});
    EXPECT_TRUE(calls(Op::SetPosition).empty()) << "no carrier, no position";
}

TEST_F(Effects, BadRequestsPlayNothing) {
    auto unnamed = crate();
    unnamed->name.clear();
    auto removed = crate();
    struct Case {
        const char* what;
        game::PlaySoundOptions options;
        std::function<void()> meanwhile;  // between the request and its play
        bool volumeSet;
    };
    // An unknown name is dropped before a channel's volume is set, while a bad carrier is noticed
    // only after that, hence volumeSet. An empty reference given as the object stops the play,
    // although a request that names no object at all does play.
    const Case cases[] = {
        {"an unknown name", {.soundName = "no_such_effect", .volume = 1}, {}, false},
        {"an unknown name on a fixed channel", {.soundName = "nope", .volume = 1, .channel = 11}, {}, false},
        {"a carrier without a name", {.soundName = "thud_2", .object = unnamed, .volume = 1}, {}, true},
        {"a carrier removed within the 10 ms",
         {.soundName = "thud_2", .object = removed, .volume = 1},
         [&] { removed->removeSelf(); },
         true},
        {"a carrier that never was", {.soundName = "thud_2", .object = engine::ObjRef<>(), .volume = 1}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec().clearCalls();
        bank->playSound(c.options);
        if (c.meanwhile) c.meanwhile();
        app().advanceMs(200);
        EXPECT_TRUE(calls(Op::Play).empty());
        EXPECT_EQ(calls(Op::SetVolume).size(), c.volumeSet ? 1u : 0u);
    }
    EXPECT_FALSE(carrier(unnamed).audioC) << "nothing is written on a carrier without a name";
    EXPECT_FALSE(carrier(unnamed).playing);
}

TEST_F(Effects, CarrierRemovedDuringItsGuard) {
    auto o = crate();
    request({.soundName = "chain_break_1", .object = o, .volume = 1});
    o->removeSelf();
    app().advanceMs(300);  // the guard runs out on a removed object
    // The effect had already played when its carrier was removed, so exactly one play stays on
    // record.
    EXPECT_EQ(calls(Op::Play).size(), 1u);
}

} // namespace
