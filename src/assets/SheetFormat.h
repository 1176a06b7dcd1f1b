#pragma once
// The text form of an image-sheet descriptor, shared by the asset generator
// (which writes it) and the game (which reads it). Depends on nothing but the
// standard library so the generator can compile it on its own.
//
//   size <width> <height>
//   <number> <name> <x> <y> <width> <height>
//   ...
//
// Frames are numbered from 1 in ascending name order after folding letters to
// lower case, one frame per line, so the line order is the numbering.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// No texture is larger than this in either direction.
inline constexpr int kMaxTextureSide = 1024;

struct NamedRect {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct SheetData {
    int width = 0, height = 0;
    std::vector<NamedRect> frames;  // frame n is frames[n - 1]
};

// Frame names: letters of both cases, digits, "_" and "-".
bool isFrameName(std::string_view name);

// The numbering order: character codes after folding A-Z to a-z, a name
// before every longer name that begins with it. So "-" < digits < "_" < letters.
bool frameNameLess(std::string_view a, std::string_view b);

// Sorts frames into numbering order.
void sortFrames(std::vector<NamedRect>& frames);

// Why a sheet is unusable: empty when it is sound. Checks the texture size,
// the names (valid, strictly ascending, so no two fold alike), and that every
// rectangle is non-empty, inside the texture and overlaps no other.
std::string validateSheet(const SheetData& sheet);

// Parses and validates descriptor text; on failure the reason goes to *error
// (with the line number where there is one).
std::optional<SheetData> parseSheet(std::string_view text, std::string* error = nullptr);

// The descriptor text of a sheet whose frames are already in numbering order.
std::string formatSheet(const SheetData& sheet);

} // namespace assets
