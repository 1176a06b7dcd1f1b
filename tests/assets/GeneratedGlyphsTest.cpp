/*
 * Compares generated font packs, each a .glyphs table plus a PNG texture, with the characters they
 * should hold and the sizes their glyphs should have. generated() loads a pack into one value that
 * owns the converted texture, and tableNeeds() works out from the string table and the credits
 * which characters a pack may hold beyond its own list. The first test compares these sets, and
 * the second reads alpha values through inkTouches() to see where each glyph's ink lies. Both run
 * over kPacks and skip when a pack can't be loaded.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "GlyphSetData.h"
#include "assets/GlyphFormat.h"
#include "engine/core/Utf8.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_localization.h"
#include "shell/util.h"

// The packs the build generated into the resource directory.
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Generated {
    assets::GlyphData data;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> texture{nullptr, SDL_FreeSurface};
    // Valid only for the ARGB8888 surface that generated() makes, where alpha is the top 8 bits of
    // each 32-bit pixel. The row is found through pitch, in bytes, because SDL may pad rows beyond
    // width * 4.
    int alpha(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(texture->pixels) + y * texture->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] >> 24;
    }
};

// Absent (the test skips) until the build has made the pack.
std::optional<Generated> generated(const std::string& pack) {
    const std::string base = std::string(SP_DEFAULT_RES_DIR) + "/" + pack;
    const auto data = assets::parseGlyphs(readFile(base + ".glyphs"));
    SDL_Surface* png = IMG_Load((base + ".png").c_str());
    // Either half missing counts as no pack. The PNG may have loaded when the table did not, so it
    // is freed here; SDL_FreeSurface ignores null.
    if (!data || !png) {
        SDL_FreeSurface(png);
        return std::nullopt;
    }
    // The conversion makes a new surface, which the unique_ptr owns, so the loaded one is freed
    // separately below.
    Generated g{*data, {SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface}};
    SDL_FreeSurface(png);
    return g;
}

// What the string table draws from a pack in its languages.
std::set<char32_t> tableNeeds(const std::string& pack) {
    const std::string table = readFile(std::string(SP_TEST_SOURCE_DIR) + "/data/" + game::l_localization::kFileName);
    std::set<char32_t> out;
    for (int id = 1; id <= game::kLanguageCount; ++id) {
        if (assets::glyphPackFor(id) != pack) continue;
        // A cell without a value counts as empty text. Each piece of a cell cut at "=" is judged
        // on its own, so one piece can be left to the system font while another still adds its
        // characters.
        for (const auto& cell : game::stringTableColumn(table, id))
            for (const std::string& shown : game::util::split(cell.value_or(""), "="))
                if (!game::needsSystemFont(shown))
                    for (char32_t c : engine::utf8::decode(shown)) out.insert(c);
    }
    // The credits' name lines, which every pack draws.
    for (char32_t c : engine::utf8::decode(readFile(std::string(SP_TEST_SOURCE_DIR) + "/data/credits.txt")))
        if (c >= 32) out.insert(c);
    return out;
}

const assets::GlyphRow* row(const assets::GlyphData& d, char32_t c) {
    for (const auto& g : d.glyphs)
        if (g.codepoint == c) return &g;
    return nullptr;
}

// With horizontal set, `at` is a row inside the glyph and the scan runs across its width;
// otherwise `at` is a column and the scan runs down its height. Any alpha above 0 counts as ink,
// even a faint edge pixel.
bool inkTouches(const Generated& g, const assets::GlyphRow& r, bool horizontal, int at) {
    const int n = horizontal ? r.width : r.height;
    for (int i = 0; i < n; ++i)
        if (g.alpha(r.x + (horizontal ? i : at), r.y + (horizontal ? at : i)) > 0) return true;
    return false;
}

struct PackCase {
    std::string name;
    int width, height;
};
const PackCase kPacks[] = {{"fontPackA", 1024, 512}, {"fontPackB", 1024, 1024}, {"fontPackC", 1024, 1024}};

} // namespace

TEST(GeneratedGlyphs, PacksHoldTheirOwnCharactersAndOnlyWhatTheTableAdds) {
    for (const PackCase& p : kPacks) {
        const auto g = generated(p.name);
        // The skip leaves the whole test, so packs later in kPacks go unchecked too.
        if (!g) GTEST_SKIP() << p.name << " has not been generated";
        EXPECT_EQ(g->data.width, p.width);
        EXPECT_EQ(g->data.height, p.height);
        EXPECT_EQ(g->texture->w, p.width);
        EXPECT_EQ(g->texture->h, p.height);
        std::set<char32_t> held;
        for (const auto& r : g->data.glyphs) held.insert(r.codepoint);
        const auto own = glyphsets::listedCharacters(p.name), needed = tableNeeds(p.name);
        for (char32_t c : own) EXPECT_TRUE(held.count(c)) << p.name << " lacks U+" << std::hex << static_cast<unsigned long>(c);
        for (char32_t c : held) {
            EXPECT_TRUE(own.count(c) || needed.count(c)) << p.name << " holds U+" << std::hex << static_cast<unsigned long>(c) << " unasked";
            // This range is barred even for a character that the string table or the credits ask
            // for.
            EXPECT_FALSE(c >= 0x458 && c <= 0xE4C) << p.name << " holds U+" << std::hex << static_cast<unsigned long>(c);
        }
    }
}

TEST(GeneratedGlyphs, GlyphsStandAtTheirSizesTrimmedToTheirInk) {
    for (const PackCase& p : kPacks) {
        const auto g = generated(p.name);
        if (!g) GTEST_SKIP() << p.name << " has not been generated";
        for (char32_t d = U'0'; d <= U'9'; ++d) {
            EXPECT_GE(row(g->data, d)->height, 41) << p.name;
            EXPECT_LE(row(g->data, d)->height, 42) << p.name;
        }
        EXPECT_EQ(row(g->data, U'0')->yOffset, 0) << p.name << ": the digits' middle is the row's";
        for (const auto& r : g->data.glyphs) {
            if (r.codepoint >= 0x3040) {
                EXPECT_LE(r.height, 52) << p.name << " U+" << std::hex << static_cast<unsigned long>(r.codepoint);
            }
            // The space and the no-break space have no ink to trim to, so they must instead be
            // clear on every row.
            const bool blank = r.codepoint == U' ' || r.codepoint == 0xA0;
            if (blank) {
                for (int y = 0; y < r.height; ++y) EXPECT_FALSE(inkTouches(*g, r, true, y)) << p.name << ": a space shows ink";
                continue;
            }
            // Ink on the first and last row and the first and last column means no empty margin on
            // any side.
            EXPECT_TRUE(inkTouches(*g, r, true, 0) && inkTouches(*g, r, true, r.height - 1) &&
                        inkTouches(*g, r, false, 0) && inkTouches(*g, r, false, r.width - 1))
                << p.name << " U+" << std::hex << static_cast<unsigned long>(r.codepoint) << " is not trimmed to its ink";
        }
    }
}
