// Feeds the save reader hostile main and backup files and checks what every
// load promises: complete records, indices in range, and a file that the
// writer and the reader agree on.
//
// Input: one flag byte, then the main file's text, optionally followed by
// "\0\0" and the backup's. With flag bit 0 each line is taken as the decoded
// fields and encoded here, so mutations reach the field rules directly; bit 1
// says whether the backup exists.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/SaveFormat.h"
#include "shell/base64.h"

using namespace game;

namespace {

void require(bool ok) {
    if (!ok) __builtin_trap();
}

std::string encodeLines(std::string_view text) {
    std::string out;
    for (std::string_view l : splitSaveText(text, '\n')) out += base64::enc(l) + '\n';
    return out;
}

template <class R>
void checkFields(const R& r) {
    for (const auto& f : R::fields()) {
        const SaveField& v = r.*f.member;
        require(v.hasValue());
        const std::optional<double> n = v.asNumber();
        require(n && std::isfinite(*n));
        if (f.range.clamp) require(*n >= f.range.lo && *n <= f.range.hi);
        // Loaded text fields are texts; a fresh record holds buildVer as the number 0.
        require(f.held == Held::Text ? v.isText() || *n == f.fresh : v.isNumber());
    }
}

void checkComplete(const SaveFileContents& c) {
    require(c.complete());
    checkFields(*c.global);
    for (int e = 0; e < kSavedEpisodes; ++e)
        for (int l = 0; l < kSavedLevels; ++l) {
            const LevelSaveRecord& r = *c.levels[e][l];
            checkFields(r);
            require(r.EP == SaveField(std::string(EpisodeSaves::kKeys[e])));
            require(r.levelNum == SaveField(l + 1));
        }
}

std::string written(const SaveFileContents& c) {
    SaveList<GlobalSaveRecord> global;
    global.push_back(*c.global);
    EpisodeSaves episodes;
    for (int e = 0; e < kSavedEpisodes; ++e)
        for (const auto& r : c.levels[e]) episodes[EpisodeSaves::kKeys[e]].push_back(*r);
    return formatSaveFile(global, episodes);
}

void checkRoundTrip(const SaveFileContents& c) {
    const std::string text = written(c);
    const SaveFileContents again = parseSaveFile(text);
    require(again.lines == kSaveFileLines);
    checkComplete(again);
    require(written(again) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = input.find(std::string_view("\0\0", 2));
    std::string main(input.substr(0, split));
    std::optional<std::string> backup;
    if (flags & 2) backup = split == std::string_view::npos ? std::string() : std::string(input.substr(split + 2));
    if (flags & 1) {
        main = encodeLines(main);
        if (backup) backup = encodeLines(*backup);
    }

    const std::optional<LoadedSave> loaded = chooseSave(main, [&] { return backup; });
    if (loaded) {
        checkComplete(loaded->records);
        checkRoundTrip(loaded->records);
    }
    if (input.size() >= 4) require(base64::dec(base64::enc(input)) == std::string(input));
    if (const std::optional<double> n = parseSaveNumber(input)) require(std::isfinite(*n));
    return 0;
}
