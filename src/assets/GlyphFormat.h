#pragma once
// The text form of a glyph pack, shared by the asset generator (which writes
// it) and the game (which reads it). Depends on nothing but the standard
// library so the generator can compile it on its own.
//
//   size <width> <height>
//   <number> <codepoint> <x> <y> <width> <height> <xOffset> <yOffset> <padding>
//   ...
//
// Glyphs are numbered from 1 in line order; code points are decimal and
// strictly ascending, the first is the space (32). A glyph's image is centred at
// (pen + xOffset, yOffset); it advances the pen by width (+ padding).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

struct GlyphRow {
    char32_t codepoint = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, padding = 0;
};

struct GlyphData {
    int width = 0, height = 0;  // the texture's size in pixels
    std::vector<GlyphRow> glyphs;
};

// Why a pack is unusable: empty when it is sound. Checks the texture size,
// that the first glyph is the space, the strict order of code points (none a
// surrogate or beyond U+10FFFF), and that every rectangle is non-empty,
// inside the texture and overlaps no other.
std::string validateGlyphs(const GlyphData& pack);

// Parses and validates pack text; on failure the reason goes to *error (with
// the line number where there is one).
std::optional<GlyphData> parseGlyphs(std::string_view text, std::string* error = nullptr);

std::string formatGlyphs(const GlyphData& pack);

} // namespace assets
