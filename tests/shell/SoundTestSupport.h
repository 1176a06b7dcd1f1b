#pragma once
// A fresh game context on the recording audio backend, whose resource
// directory is a private temporary folder of WAV files under the game's sound
// file names (SDL_mixer reads the format from the content), with the global
// save record in place so that the sound and music switches can be set.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFixture.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "shell/Game.h"

namespace soundtest {

using engine::audio::AudioCall;
using engine::audio::Op;

class SoundTest : public ::testing::Test {
protected:
    explicit SoundTest(engine::TestAppConfig cfg = {}) : dir_(engine::audio::testing::makeTempDir()) {
        cfg.resourceDir = dir_;
        app_ = std::make_unique<engine::TestApp>(cfg);
        game_ = std::make_unique<game::Game>();
        g().g_saveData.push_back(game::GlobalSaveRecord::fresh());
    }
    ~SoundTest() override {
        game_.reset();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    engine::TestApp& app() { return *app_; }
    game::Globals& g() { return game_->g; }
    engine::audio::RecordingAudio& rec() { return *app_->engine().service<engine::audio::Audio>().recording(); }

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
        std::ofstream out(dir_ + "/" + name, std::ios::binary);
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
    std::vector<AudioCall> calls(Op op, int channel = 0) const {
        std::vector<AudioCall> out;
        for (const AudioCall& c : app_->engine().service<engine::audio::Audio>().recording()->calls())
            if (c.op == op && (channel == 0 || c.channel == channel)) out.push_back(c);
        return out;
    }
    std::vector<AudioCall> plays(const std::string& sound) const {
        std::vector<AudioCall> out;
        for (const AudioCall& c : calls(Op::Play))
            if (c.sound == sound) out.push_back(c);
        return out;
    }

private:
    std::string dir_;
    engine::LogQuiet quiet_;
    std::unique_ptr<engine::TestApp> app_;
    std::unique_ptr<game::Game> game_;
};

} // namespace soundtest
