/*
 * Turns level text into typed records and back into lines. Each line is cut at "|", and the
 * position of a piece picks its entry in the field table, whose kind decides how it is read. A
 * line ends as a record, as a problem, as a problem with its raw values, or as nothing when it is
 * empty. Writing goes by the same positions and puts "f" wherever a value is missing or would not
 * survive being read again.
 */
#include "leveldata/LevelFormat.h"

#include "engine/core/NumText.h"
#include "engine/core/TextLines.h"

namespace game::leveldata {
namespace {

using K = FieldKind;

// Every field by position, with the kind the reader takes it as.
constexpr std::array<FieldInfo, kFieldCount> kFields{{
    {"name", K::Text}, {"objType", K::Text}, {"image", K::Text}, {"isInterActive", K::Text},
    {"iHasEvent", K::Flag}, {"temp2", K::Text}, {"data", K::Text}, {"myHealth", K::Text},
    {"myValue", K::Text}, {"iHasPhysics", K::Flag}, {"physicsName", K::Text}, {"myShape", K::Text},
    {"density", K::Number}, {"friction", K::Number}, {"bounce", K::Number}, {"x", K::Number},
    {"y", K::Number}, {"xScale", K::Number}, {"yScale", K::Number}, {"height", K::Number},
    {"width", K::Number}, {"rotation", K::Number}, {"alpha", K::Number}, {"layer", K::Number},
    {"s_timebonus", K::Text}, {"isReset", K::Text}, {"temp1", K::Text}, {"isV", K::Flag},
    {"isH", K::Flag}, {"tileH", K::Number}, {"tileV", K::Number}, {"imageW", K::Number},
    {"imageH", K::Number}, {"sheet", K::Text}, {"isTileActive", K::Flag}, {"isSaved", K::Flag},
    {"myW", K::Number}, {"myH", K::Number}, {"myShape", K::Text}, {"myCGroup", K::Number},
    {"physicType", K::Text}, {"cam_top", K::Number}, {"cam_down", K::Number}, {"cam_right", K::Number},
    {"cam_left", K::Number}, {"physicsSheet", K::Text}, {"frames", K::Text}, {"AI", K::Text},
    {"Cmode", K::Text}, {"uuid", K::Text}, {"ApointX", K::Text}, {"ApointY", K::Text},
    {"BpointX", K::Text}, {"BpointY", K::Text}, {"targetA", K::Text}, {"targetB", K::Text},
    {"pivotImage", K::Text}, {"g_ApointX", K::Number}, {"g_ApointY", K::Number}, {"g_BpointX", K::Number},
    {"g_BpointY", K::Number}, {"myObjCam", K::Text}, {"myMode", K::Text}, {"mySenderID", K::Text},
    {"myListenerID", K::Text}, {"myEvent", K::Text}, {"s_spawndeath", K::Number}, {"s_eventCount", K::Number},
    {"s_nextCam", K::Number}, {"s_isMotorEnabled", K::Text}, {"s_maxMotorForce", K::Text},
    {"s_maxMotorTorque", K::Text}, {"s_motorSpeed", K::Text}, {"left_limit", K::Text},
    {"right_limit", K::Text}, {"ForceReStore", K::Text}, {"MotorReverse", K::Text},
    {"ReverseDelay", K::Text}, {"b_isMotorEnabled", K::Text}, {"b_maxMotorForce", K::Text},
    {"b_maxMotorTorque", K::Text}, {"b_motorSpeed", K::Text}, {"b_left_limit", K::Text},
    {"b_right_limit", K::Text}, {"b_MotorReverse", K::Text}, {"b_ReverseDelay", K::Text},
    {"myReact", K::Text}, {"r", K::Text}, {"g", K::Text}, {"b", K::Text}, {"rb", K::Text},
    {"gb", K::Text}, {"bb", K::Text}, {"myRot", K::Text}, {"ignoreCannon", K::Flag},
}};

// A text that a line can carry and give back unchanged.
bool writable(std::string_view text) {
    return !text.empty() && text.find_first_of("|\r\n") == std::string_view::npos;
}

// Copies the pieces, since they are only views into the line's text, and leaves out any past the
// 94th.
std::vector<std::string> firstValues(const std::vector<std::string_view>& pieces) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < pieces.size() && i < kWrittenFields; ++i) out.emplace_back(pieces[i]);
    return out;
}

} // namespace

// The enumerator is used directly as an index, so the table and Field must keep the same order.
const FieldInfo& fieldInfo(Field f) { return kFields[static_cast<std::size_t>(f)]; }

bool LevelValue::isF() const {
    const std::string* s = asText();
    return s && *s == "f";
}

std::optional<double> LevelValue::asNumber() const {
    if (const double* n = std::get_if<double>(&v_)) return *n;
    return std::nullopt;
}

bool LevelValue::isSet() const {
    const bool* on = std::get_if<bool>(&v_);
    return on && *on;
}

// Different values can share one text: false, absent and an empty text all come out as "f", so the
// writer does not preserve which it was.
std::string LevelValue::toText() const {
    if (const auto* n = std::get_if<double>(&v_)) return engine::numToText(*n);
    if (const auto* on = std::get_if<bool>(&v_)) return *on ? "true" : "f";
    if (const auto* s = std::get_if<std::string>(&v_)) return writable(*s) ? *s : "f";
    return "f";
}

