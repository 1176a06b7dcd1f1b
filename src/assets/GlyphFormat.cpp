#include "assets/GlyphFormat.h"

#include <algorithm>
#include <charconv>

#include "assets/RectChecks.h"
#include "assets/SheetFormat.h"

namespace assets {
namespace {

std::string glyphName(const GlyphRow& g) { return "U+" + std::to_string(static_cast<unsigned long>(g.codepoint)); }

bool validCodepoint(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
std::optional<T> toNumber(std::string_view s) {
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool parseGlyph(std::string_view line, int lineNo, GlyphData& pack, std::string* error) {
    const std::string at = "line " + std::to_string(lineNo) + ": ";
    const auto w = words(line);
    if (w.size() != 9)
        return fail(error, at + "expected \"<number> <codepoint> <x> <y> <width> <height> <xOffset> <yOffset> <padding>\"");
    const auto number = toNumber<int>(w[0]);
    if (!number || *number != static_cast<int>(pack.glyphs.size()) + 1)
        return fail(error, at + "glyph number out of sequence");
    const auto cp = toNumber<unsigned long>(w[1]);
    if (!cp || *cp > 0x10FFFF) return fail(error, at + "the code point is not a number up to 1114111");
    int v[7];
    for (int i = 0; i < 7; ++i) {
        const auto n = toNumber<int>(w[static_cast<std::size_t>(i) + 2]);
        if (!n) return fail(error, at + "the metrics are not seven whole numbers");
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
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (++lineNo == 1) {
            const auto w = words(line);
            const auto width = w.size() == 3 && w[0] == "size" ? toNumber<int>(w[1]) : std::nullopt;
            const auto height = w.size() == 3 ? toNumber<int>(w[2]) : std::nullopt;
            if (!width || !height) {
                fail(error, "line 1: expected \"size <width> <height>\"");
                return std::nullopt;
            }
            pack.width = *width;
            pack.height = *height;
        } else if (!parseGlyph(line, lineNo, pack, error)) {
            return std::nullopt;
        }
    }
    if (lineNo == 0) {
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
