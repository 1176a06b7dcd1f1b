#pragma once
// The string table's reader: one language's column of localization_data.txt.
// Depends on nothing but the shared splitter, so it is checked on its own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Line n of the table (index n - 1) in one language: cell id + 1 of the line,
// absent where the line lacks that cell. Lines split at LF and cells at TAB by
// the game's split: no empty piece before a leading or after a trailing
// separator, so an empty line yields nothing and a CR stays in the last cell.
std::vector<std::optional<std::string>> stringTableColumn(std::string_view fileText, int id);

} // namespace game
