#pragma once
// The level file: one record a line, 94 values cut at "|" (a 95th is read when
// present), each field read as text, flag or number. One field table serves
// the reader, the writer and the check tool.
//
// Reading rules: lines and their numbers come from the shared line reader
// (one "\r" before the line end is dropped); values are cut by the split rule.
// A line of 60 values or fewer is no record. A line that begins with "|" would
// shift every field one place, so it is refused. A number is strict decimal
// text ("1e-05" reads, "nan", "1e999" and "0x1A" read as absent); a value that
// holds a lower-case "f" anywhere reads as the text "f".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game::leveldata {

enum class FieldKind { Text, Flag, Number };

// Record fields by position: Field::x is field 16. Field 12 repeats myShape;
// the record keeps field 39.
enum class Field : int {
    name, objType, image, isInterActive, iHasEvent, temp2, data, myHealth, myValue, iHasPhysics,
    physicsName, myShape_12, density, friction, bounce, x, y, xScale, yScale, height,
    width, rotation, alpha, layer, s_timebonus, isReset, temp1, isV, isH, tileH,
    tileV, imageW, imageH, sheet, isTileActive, isSaved, myW, myH, myShape, myCGroup,
    physicType, cam_top, cam_down, cam_right, cam_left, physicsSheet, frames, AI, Cmode, uuid,
    ApointX, ApointY, BpointX, BpointY, targetA, targetB, pivotImage, g_ApointX, g_ApointY, g_BpointX,
    g_BpointY, myObjCam, myMode, mySenderID, myListenerID, myEvent, s_spawndeath, s_eventCount, s_nextCam,
    s_isMotorEnabled, s_maxMotorForce, s_maxMotorTorque, s_motorSpeed, left_limit, right_limit, ForceReStore,
    MotorReverse, ReverseDelay, b_isMotorEnabled, b_maxMotorForce, b_maxMotorTorque, b_motorSpeed,
    b_left_limit, b_right_limit, b_MotorReverse, b_ReverseDelay, myReact, r, g, b, rb, gb, bb, myRot,
    ignoreCannon,
};

inline constexpr int kFieldCount = 95;   // fields a line can carry
inline constexpr int kWrittenFields = 94;  // the writer never writes ignoreCannon
inline constexpr int kMinValues = 61;    // a line with fewer values is no record

struct FieldInfo {
    std::string_view name;
    FieldKind kind;
};

// The field's name and kind; number(f) is its 1-based position.
const FieldInfo& fieldInfo(Field f);
inline int number(Field f) { return static_cast<int>(f) + 1; }

// One value: absent (beyond a short line's end, or a number that is no
// number), text, number or flag.
class LevelValue {
public:
    LevelValue() = default;
    static LevelValue text(std::string s) { return LevelValue(Variant(std::move(s))); }
    static LevelValue number(double n) { return LevelValue(Variant(n)); }
    static LevelValue flag(bool on) { return LevelValue(Variant(on)); }

    bool isAbsent() const { return std::holds_alternative<std::monostate>(v_); }
    // The text "f" (no value), in a field of any kind.
    bool isF() const;
    const std::string* asText() const { return std::get_if<std::string>(&v_); }
    std::optional<double> asNumber() const;
    // True only for a flag that is set.
    bool isSet() const;
    // A number when it is one, else the fallback (absent, "f" or text).
    double numberOr(double fallback) const { return asNumber().value_or(fallback); }
    // The text as the writer puts it in a line: absent and false are "f",
    // true is "true", a number is numToText's. A text that is empty or holds
    // "|", "\r" or "\n" could not be read back as itself, so it is "f" too.
    std::string toText() const;

    bool operator==(const LevelValue&) const = default;

private:
    using Variant = std::variant<std::monostate, std::string, double, bool>;
    explicit LevelValue(Variant v) : v_(std::move(v)) {}
    Variant v_;
};

// The three readings of a field's kind (flag, number, value), one value at a time.
bool readFlag(std::optional<std::string_view> value);
LevelValue readNumber(std::optional<std::string_view> value);
LevelValue readValue(FieldKind kind, std::optional<std::string_view> value);

// One line's record.
struct LevelRecord {
    int line = 0;                        // from 1, skipped lines counted
    int valueCount = 0;                  // values on the line
    std::array<LevelValue, kFieldCount> values;
    std::vector<std::string> raw;        // the first 94 values as read, for a placeholder to write back

    const LevelValue& operator[](Field f) const { return values[static_cast<std::size_t>(f)]; }
    LevelValue& operator[](Field f) { return values[static_cast<std::size_t>(f)]; }
    // The text of a text field, or "" when it is absent or no text.
    std::string text(Field f) const;
};

// Why a line gave no record, or a note on a record (warning).
struct LineProblem {
    int line = 0;
    std::string text;
    bool warning = false;
};

// One line's reading: a record, or nothing (skipped or refused; a refused
// line also carries its raw values).
struct LineReading {
    std::optional<LevelRecord> record;
    std::optional<LineProblem> problem;  // set for refused and short lines
    std::vector<std::string> refusedRaw;  // a refused line's first 94 values
};

LineReading readLine(std::string_view line, int number);

struct LevelText {
    std::vector<LevelRecord> records;  // in line order
    std::vector<LineProblem> problems;
    // Refused lines with their raw values, for editor placeholders.
    std::vector<std::pair<int, std::vector<std::string>>> refused;
};

// Every line of a level file.
LevelText readLevelText(std::string_view text);

// A value as a message quotes it: control and non-ASCII bytes as "?", and at
// most 40 characters, so that a damaged file cannot forge or flood log lines.
std::string shown(std::string_view value);

// The 94 values of a record joined by "|", without the line end.
std::string formatRecord(const std::array<LevelValue, kFieldCount>& values);
// Raw values written back: padded with "f" to 94; values that could not be
// read back as themselves are "f".
std::string formatRaw(const std::vector<std::string>& raw);

} // namespace game::leveldata
