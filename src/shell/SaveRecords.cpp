/*
 * Keeps the field tables of the two save record kinds and the conversions around them. Each row
 * ties a name and a member to its loaded form, fresh value and accepted range. The fresh() makers
 * loop over the rows and fields() hands out the same tables, so a default or range is stated in
 * one place. SaveField gives a stored number or text in the other form on request, and
 * EpisodeSaves finds a list by the position of its key. Nothing here touches a file.
 */
#include "shell/SaveRecords.h"

#include <cctype>

#include "engine/core/NumText.h"
#include "engine/core/TextLines.h"

namespace game {
namespace {

using G = GlobalSaveRecord;
using L = LevelSaveRecord;

// The default range is unbounded at both ends and does not clamp, so no number is out of range.
constexpr FieldRange kAny{};
constexpr FieldRange kSwitch{0, 1};
// Only lo is given, so hi stays infinite: 0 and up. Without clamp a negative count takes the
// field's fresh value instead of becoming 0.
constexpr FieldRange kCount{0};
constexpr FieldRange kSkill{0, 1000};
// The top is 3, not 5: a loaded episode must be one that has level records, although EpisodeSaves
// also knows the keys "4" and "5".
constexpr FieldRange kEpisode{1, kSavedEpisodes, true, true};
constexpr FieldRange kPage{1, 2, true, true};  // two level-grid pages per episode
constexpr FieldRange kLanguage{0, 25, true, true};
constexpr FieldRange kVolume{0, 1, true};  // lights that many tenths of the volume dots
constexpr FieldRange kLevel{1, kSavedLevels, true, true};
constexpr FieldRange kStars{0, 3, true, true};

// Row order is the file's field order, so moving a row changes what an existing save means. A row
// too many does not compile, but a row too few does: the array then ends in a row whose member
// pointer is null, and freshRecord would write through it. Change kFieldCount and the rows
// together.
constexpr std::array<SaveFieldSpec<G>, G::kFieldCount> kGlobalFields{{
    {"last_ep", &G::last_ep, Held::Text, 1, kEpisode},
    {"last_complete", &G::last_complete, Held::Number, 1, kAny},
    {"sound_setting", &G::sound_setting, Held::Number, 0, kSwitch},
    {"music_setting", &G::music_setting, Held::Number, 0, kSwitch},
    {"last_ep_slider", &G::last_ep_slider, Held::Number, 1, kPage},
    {"edit_setting", &G::edit_setting, Held::Number, 1, kSwitch},
    {"settings_a", &G::settings_a, Held::Number, 0, kAny},
    {"settings_b", &G::settings_b, Held::Number, 0, kAny},
    {"s_gameNetwork", &G::s_gameNetwork, Held::Number, 0, kAny},
    {"s_facebook", &G::s_facebook, Held::Number, 0, kAny},
    {"timefreeze_lock", &G::timefreeze_lock, Held::Number, 0, kAny},
    {"levelLock", &G::levelLock, Held::Number, 0, kSwitch},
    {"skill_points", &G::skill_points, Held::Number, 0, kCount},
    {"lastSlider_ep_1", &G::lastSlider_ep_1, Held::Number, 1, kPage},
    {"lastSlider_ep_2", &G::lastSlider_ep_2, Held::Number, 1, kPage},
    {"lastSlider_ep_3", &G::lastSlider_ep_3, Held::Number, 1, kPage},
    {"lastSlider_ep_4", &G::lastSlider_ep_4, Held::Number, 1, kPage},
    {"lastSlider_ep_5", &G::lastSlider_ep_5, Held::Number, 1, kPage},
    {"skill_power", &G::skill_power, Held::Number, 0, kSkill},
    {"skill_speed", &G::skill_speed, Held::Number, 0, kSkill},
    {"skill_time", &G::skill_time, Held::Number, 0, kSkill},
    {"skill_spent", &G::skill_spent, Held::Number, 0, kAny},
    {"skill_bombs", &G::skill_bombs, Held::Number, 1, kCount},
    {"skill_totemtime", &G::skill_totemtime, Held::Number, 0, kCount},
    {"reserved_25", &G::reserved_25, Held::Number, 1, kAny},
    {"reserved_26", &G::reserved_26, Held::Number, 0, kAny},
    {"reserved_27", &G::reserved_27, Held::Number, 0, kAny},
    {"reserved_28", &G::reserved_28, Held::Number, 0, kAny},
    {"soundVol", &G::soundVol, Held::Number, 1, kVolume},
    {"ihaveRated", &G::ihaveRated, Held::Number, 0, kSwitch},
    {"useGameNetwork", &G::useGameNetwork, Held::Number, 0, kSwitch},
    {"buildVer", &G::buildVer, Held::Text, 0, kLanguage},
}};

// EP and levelNum place the record; their fresh values come from its place.
constexpr std::array<SaveFieldSpec<L>, L::kFieldCount> kLevelFields{{
    {"EP", &L::EP, Held::Text, 1, kEpisode},
    {"levelNum", &L::levelNum, Held::Number, 1, kLevel},
    {"MaxScoretotal", &L::MaxScoretotal, Held::Number, 0, kAny},
    {"MaxStars", &L::MaxStars, Held::Number, 0, kStars},
    {"timesPlayed", &L::timesPlayed, Held::Number, 0, kCount},
    {"timesQuit", &L::timesQuit, Held::Number, 0, kAny},
    {"timesFailed", &L::timesFailed, Held::Number, 0, kCount},
    {"timesRePlayed", &L::timesRePlayed, Held::Number, 0, kAny},
    {"timesWown1star", &L::timesWown1star, Held::Number, 0, kAny},
    {"timesWown2star", &L::timesWown2star, Held::Number, 0, kAny},
    {"timesWown3star", &L::timesWown3star, Held::Number, 0, kAny},
    {"spiritsMissed", &L::spiritsMissed, Held::Number, 0, kAny},
    {"spiritsHit", &L::spiritsHit, Held::Number, 0, kAny},
    {"friendlysHit", &L::friendlysHit, Held::Number, 0, kAny},
    {"bestHighScore", &L::bestHighScore, Held::Number, 0, kCount},
    {"total_points", &L::total_points, Held::Number, 0, kAny},
    {"total_stars", &L::total_stars, Held::Number, 0, kAny},
    {"timesWon", &L::timesWon, Held::Number, 0, kCount},
    {"skillpoints", &L::skillpoints, Held::Number, 0, kAny},
    {"ep_current_slider", &L::ep_current_slider, Held::Number, 0, kAny},
    {"Achievements_7", &L::Achievements_7, Held::Number, 0, kSwitch},
    {"Achievements_8", &L::Achievements_8, Held::Number, 0, kSwitch},
    {"Achievements_9", &L::Achievements_9, Held::Number, 0, kSwitch},
    {"Achievements_10", &L::Achievements_10, Held::Number, 0, kSwitch},
    {"Achievements_11", &L::Achievements_11, Held::Number, 0, kSwitch},
    {"Achievements_12", &L::Achievements_12, Held::Number, 0, kSwitch},
    {"Achievements_13", &L::Achievements_13, Held::Number, 0, kAny},
    {"Achievements_14", &L::Achievements_14, Held::Number, 0, kAny},
    {"Achievements_15", &L::Achievements_15, Held::Number, 0, kCount},
    {"Achievements_16", &L::Achievements_16, Held::Number, 0, kCount},
    {"Achievements_17", &L::Achievements_17, Held::Number, 0, kSwitch},
    {"Achievements_18", &L::Achievements_18, Held::Number, 0, kSwitch},
    {"Achievements_19", &L::Achievements_19, Held::Number, 0, kCount},
    {"Achievements_20", &L::Achievements_20, Held::Number, 0, kSwitch},
    {"Achievements_21", &L::Achievements_21, Held::Number, 0, kSwitch},
    {"Achievements_22", &L::Achievements_22, Held::Number, 0, kSwitch},
    {"Achievements_23", &L::Achievements_23, Held::Number, 0, kAny},
    {"Achievements_24", &L::Achievements_24, Held::Number, 0, kAny},
    {"Achievements_25", &L::Achievements_25, Held::Number, 0, kAny},
}};

// A fresh save holds its first field as text and every other as a number.
template <class Record>
Record freshRecord(std::span<const SaveFieldSpec<Record>> fields) {
    // Every field starts without a value; the loop fills those the table names, so a member left
    // out of the table would stay empty.
    Record r;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        // The form follows the position, not the row's held. In the global table last_ep becomes
        // the text "1", while buildVer, also Held::Text, becomes the number 0.
        r.*f.member = i == 0 ? SaveField(engine::numToText(f.fresh)) : SaveField(f.fresh);
    }
    return r;
}

// isspace is undefined for negative values other than EOF, and a plain char above 127 may be
// negative, hence the cast.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

// Trimming only narrows the view, so the caller's text is neither copied nor changed: " 12 "
// reaches the conversion as "12". Spaces inside the text are left for toNumber to judge.
std::optional<double> parseSaveNumber(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return engine::text::toNumber(text);
}

// A text is parsed again on each call and stays a text, so asking for the number never changes
// what text() later returns. A field without a value gives nullopt here, which num() turns into 0.
std::optional<double> SaveField::asNumber() const {
    if (const double* n = std::get_if<double>(&value_)) return *n;
    if (const std::string* t = std::get_if<std::string>(&value_)) return parseSaveNumber(*t);
    return std::nullopt;
}

std::string SaveField::text() const {
    if (const double* n = std::get_if<double>(&value_)) return engine::numToText(*n);
    if (const std::string* t = std::get_if<std::string>(&value_)) return *t;
    // Reached only by a field without a value, which therefore reads the same as one holding an
    // empty text.
    return {};
}

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const SaveFieldSpec<G>> GlobalSaveRecord::fields() { return kGlobalFields; }

GlobalSaveRecord GlobalSaveRecord::fresh() { return freshRecord<G>(kGlobalFields); }

std::span<const SaveFieldSpec<L>> LevelSaveRecord::fields() { return kLevelFields; }

// Neither argument is checked against its range; the caller must pass a valid place. For fresh(2,
// 17) the table first gives EP "1" and levelNum 1, then these become the text "2" and the number
// 17.
LevelSaveRecord LevelSaveRecord::fresh(int episode, int level) {
    LevelSaveRecord r = freshRecord<L>(kLevelFields);
    // EP must stay a text: a field holding the number 2 does not compare equal to one holding "2".
    r.EP = engine::numToText(episode);
    r.levelNum = level;
    return r;
}

// lists_[i] belongs to kKeys[i], so the two must keep the same order. The match is exact: "4"
// finds its list, "01" or "6" gives null.
SaveList<LevelSaveRecord>* EpisodeSaves::find(std::string_view key) {
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == key) return &lists_[i];
    return nullptr;
}

const SaveList<LevelSaveRecord>* EpisodeSaves::find(std::string_view key) const {
    // Shares the search above, which changes nothing; the returned pointer is const again.
    return const_cast<EpisodeSaves*>(this)->find(key);
}

// Unlike a map's operator[], an unknown key throws and adds no list.
SaveList<LevelSaveRecord>& EpisodeSaves::operator[](std::string_view key) {
    if (auto* list = find(key)) return *list;
    throw std::out_of_range("not an episode key");
}

const SaveList<LevelSaveRecord>& EpisodeSaves::operator[](std::string_view key) const {
    return const_cast<EpisodeSaves&>(*this)[key];
}

// The five lists themselves remain, so pointers from find() stay valid, but references to the
// records in them do not.
void EpisodeSaves::clear() {
    for (auto& list : lists_) list.clear();
}

} // namespace game
