// Feeds the glyph-pack reader any bytes. A pack it accepts is valid (the
// space first, code points strictly ascending and never surrogates,
// rectangles inside the texture and apart) and reads back to itself from
// what the writer makes of it.
#include "FuzzCheck.h"
#include "assets/GlyphFormat.h"

using fuzzcheck::require;

namespace {

bool same(const assets::GlyphRow& a, const assets::GlyphRow& b) {
    return a.codepoint == b.codepoint && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.xOffset == b.xOffset && a.yOffset == b.yOffset && a.padding == b.padding;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pack = assets::parseGlyphs(fuzzcheck::text(data, size), &error);
    if (!pack) {
        require(!error.empty());
        return 0;
    }
    require(assets::validateGlyphs(*pack).empty());
    require(!pack->glyphs.empty() && pack->glyphs.front().codepoint == U' ');
    for (std::size_t i = 1; i < pack->glyphs.size(); ++i) {
        const char32_t cp = pack->glyphs[i].codepoint;
        require(cp > pack->glyphs[i - 1].codepoint && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF));
    }
    const auto again = assets::parseGlyphs(assets::formatGlyphs(*pack));
    require(again && again->width == pack->width && again->height == pack->height);
    require(again->glyphs.size() == pack->glyphs.size());
    for (std::size_t i = 0; i < pack->glyphs.size(); ++i) require(same(pack->glyphs[i], again->glyphs[i]));
    return 0;
}
