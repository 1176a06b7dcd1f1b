#pragma once
// A fresh game on the recording audio backend, whose resource directory is
// its own folder of WAV files under the game's sound file names (SDL_mixer reads the format from the content), with the global
// save record in place so that the sound and music switches can be set.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioFixture.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "engine/harness/TestApp.h"
#include "support/FreshGame.h"

namespace soundtest {

using engine::audio::AudioCall;
using engine::audio::Op;

class SoundTest : public ::testing::Test {
protected:
    explicit SoundTest(engine::TestAppConfig cfg = {}) : fresh_(std::move(cfg)) {
        g().g_saveData.push_back(game::GlobalSaveRecord::fresh());
    }

    engine::TestApp& app() { return fresh_.app; }
    game::Globals& g() { return fresh_.g(); }
    engine::audio::RecordingAudio& rec() { return *app().engine().service<engine::audio::Audio>().recording(); }

    // 0 is on, 1 off.
    void setSwitches(int sound, int music) {
        g().g_saveData[1].sound_setting = sound;
        g().g_saveData[1].music_setting = music;
    }

    // A silent mono WAV of ms milliseconds under a file name of the game:
    // the recording backend needs only its length, and silence writes fast.
    void tone(const std::string& name, double ms) {
        using engine::audio::testing::put16;
        using engine::audio::testing::put32;
        const std::uint32_t bytes = engine::audio::testing::framesForMs(ms) * 2;
        std::ofstream out(fresh_.res(name), std::ios::binary);
        out.write("RIFF", 4);
        put32(out, 36 + bytes);
        out.write("WAVEfmt ", 8);
        put32(out, 16);
        put16(out, 1);
        put16(out, 1);
        put32(out, 44100);
        put32(out, 44100 * 2);
        put16(out, 2);
        put16(out, 16);
        out.write("data", 4);
        put32(out, bytes);
        out << std::string(bytes, '\0');
    }

    // The recorded calls of one kind, optionally on one channel only.
    std::vector<AudioCall> calls(Op op, int channel = 0) {
        std::vector<AudioCall> out;
        for (const AudioCall& c : app().engine().service<engine::audio::Audio>().recording()->calls())
            if (c.op == op && (channel == 0 || c.channel == channel)) out.push_back(c);
        return out;
    }
    std::vector<AudioCall> plays(const std::string& sound) {
        std::vector<AudioCall> out;
        for (const AudioCall& c : calls(Op::Play))
            if (c.sound == sound) out.push_back(c);
        return out;
    }

private:
    testsupport::FreshGameOnOwnFiles fresh_;
};

} // namespace soundtest
