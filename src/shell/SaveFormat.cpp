/*
 * Converts between save records and text, one base64 line per record with its fields joined by
 * bars. Reading is forgiving at each level: a bad field becomes its fresh value, a bad line is
 * skipped, and a missing record can come from the other file or be made fresh. chooseSave ties
 * this together by parsing the main text, consulting the backup when needed and filling the gaps.
 */
#include "shell/SaveFormat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NumText.h"
#include "engine/core/TextLines.h"
#include "shell/base64.h"

namespace game {
namespace {

using G = GlobalSaveRecord;
using L = LevelSaveRecord;

// Gives the default in the form the field is held in, text or number, so that a replaced field has
// the same type as a loaded one.
template <class R>
SaveField loadedFresh(const SaveFieldSpec<R>& f) {
    return f.held == Held::Text ? SaveField(engine::numToText(f.fresh)) : SaveField(f.fresh);
}

// Rounding down comes before the range test: for a whole field from 0 to 3, 3.7 becomes 3 and
// passes. A 5 becomes 3 if the range clamps and is refused if not.
std::optional<double> accepted(double v, const FieldRange& range) {
    if (range.whole) v = std::floor(v) + 0.0;  // + 0.0 turns -0 into 0
    if (v >= range.lo && v <= range.hi) return v;
    if (range.clamp) return std::clamp(v, range.lo, range.hi);
    return std::nullopt;
}

template <class R>
SaveField loadField(const SaveFieldSpec<R>& f, std::string_view piece) {
    std::optional<double> v = parseSaveNumber(piece);
    if (v) v = accepted(*v, f.range);
    // Unreadable and refused numbers end alike, costing only this field and not the record.
    if (!v) return loadedFresh(f);
    return f.held == Held::Text ? SaveField(engine::numToText(*v)) : SaveField(*v);
}

// Pieces are matched to fields by position and read without a bounds check; parseSaveFile compares
// the count before calling.
template <class R>
R loadRecord(const std::vector<std::string_view>& pieces) {
    R r;
    const auto fields = R::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) r.*fields[i].member = loadField(fields[i], pieces[i]);
    return r;
}

// The episode of a level record's key; keys "4" and "5" have no records.
std::optional<int> episodeOfKey(std::string_view key) {
    for (int e = 1; e <= kSavedEpisodes; ++e)
        if (EpisodeSaves::kKeys[e - 1] == key) return e;
    return std::nullopt;
}

// A fraction is refused here, not rounded, because the number picks the slot: 2.5 must not land on
// level 2. The range test also comes before the cast to int.
std::optional<int> levelOf(std::string_view piece) {
    const std::optional<double> v = parseSaveNumber(piece);
    if (!v || *v != std::floor(*v) || *v < 1 || *v > kSavedLevels) return std::nullopt;
    return static_cast<int>(*v);
}

void placeLevel(SaveFileContents& c, const std::vector<std::string_view>& pieces) {
    const std::optional<int> episode = episodeOfKey(pieces[0]);
    const std::optional<int> level = levelOf(pieces[1]);
    if (!episode || !level) return;
    auto& slot = c.levels[*episode - 1][*level - 1];
    // The first record for a level wins; later duplicates are dropped.
    if (slot) return;
    slot = loadRecord<L>(pieces);
    // The generic loader may have altered these two fields, so they are set again from the values
    // that chose the slot.
    slot->EP = std::string(pieces[0]);
    slot->levelNum = *level;
}

// A field the reader could not take back (no value, a number it refuses, a
// text that is empty or would split the line) is written as its fresh value.
template <class R>
std::string fieldText(const SaveFieldSpec<R>& f, const SaveField& v) {
    if (v.isNumber() && std::isfinite(v.num())) return v.text();
    if (v.isText() && !v.text().empty() && v.text().find('|') == std::string::npos) return v.text();
    return engine::numToText(f.fresh);
}

template <class R>
std::string recordLine(const R& r) {
    std::string joined;
    const auto fields = R::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Bars go only between fields, so splitting the line gives back exactly one piece per
        // field; a trailing bar would add one and the reader would skip the record.
        if (i) joined += '|';
        joined += fieldText(fields[i], r.*fields[i].member);
    }
    return base64::enc(joined) + '\n';
}

} // namespace

