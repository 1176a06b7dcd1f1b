#pragma once
// Glyph images through FreeType: one face for Latin, Greek and Cyrillic, one
// for Chinese, Japanese and Korean, each set at its own pixel size.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// One glyph's ink, trimmed to its non-transparent pixels.
struct GlyphInk {
    int w = 0, h = 0;
    int left = 0, top = 0;  // the ink's top-left from the pen on the baseline (y up)
    int advance = 0;        // pixels
    std::vector<unsigned char> alpha;  // w * h coverage, row by row
};

class GlyphFaces {
public:
    GlyphFaces(const std::string& latinFont, const std::string& cjkFont);
    ~GlyphFaces();
    GlyphFaces(const GlyphFaces&) = delete;
    GlyphFaces& operator=(const GlyphFaces&) = delete;

    // Empty when a font could not be opened.
    const std::string& error() const { return error_; }

    // Which face draws a character: the CJK face from U+3000 up, the Latin
    // face below; the other face only where the first has no glyph.
    static bool isCjk(char32_t c) { return c >= 0x3000; }

    // The ink of c at the pixel size of its face, absent when neither face has it.
    std::optional<GlyphInk> render(char32_t c, int latinPx, int cjkPx);

private:
    std::optional<GlyphInk> renderWith(FT_Face face, char32_t c, int px);

    FT_Library lib_ = nullptr;
    FT_Face latin_ = nullptr, cjk_ = nullptr;
    std::string error_;
};

} // namespace assetgen
