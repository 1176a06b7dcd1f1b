#pragma once
// A headless engine whose resource directory is a fresh temporary folder, and
// sound files written into it: 16-bit PCM WAV tones at the device's format, so
// lengths are exact (44.1 frames per ms).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "engine/harness/TestApp.h"
#include "support/TempDir.h"

namespace engine::audio::testing {

inline void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
inline void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A sine tone of frames sample frames, 16-bit PCM.
inline void writeTone(const std::string& path, std::uint32_t frames, int rate = 44100, int channels = 2,
                      double hz = 440) {
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t bytes = frames * static_cast<std::uint32_t>(channels) * 2;
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c) put16(out, static_cast<std::uint16_t>(v));
    }
}

inline std::uint32_t framesForMs(double ms) { return static_cast<std::uint32_t>(std::lround(ms * 44.1)); }

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() : app_(std::make_unique<TestApp>(TestAppConfig{.resourceDir = dir_.path()})) {}

    TestApp& app() { return *app_; }
    Audio& service() { return app_->engine().service<Audio>(); }
    RecordingAudio& rec() { return *service().recording(); }
    const std::string& dir() const { return dir_.path(); }
    std::string path(const std::string& name) const { return dir_ / name; }

    // A tone of ms milliseconds, written and loaded.
    Sound tone(const std::string& name, double ms) {
        writeTone(path(name), framesForMs(ms));
        return rec().loadSound(name);
    }

    // The frame in which pred first holds, stepping at most limit frames.
    long frameWhen(const std::function<bool()>& pred, long limit = 1000) {
        for (long k = 0; k < limit; ++k) {
            if (pred()) return app().frame();
            app().advanceFrames(1);
        }
        return -1;
    }

private:
    testsupport::TempDir dir_;
    std::unique_ptr<TestApp> app_;
};

} // namespace engine::audio::testing
