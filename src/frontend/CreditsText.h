#pragma once
// The credits file's reader, apart from the screen so it is checked on its own.
//
//   # a comment
//   block
//   A name
//   Another name
//
// Each "block" line starts a block; the lines after it are its names.
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr const char* kCreditsFile = "credits.txt";

// The name lines of each block, from the credits file; empty when it is
// missing (the headings still show). A name before any block is logged and
// dropped.
std::vector<std::vector<std::string>> readCredits(std::string_view text);

} // namespace game
