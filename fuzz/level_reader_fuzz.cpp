// Feeds the level file's record layer and the level check any bytes and
// checks what they promise: no crash, only finite numbers, line numbers
// within the text, and records the writer gives back byte for byte after one
// reading (format, parse, format).
//
// The check's art is faked: a sheet, frame, shape or file exists when its
// name has an even length, so both answers are reached.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TextLines.h"
#include "leveldata/LevelCheck.h"
#include "leveldata/LevelFormat.h"

using namespace game::leveldata;

namespace {

void require(bool ok) {
    if (!ok) __builtin_trap();
}

struct EvenArt : LevelArt {
    bool hasSheet(const std::string& m) override { return m.size() % 2 == 0; }
    bool hasFrame(const std::string& m, const std::string& f) override { return hasSheet(m) && f.size() % 2 == 0; }
    bool hasShape(const std::string& t, const std::string& a) override { return (t.size() + a.size()) % 2 == 0; }
    bool hasFile(const std::string& f) override { return f.size() % 2 == 0; }
};

int lineCount(std::string_view text) {
    engine::text::LineReader reader(text);
    while (reader.next()) {
    }
    return reader.number();
}

void checkRecord(const LevelRecord& record, int lines) {
    require(record.line >= 1 && record.line <= lines);
    require(record.valueCount >= kMinValues);
    for (const LevelValue& v : record.values)
        if (auto n = v.asNumber()) require(std::isfinite(*n));
    const std::string once = formatRecord(record.values);
    const LevelText again = readLevelText(once);
    require(again.records.size() == 1 && again.problems.empty());
    require(formatRecord(again.records[0].values) == once);
    require(formatRaw(again.records[0].raw) == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = lineCount(text);
    const LevelText level = readLevelText(text);
    for (const LevelRecord& record : level.records) checkRecord(record, lines);
    for (const LineProblem& p : level.problems) require(p.line >= 1 && p.line <= lines);
    for (const auto& [line, raw] : level.refused) require(line >= 1 && line <= lines && raw.size() <= 94);
    EvenArt art;
    for (const CheckProblem& p : checkLevelText(text, art)) {
        require(p.line >= 0 && p.line <= lines);
        require(!p.text.empty());
        for (char c : p.text) require(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f);
    }
    return 0;
}
