#pragma once
// The save file's text: one line per record, its fields joined by "|" and
// encoded with base64, each line ended by a line feed; the global record
// first, then the level records of episodes "1" to "5" in level order. No
// file access here, so the reader's rules can be tested and fuzzed alone.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/SaveRecords.h"

namespace game {

// Cuts text at sep: the pieces between separators, empty ones included, but
// an empty first piece is dropped and the last piece is taken only when it is
// not empty. So "|a||b|" gives "a", "", "b", and "" gives nothing.
std::vector<std::string_view> splitSaveText(std::string_view text, char sep);

// The whole file for these records, in the writer's order.
std::string formatSaveFile(const SaveList<GlobalSaveRecord>& global, const EpisodeSaves& episodes);

// The records one file holds, by place.
struct SaveFileContents {
    std::size_t lines = 0;
    std::optional<GlobalSaveRecord> global;
    std::array<std::array<std::optional<LevelSaveRecord>, kSavedLevels>, kSavedEpisodes> levels;

    std::size_t recordCount() const;
    bool complete() const { return recordCount() == kSaveFileLines; }
    // Takes every record this one lacks from other; returns how many it took.
    std::size_t fillFrom(const SaveFileContents& other);
    // Gives every record still missing its fresh values; returns how many.
    std::size_t fillFresh();
};

// Reads a file's text. A line may end in CR LF as well as LF (a text editor
// elsewhere may have saved the file so). A line that does not decode, or decodes to neither 32
// nor 39 fields, is skipped, and so is a level record whose key is not "1" to
// "3", whose level is not a whole number from 1 to 30, or whose place is
// taken already. In a record that is read, a field that holds no acceptable
// value takes its fresh value and an index is pulled into its range.
SaveFileContents parseSaveFile(std::string_view text);

// What the reader made of the two files.
struct LoadedSave {
    SaveFileContents records;  // complete
    bool fromBackup = false;   // the backup was the file chosen
    std::size_t fromOther = 0; // records taken from the file not chosen
    std::size_t fresh = 0;     // records that took fresh values
};

// Chooses the file to read and completes its records. The main file is chosen
// when it holds exactly 91 lines, else the backup when it can be read, else
// the main file again. A record the chosen file lacks is taken from the other
// file, so a damaged main file never costs what the backup still holds, and
// then from fresh values. The backup is read only when the main file is not
// chosen or lacks a record. Empty when neither file holds any record: then a
// fresh save is due.
std::optional<LoadedSave> chooseSave(const std::optional<std::string>& mainText,
                                     const std::function<std::optional<std::string>()>& readBackup);

} // namespace game
