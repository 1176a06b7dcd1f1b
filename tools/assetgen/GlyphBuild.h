#pragma once
// Glyph packs: renders a pack's characters with FreeType, packs the trimmed
// glyphs into the pack's texture and writes "<pack>.png" (white on
// transparency) and "<pack>.glyphs" (src/assets/GlyphFormat.h).
//
//   assetgen glyphs <pack>... --glyph-sets DIR --table FILE --latin-font FILE
//                             --cjk-font FILE --resources DIR
//
// The pack's characters are those of DIR/<pack>.txt (GlyphSet.h) and every
// character the string table's texts in the pack's languages draw.
#include <string>
#include <vector>

#include "GlyphRender.h"
#include "GlyphSet.h"
#include "assets/GlyphFormat.h"

namespace assetgen {

// Latin, Greek and Cyrillic keep one size; the CJK glyphs start at the
// largest and step down, one pixel at a time, until the pack fits.
inline constexpr int kCjkLargestPx = 52, kCjkSmallestPx = 44;

struct GlyphPackBuild {
    assets::GlyphData data;
    std::vector<GlyphInk> inks;  // the image of each glyph, in glyph order
    int latinPx = 0, cjkPx = 0;
    std::vector<char32_t> fromTable;  // the characters the table added to the pack's own
};

// The pack laid out, or absent with the reason: a character no face draws or
// that no pack may hold, or glyphs that do not fit even at the smallest size.
std::optional<GlyphPackBuild> buildGlyphPack(const GlyphSetSpec& spec, std::string_view table, GlyphFaces& faces,
                                             std::string* error);

// The glyphs subcommand; argv holds what follows "glyphs".
int glyphsCommand(int argc, char** argv);

} // namespace assetgen
