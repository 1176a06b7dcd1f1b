#pragma once
// The player's settings and progress as the game holds them for the whole run:
// one GlobalSaveRecord (g_saveData) and one LevelSaveRecord per episode and
// level (ep_). Every screen reads and changes fields in place; only the save
// writer puts them on disk. The field tables fix each record's file order,
// its form after loading, its fresh value and the values a load accepts; they
// drive making fresh records, reading, writing and the tests.
#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

inline constexpr const char* kSaveFileName = "lm_game.tx3";
inline constexpr const char* kSaveBackupName = "lm_game.tx3back";
inline constexpr int kSavedEpisodes = 3;  // episodes "1" to "3" have level records
inline constexpr int kSavedLevels = 30;   // levels per episode
inline constexpr std::size_t kSaveFileLines = 1 + kSavedEpisodes * kSavedLevels;

// No value, a number or a text: the reader tells the number 0 from the text
// "0", and both from a field that held no number.
using SaveValue = std::variant<std::monostate, double, std::string>;

// A number field's text as a number: a finite decimal number, optionally
// signed and surrounded by spaces. Hexadecimal, "inf" and "nan" are not
// numbers, nor is a value too large for a double.
std::optional<double> parseSaveNumber(std::string_view text);

// One field of a save record. Assign numbers or texts as the game does; read
// with num() where the game reads "as a number".
class SaveField {
public:
    SaveField() = default;
    SaveField(double n) : value_(n) {}
    template <class I>
        requires(std::integral<I> && !std::same_as<I, bool>)
    SaveField(I n) : value_(static_cast<double>(n)) {}
    SaveField(std::string t) : value_(std::move(t)) {}
    SaveField(const char* t) : value_(std::string(t)) {}

    const SaveValue& value() const { return value_; }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    bool hasValue() const { return !std::holds_alternative<std::monostate>(value_); }

    // A number, or a text that reads as a finite decimal number.
    std::optional<double> asNumber() const;
    // asNumber(), or 0 for a field that holds none.
    double num() const { return asNumber().value_or(0); }
    // As the file holds it: a text unchanged, a number in %.14g, no value "".
    std::string text() const;

    bool operator==(const SaveField&) const = default;

private:
    SaveValue value_;
};

// The form loading gives a field.
enum class Held { Text, Number };

// The values a load accepts for a field. A value used as an index (episode,
// page, level, language, star count, volume step) is pulled into range, whole
// where `whole` says so; any other value outside takes the fresh value.
struct FieldRange {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    bool clamp = false;
    bool whole = false;
};

template <class Record>
struct SaveFieldSpec {
    const char* name;
    SaveField Record::*member;
    Held held;
    double fresh;
    FieldRange range;
};

struct GlobalSaveRecord {
    SaveField last_ep, last_complete, sound_setting, music_setting, last_ep_slider, edit_setting;
    SaveField settings_a, settings_b, s_gameNetwork, s_facebook, timefreeze_lock;
    SaveField levelLock, skill_points;
    SaveField lastSlider_ep_1, lastSlider_ep_2, lastSlider_ep_3, lastSlider_ep_4, lastSlider_ep_5;
    SaveField skill_power, skill_speed, skill_time, skill_spent, skill_bombs, skill_totemtime;
    SaveField reserved_25, reserved_26, reserved_27, reserved_28;
    SaveField soundVol, ihaveRated, useGameNetwork, buildVer;

    static constexpr std::size_t kFieldCount = 32;
    // In file order.
    static std::span<const SaveFieldSpec<GlobalSaveRecord>> fields();
    // As a fresh save makes it: last_ep the text "1", every other field a
    // number (so buildVer is the number 0 until the file is read back).
    static GlobalSaveRecord fresh();

    bool operator==(const GlobalSaveRecord&) const = default;
};

struct LevelSaveRecord {
    SaveField EP, levelNum, MaxScoretotal, MaxStars, timesPlayed, timesQuit, timesFailed, timesRePlayed;
    SaveField timesWown1star, timesWown2star, timesWown3star, spiritsMissed, spiritsHit, friendlysHit;
    SaveField bestHighScore, total_points, total_stars, timesWon, skillpoints, ep_current_slider;
    SaveField Achievements_7, Achievements_8, Achievements_9, Achievements_10, Achievements_11, Achievements_12;
    SaveField Achievements_13, Achievements_14, Achievements_15, Achievements_16, Achievements_17, Achievements_18;
    SaveField Achievements_19, Achievements_20, Achievements_21, Achievements_22, Achievements_23, Achievements_24;
    SaveField Achievements_25;

    static constexpr std::size_t kFieldCount = 39;
    static std::span<const SaveFieldSpec<LevelSaveRecord>> fields();
    // EP the episode's key as text, levelNum the level, the rest the number 0.
    static LevelSaveRecord fresh(int episode, int level);

    bool operator==(const LevelSaveRecord&) const = default;
};

// A list counted from 1, as the game counts records: g_saveData[1] is the
// global record, ep_["2"][17] level 17 of episode 2. Indexing outside
// 1..size() throws std::out_of_range rather than reading stray memory.
template <class T>
class SaveList {
public:
    T& operator[](std::size_t n) { return items_.at(n - 1); }
    const T& operator[](std::size_t n) const { return items_.at(n - 1); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

// ep_: a list of level records under each of the episode keys "1" to "5".
// Only "1" to "3" ever hold records; "4" and "5" stay empty.
class EpisodeSaves {
public:
    static constexpr std::array<std::string_view, 5> kKeys{"1", "2", "3", "4", "5"};

    // The list under key; null for a key that is not an episode key.
    SaveList<LevelSaveRecord>* find(std::string_view key);
    const SaveList<LevelSaveRecord>* find(std::string_view key) const;
    // The list under key; throws std::out_of_range for any other key.
    SaveList<LevelSaveRecord>& operator[](std::string_view key);
    const SaveList<LevelSaveRecord>& operator[](std::string_view key) const;
    void clear();

private:
    std::array<SaveList<LevelSaveRecord>, kKeys.size()> lists_;
};

} // namespace game
