#include "GlyphRender.h"

#include <algorithm>

#include FT_SYNTHESIS_H

namespace assetgen {
namespace {

// Rows and columns of the bitmap that hold ink: FreeType's box may carry empty edges.
bool inkBounds(const FT_Bitmap& bm, int& x0, int& y0, int& x1, int& y1) {
    x0 = static_cast<int>(bm.width);
    y0 = static_cast<int>(bm.rows);
    x1 = y1 = -1;
    for (int y = 0; y < static_cast<int>(bm.rows); ++y)
        for (int x = 0; x < static_cast<int>(bm.width); ++x) {
            if (bm.buffer[y * bm.pitch + x] == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    return x1 >= 0;
}

} // namespace

GlyphFaces::GlyphFaces(const std::string& latinFont, const std::string& cjkFont) {
    if (FT_Init_FreeType(&lib_) != 0) {
        error_ = "FreeType does not start";
        return;
    }
    if (FT_New_Face(lib_, latinFont.c_str(), 0, &latin_) != 0) error_ = "cannot open the font " + latinFont;
    else if (FT_New_Face(lib_, cjkFont.c_str(), 0, &cjk_) != 0) error_ = "cannot open the font " + cjkFont;
}

GlyphFaces::~GlyphFaces() {
    if (latin_) FT_Done_Face(latin_);
    if (cjk_) FT_Done_Face(cjk_);
    if (lib_) FT_Done_FreeType(lib_);
}

std::optional<GlyphInk> GlyphFaces::render(char32_t c, int latinPx, int cjkPx) {
    const bool cjk = isCjk(c);
    if (auto ink = renderWith(cjk ? cjk_ : latin_, c, cjk ? cjkPx : latinPx)) return ink;
    return renderWith(cjk ? latin_ : cjk_, c, cjk ? latinPx : cjkPx);
}

std::optional<GlyphInk> GlyphFaces::renderWith(FT_Face face, char32_t c, int px) {
    if (!face || FT_Get_Char_Index(face, c) == 0) return std::nullopt;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    // Unhinted: hinting snaps flat and round tops to different whole pixels,
    // which puts the round digits two pixels above the flat ones. The glyphs
    // are scaled on screen anyway, so the outline's own proportions win.
    if (FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    // The CJK face has no bold: thickened, its strokes match the bold Latin
    // face and stay legible when a fit shrinks the text.
    if (face == cjk_) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
    GlyphInk ink;
    ink.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!inkBounds(slot->bitmap, x0, y0, x1, y1)) return ink;  // a blank glyph: advance only
    ink.w = x1 - x0 + 1;
    ink.h = y1 - y0 + 1;
    ink.left = slot->bitmap_left + x0;
    ink.top = slot->bitmap_top - y0;
    ink.alpha.resize(static_cast<std::size_t>(ink.w * ink.h));
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x)
            ink.alpha[static_cast<std::size_t>(y * ink.w + x)] = slot->bitmap.buffer[(y0 + y) * slot->bitmap.pitch + x0 + x];
    return ink;
}

} // namespace assetgen