bool readFlag(std::optional<std::string_view> value) { return value && *value == "true"; }

LevelValue readNumber(std::optional<std::string_view> value) {
    if (!value) return {};
    // This test comes before the number is parsed, so "12f" gives the text "f", while "12F" is
    // merely no number and gives absent.
    if (value->find('f') != std::string_view::npos) return LevelValue::text("f");
    if (auto n = engine::text::toNumber(*value)) return LevelValue::number(*n);
    return {};
}

LevelValue readValue(FieldKind kind, std::optional<std::string_view> value) {
    switch (kind) {
        // A flag is never absent: a missing value, "f" or "TRUE" all read as false.
        case FieldKind::Flag: return LevelValue::flag(readFlag(value));
        case FieldKind::Number: return readNumber(value);
        case FieldKind::Text: break;
    }
    return value ? LevelValue::text(std::string(*value)) : LevelValue{};
}

std::string LevelRecord::text(Field f) const {
    const std::string* s = (*this)[f].asText();
    return s ? *s : std::string();
}

LineReading readLine(std::string_view line, int number) {
    LineReading out;
    // An empty line still has its number but leaves neither a record nor a problem.
    if (line.empty()) return out;
    // The raw cut counts the empty first piece that the split rule drops, so the limit below is
    // passed only above 61: 62 raw pieces equal 61 split ones.
    if (line.front() == '|') {
        // The split rule would drop the empty first value and shift every
        // field one place; the raw values keep it.
        std::vector<std::string_view> pieces;
        // Cuts at every "|" and keeps empty pieces, so "|a|" gives "", "a" and "". The last piece
        // runs to the end of the line.
        for (std::size_t from = 0;;) {
            const std::size_t at = line.find('|', from);
            pieces.push_back(line.substr(from, at == std::string_view::npos ? at : at - from));
            if (at == std::string_view::npos) break;
            from = at + 1;
        }
        out.problem = LineProblem{number, "the line begins with \"|\", which would shift every field"};
        // A line too short to be a record is only logged, like any other.
        if (static_cast<int>(pieces.size()) > kMinValues) out.refusedRaw = firstValues(pieces);
        return out;
    }
    const auto pieces = engine::text::split(line, "|");
    // 60 pieces are skipped with a warning and 61 are enough for a record.
    if (static_cast<int>(pieces.size()) < kMinValues) {
        out.problem = LineProblem{number,
                                  "skipped: " + std::to_string(pieces.size()) + " values (a record needs more than 60)",
                                  true};
        return out;
    }
    LevelRecord record;
    record.line = number;
    record.valueCount = static_cast<int>(pieces.size());
    // Runs over all 95 fields whatever the line holds. Past its end, text and number fields become
    // absent and flags false, so a 94-value line leaves ignoreCannon false.
    for (int i = 0; i < kFieldCount; ++i) {
        std::optional<std::string_view> value;
        if (i < record.valueCount) value = pieces[static_cast<std::size_t>(i)];
        record.values[static_cast<std::size_t>(i)] = readValue(kFields[static_cast<std::size_t>(i)].kind, value);
    }
    // Kept beside the typed values because reading loses text: a number field holding "12f" keeps
    // only "f".
    record.raw = firstValues(pieces);
    out.record = std::move(record);
    return out;
}

LevelText readLevelText(std::string_view text) {
    LevelText out;
    engine::text::LineReader reader(text);
    // The number comes from the line reader, not from a count of records, so problems and refused
    // lines point at the real line.
    while (auto line = reader.next()) {
        LineReading reading = readLine(line->text, line->number);
        if (reading.problem) out.problems.push_back(*reading.problem);
        if (!reading.refusedRaw.empty()) out.refused.emplace_back(line->number, std::move(reading.refusedRaw));
        if (reading.record) out.records.push_back(std::move(*reading.record));
    }
    return out;
}

std::string shown(std::string_view value) {
    constexpr std::size_t kLongest = 40;
    std::string out;
    for (char c : value.substr(0, kLongest)) {
        // Where char is signed, bytes from 0x80 up are negative, so they are compared as unsigned.
        // Each byte of a multi-byte character becomes its own "?".
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte >= 0x7f ? '?' : c;
    }
    // The dots come on top of the limit: a 45-byte value shows 40 characters and "...", 43 in all.
    if (value.size() > kLongest) out += "...";
    return out;
}

// Writes 94 values with 93 separators; the 95th, ignoreCannon, is left out.
std::string formatRecord(const std::array<LevelValue, kFieldCount>& values) {
    std::string line;
    for (int i = 0; i < kWrittenFields; ++i) {
        if (i > 0) line += '|';
        line += values[static_cast<std::size_t>(i)].toText();
    }
    return line;
}

std::string formatRaw(const std::vector<std::string>& raw) {
    std::string line;
    for (int i = 0; i < kWrittenFields; ++i) {
        if (i > 0) line += '|';
        const std::size_t at = static_cast<std::size_t>(i);
        // The size test must stay first, as it keeps raw[at] from reading past the end. With 62
        // raw values the last 32 places are filled with "f".
        line += at < raw.size() && writable(raw[at]) ? raw[at] : "f";
    }
    return line;
}

} // namespace game::leveldata
