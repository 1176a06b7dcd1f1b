// Every file of the sound table (data/sounds/sounds.tsv), as the build made it
// into the resource directory, decoded through the audio layer as the game
// decodes it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/detail/MixerDevice.h"
#include "engine/audio/detail/SoundStore.h"
#include "support/TempDir.h"

namespace {

constexpr int kRate = 44100;  // every sound is made at the device's rate
constexpr int kChannels = 2;  // what every sound is decoded to
const std::string kRes = SP_DEFAULT_RES_DIR;
const std::string kSource = SP_TEST_SOURCE_DIR;
const std::string kTable = kSource + "/data/sounds/sounds.tsv";

struct SoundRow {
    std::string file, kind;
    long long samples = 0;  // the length it was made with
};

void PrintTo(const SoundRow& row, std::ostream* os) { *os << row.file; }

// "0.35" seconds or "88200s" samples, rounded as make_sound.sh rounds.
long long toSamples(const std::string& duration) {
    if (!duration.empty() && duration.back() == 's') return std::stoll(duration.substr(0, duration.size() - 1));
    return std::llround(std::stod(duration) * kRate);
}

std::vector<SoundRow> loadTable(const std::string& kind = "") {
    std::vector<SoundRow> rows;
    std::ifstream in(kTable);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || std::isspace(static_cast<unsigned char>(line[0]))) continue;
        std::istringstream fields(line);
        SoundRow row;
        std::string recipe, duration;
        fields >> row.file >> row.kind >> recipe >> duration;
        row.samples = toSamples(duration);
        if (kind.empty() || row.kind == kind) rows.push_back(row);
    }
    return rows;
}

std::string caseName(const testing::TestParamInfo<SoundRow>& info) {
    std::string name = info.param.file.substr(0, info.param.file.rfind('.'));
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

std::vector<char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One audio device and sound store for the suite, on SDL's dummy driver.
class SoundFileTest : public testing::TestWithParam<SoundRow> {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        device_ = engine::audio::MixerDevice::acquire();
        store_ = std::make_unique<engine::audio::SoundStore>(kRes, device_);
    }
    static void TearDownTestSuite() {
        store_.reset();
        device_.reset();
    }
    void SetUp() override {
        ASSERT_NE(device_, nullptr) << "no audio device";
        ASSERT_EQ(device_->spec().frequency, kRate);
        ASSERT_EQ(device_->spec().channels, kChannels);
        ASSERT_EQ(device_->spec().format, AUDIO_S16SYS);
    }

    static engine::audio::Sound load(const std::string& file) { return store_->load(file); }

private:
    static inline std::shared_ptr<engine::audio::MixerDevice> device_;
    static inline std::unique_ptr<engine::audio::SoundStore> store_;
};

using SoundFiles = SoundFileTest;

// A real MP3 (the decoder would take a WAV by its content, whatever its name)
// that decodes to exactly the samples it was made with: lame's gapless header
// tells the decoder to drop the encoder's delay and padding.
TEST_P(SoundFiles, IsAnMp3OfTheLengthItWasMadeWith) {
    const SoundRow& row = GetParam();
    const std::vector<char> head = readBytes(kRes + "/" + row.file);
    ASSERT_GE(head.size(), 3u) << row.file << " is missing or empty";
    const auto b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
    const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    const bool layer3Frame = b0 == 0xff && (b1 & 0xe0) == 0xe0 && ((b1 >> 1) & 3) == 1;
    EXPECT_TRUE(id3 || layer3Frame) << row.file << " does not start as an MP3";

    engine::audio::Sound sound = load(row.file);
    ASSERT_TRUE(sound.isValid());
    const auto frames = static_cast<long long>(sound.data()->frames());
    EXPECT_GT(frames, 0);
    EXPECT_EQ(frames, row.samples);
    // The playlist cross-fades over a track's last 10 s.
    if (row.kind == "track") {
        EXPECT_GT(frames, 10LL * kRate);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SoundFiles, testing::ValuesIn(loadTable()), caseName);

using SoundLoops = SoundFileTest;

// Where a loop runs from its last sample into its first, the step is no
// bigger than the biggest step near the seam on either side (a note that
// starts on the downbeat makes steps there too): no click at the seam.
TEST_P(SoundLoops, RunOnFromTheLastSampleIntoTheFirst) {
    const SoundRow& row = GetParam();
    engine::audio::Sound sound = load(row.file);
    ASSERT_TRUE(sound.isValid());
    const auto* pcm = reinterpret_cast<const std::int16_t*>(sound.data()->chunk()->abuf);
    const std::size_t frames = sound.data()->frames();
    const std::size_t near = 4096;  // about 90 ms
    ASSERT_GT(frames, 2 * near);
    auto at = [&](std::size_t i, int c) { return static_cast<int>(pcm[i * kChannels + c]); };
    for (int c = 0; c < kChannels; ++c) {
        int around = 0;
        for (std::size_t i = 1; i < near; ++i) {
            around = std::max(around, std::abs(at(i, c) - at(i - 1, c)));
            around = std::max(around, std::abs(at(frames - i, c) - at(frames - i - 1, c)));
        }
        const int seam = std::abs(at(0, c) - at(frames - 1, c));
        EXPECT_LE(seam, around) << "channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SoundLoops, testing::ValuesIn(loadTable("loop")), caseName);

// Making a sound again gives the same bytes: noise is drawn from sox's fixed
// seed and nothing is dithered. A few of the sounds with the most noise and
// seeded randomness stand for all.
TEST(SoundGeneration, RemakesTheSameBytes) {
    const testsupport::TempDir tmp;
    const std::string dir = tmp.path();
    for (const char* file :
         {"ObjectTouch_Glass_Break_01.mp3", "Creature_BombCreature_Wick.mp3", "Creature_Laugh_02.mp3"}) {
        SCOPED_TRACE(file);
        const std::string command = "bash '" + kSource + "/tools/sounds/make_sound.sh' '" + kTable + "' '" + file +
                                    "' '" + dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(readBytes(dir + "/" + file) == readBytes(kRes + "/" + file));
    }
}

} // namespace
