#include "assets/GlyphFormat.h"

#include <algorithm>

#include "assets/RectChecks.h"
#include "assets/SheetFormat.h"
#include "engine/core/TextLines.h"

namespace assets {
namespace {

using engine::text::lineError;
using engine::text::toInt;
using engine::text::toInteger;
using engine::text::words;

std::string glyphName(const GlyphRow& g) { return "U+" + std::to_string(static_cast<unsigned long>(g.codepoint)); }

bool validCodepoint(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool parseGlyph(std::string_view line, int lineNo, GlyphData& pack, std::string* error) {
    const auto w = words(line);
    if (w.size() != 9)
        return fail(error, lineError(lineNo, "expected \"<number> <codepoint> <x> <y> <width> <height> <xOffset> "
                                             "<yOffset> <padding>\""));
    const auto number = toInt(w[0]);
    if (!number || *number != static_cast<int>(pack.glyphs.size()) + 1)
        return fail(error, lineError(lineNo, "glyph number out of sequence"));
    const auto cp = toInteger<unsigned long>(w[1]);
    if (!cp || *cp > 0x10FFFF) return fail(error, lineError(lineNo, "the code point is not a number up to 1114111"));
    int v[7];
    for (int i = 0; i < 7; ++i) {
        const auto n = toInt(w[static_cast<std::size_t>(i) + 2]);
        if (!n) return fail(error, lineError(lineNo, "the metrics are not seven whole numbers"));
        v[i] = *n;
    }
    pack.glyphs.push_back({static_cast<char32_t>(*cp), v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    return true;
}

} // namespace

std::string validateGlyphs(const GlyphData& pack) {
    if (pack.width <= 0 || pack.height <= 0 || pack.width > kMaxTextureSide || pack.height > kMaxTextureSide)
        return "texture size " + std::to_string(pack.width) + "x" + std::to_string(pack.height) + " out of range";
    if (pack.glyphs.empty() || pack.glyphs.front().codepoint != U' ') return "the first glyph is not the space";
    for (std::size_t i = 0; i < pack.glyphs.size(); ++i) {
        const GlyphRow& g = pack.glyphs[i];
        if (!validCodepoint(g.codepoint)) return "glyph " + glyphName(g) + " is no character";
        if (i > 0 && pack.glyphs[i - 1].codepoint >= g.codepoint)
            return "glyph " + glyphName(g) + " is out of order after " + glyphName(pack.glyphs[i - 1]);
        if (std::string why = rectProblem(g, pack.width, pack.height, "glyph", glyphName); !why.empty()) return why;
    }
    return overlapProblem(pack.glyphs, "glyph", glyphName);
}

std::optional<GlyphData> parseGlyphs(std::string_view text, std::string* error) {
    GlyphData pack;
    engine::text::LineReader lines(text);
    while (const auto line = lines.next()) {
        if (line->number == 1) {
            const auto w = words(line->text);
            const auto width = w.size() == 3 && w[0] == "size" ? toInt(w[1]) : std::nullopt;
            const auto height = w.size() == 3 ? toInt(w[2]) : std::nullopt;
            if (!width || !height) {
                fail(error, lineError(1, "expected \"size <width> <height>\""));
                return std::nullopt;
            }
            pack.width = *width;
            pack.height = *height;
        } else if (!parseGlyph(line->text, line->number, pack, error)) {
            return std::nullopt;
        }
    }
    if (lines.number() == 0) {
        fail(error, "empty glyph pack");
        return std::nullopt;
    }
    if (std::string why = validateGlyphs(pack); !why.empty()) {
        fail(error, why);
        return std::nullopt;
    }
    return pack;
}

std::string formatGlyphs(const GlyphData& pack) {
    std::string out = "size " + std::to_string(pack.width) + " " + std::to_string(pack.height) + "\n";
    for (std::size_t i = 0; i < pack.glyphs.size(); ++i) {
        const GlyphRow& g = pack.glyphs[i];
        out += std::to_string(i + 1) + " " + std::to_string(static_cast<unsigned long>(g.codepoint));
        for (int v : {g.x, g.y, g.width, g.height, g.xOffset, g.yOffset, g.padding}) out += " " + std::to_string(v);
        out += "\n";
    }
    return out;
}

} // namespace assets
