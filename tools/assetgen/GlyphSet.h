#pragma once
// Which characters a glyph pack holds: its own list (data/glyphs/<pack>.txt)
// plus every character the string table needs in the languages it serves.
//
//   texture <width> <height>
//   space <width>                the space's cell width
//   languages <langID>...
//   chars <code point or range>...   decimal, "32-59" inclusive
//   text <characters>...         the characters themselves, UTF-8
//
// Blank lines and lines starting with '#' are skipped.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct GlyphSetSpec {
    int textureW = 0, textureH = 0;
    int spaceWidth = 0;
    std::vector<int> languages;
    std::set<char32_t> chars;
};

std::optional<GlyphSetSpec> parseGlyphSet(std::string_view text, std::string* error);

// Texts drawn with the system font (two or more characters, the first or the
// last from U+0458 to U+0E4C) need no glyphs.
bool takesSystemFont(const std::vector<char32_t>& text);
bool inSystemFontRange(char32_t c);

// Every character the table's texts in these languages draw from a pack. Each
// line's cell langID + 1 counts (the first cell is the line's label); a text
// is split at '=' where a screen shows it as two.
std::set<char32_t> tableCharacters(std::string_view table, const std::vector<int>& languages);

} // namespace assetgen