// The pieces are views into text, which must outlive them.
std::vector<std::string_view> splitSaveText(std::string_view text, char sep) {
    return engine::text::split(text, std::string_view(&sep, 1));
}

std::string formatSaveFile(const SaveList<GlobalSaveRecord>& global, const EpisodeSaves& episodes) {
    std::string out;
    if (!global.empty()) out += recordLine(global[1]);
    for (std::string_view key : EpisodeSaves::kKeys)
        for (const LevelSaveRecord& r : episodes[key]) out += recordLine(r);
    return out;
}

std::size_t SaveFileContents::recordCount() const {
    std::size_t n = global ? 1 : 0;
    for (const auto& episode : levels) n += std::count_if(episode.begin(), episode.end(), [](const auto& r) { return r.has_value(); });
    return n;
}

// Only empty slots are filled, so records already here take precedence. The result counts the
// records taken over.
std::size_t SaveFileContents::fillFrom(const SaveFileContents& other) {
    std::size_t taken = 0;
    if (!global && other.global) {
        global = other.global;
        ++taken;
    }
    for (std::size_t e = 0; e < levels.size(); ++e)
        for (std::size_t l = 0; l < levels[e].size(); ++l)
            if (!levels[e][l] && other.levels[e][l]) {
                levels[e][l] = other.levels[e][l];
                ++taken;
            }
    return taken;
}

std::size_t SaveFileContents::fillFresh() {
    std::size_t made = 0;
    if (!global) {
        global = GlobalSaveRecord::fresh();
        ++made;
    }
    for (std::size_t e = 0; e < levels.size(); ++e)
        for (std::size_t l = 0; l < levels[e].size(); ++l)
            if (!levels[e][l]) {
                // Slots count from 0, episodes and levels from 1.
                levels[e][l] = LevelSaveRecord::fresh(static_cast<int>(e) + 1, static_cast<int>(l) + 1);
                ++made;
            }
    return made;
}

SaveFileContents parseSaveFile(std::string_view text) {
    SaveFileContents c;
    engine::text::LineReader reader(text);
    while (const std::optional<engine::text::Line> line = reader.next()) {
        // As the game has always counted lines, an empty first one is none.
        if (line->number == 1 && line->text.empty()) continue;
        // Counted before decoding, so damaged lines count too; chooseSave judges by this number
        // whether the file has its full length.
        ++c.lines;
        const std::optional<std::string> decoded = base64::dec(line->text);
        if (!decoded) continue;
        const std::vector<std::string_view> pieces = splitSaveText(*decoded, '|');
        // The number of fields alone tells the two kinds of record apart, so their order in the
        // file does not matter. Any other count is ignored.
        if (pieces.size() == L::kFieldCount) placeLevel(c, pieces);
        else if (pieces.size() == G::kFieldCount && !c.global) c.global = loadRecord<G>(pieces);
    }
    return c;
}

// The backup is read only when the main text has the wrong line count or lacks a record.
std::optional<LoadedSave> chooseSave(const std::optional<std::string>& mainText,
                                     const std::function<std::optional<std::string>()>& readBackup) {
    SaveFileContents main = parseSaveFile(mainText.value_or(""));
    const bool mainWhole = main.lines == kSaveFileLines;
    if (mainWhole && main.complete()) {
        LoadedSave whole;
        whole.records = std::move(main);
        return whole;
    }

    const std::optional<std::string> backupText = readBackup();
    SaveFileContents backup = parseSaveFile(backupText.value_or(""));
    LoadedSave out;
    // A main file of the wrong length gives way to the backup, if there is one, and then only
    // fills its gaps. With the right length and one damaged line, main stays the base, and at most
    // that one record comes from the backup.
    out.fromBackup = !mainWhole && backupText.has_value();
    SaveFileContents& chosen = out.fromBackup ? backup : main;
    const SaveFileContents& other = out.fromBackup ? main : backup;
    // Tested before anything is made fresh; afterwards the records would be full and the caller
    // could not learn that nothing was loaded.
    if (chosen.recordCount() == 0 && other.recordCount() == 0) return std::nullopt;
    // Must come before fillFresh, which leaves no empty slot for the other file's records.
    out.fromOther = chosen.fillFrom(other);
    out.fresh = chosen.fillFresh();
    out.records = std::move(chosen);
    return out;
}

} // namespace game
