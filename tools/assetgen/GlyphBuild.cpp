/*
 * Turns each named character set into a texture and a table of glyph rows. The command reads its
 * inputs, then for each pack merges in the string table's characters, fixes the Latin size by
 * digit height, and tries layouts with ever smaller CJK glyphs until one fits. The result is
 * validated before anything is written for that pack. Glyph rows and glyph images are parallel
 * lists in code point order, and both the layout and the drawing depend on equal indexes meaning
 * the same glyph.
 */
#include "GlyphBuild.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ImageIO.h"
#include "engine/core/Utf8.h"
#include "Pack.h"

namespace assetgen {
namespace {

// Digits stand 41 or 42 pixels high in every pack; the Latin size is the
// first at which they all do.
constexpr int kDigitMin = 41, kDigitMax = 42;
constexpr int kGutter = 1;

// Pads to at least four digits, so 'A' reads U+0041. The longest 32-bit value needs 11 bytes with
// its terminator, which fits the buffer.
std::string hex(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04lX", static_cast<unsigned long>(c));
    return name;
}

// Returns false so that a bool function can report and leave in one statement; error may be null.
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Tries sizes upwards and stops testing a size at its first unsuitable digit. The result is absent
// when no size from 30 to 80 suits all ten, or when a digit cannot be rendered.
std::optional<int> latinSize(GlyphFaces& faces) {
    for (int px = 30; px <= 80; ++px) {
        bool all = true;
        for (char32_t d = U'0'; d <= U'9' && all; ++d) {
            const auto ink = faces.render(d, px, kCjkLargestPx);
            all = ink && ink->h >= kDigitMin && ink->h <= kDigitMax;
        }
        if (all) return px;
    }
    return std::nullopt;
}

// The characters of the pack: its own and the table's, refusing any a pack may not hold.
bool packCharacters(const GlyphSetSpec& spec, std::string_view table, std::set<char32_t>& chars,
                    std::vector<char32_t>& added, std::string* error) {
    chars = spec.chars;
    for (char32_t c : tableCharacters(table, spec.languages)) {
        // Characters already present, including those added earlier in this loop, are skipped, so
        // added lists each new one once.
        if (chars.count(c)) continue;
        if (inSystemFontRange(c) || c < 32 || c == 0xFFFD)
            return fail(error, "the string table draws " + hex(c) + " from a glyph pack, which cannot hold it");
        chars.insert(c);
        added.push_back(c);
    }
    return true;
}

// A glyph's row: the image centred from the pen, the row's middle line at
// half the digits' height, and the pen moved on by the face's advance.
assets::GlyphRow rowFor(char32_t c, const GlyphInk& ink, double middle) {
    assets::GlyphRow row;
    row.codepoint = c;
    row.width = ink.w;
    row.height = ink.h;
    // Offsets point to the image's centre. For digits 41 high on the baseline, middle is 20.5; a
    // comma with top 5 and height 12 then gets 20.5 - 5 + 6 = 21.5, rounded to 22 below the middle
    // line.
    row.xOffset = static_cast<int>(std::lround(ink.left + ink.w / 2.0));
    row.yOffset = static_cast<int>(std::lround(middle - ink.top + ink.h / 2.0));
    // Width plus padding equals the advance, so padding is negative when the ink is wider than the
    // advance.
    row.padding = ink.advance - ink.w;
    return row;
}

// A blank cell for the spaces, as high as the digits and centred on the middle line.
GlyphInk blankInk(int width, int height, int advance) {
    GlyphInk ink;
    ink.w = width;
    ink.h = height;
    ink.advance = advance;
    ink.alpha.assign(static_cast<std::size_t>(width * height), 0);
    return ink;
}

// An absent result has two meanings: with error set, a character cannot be drawn and no other size
// is worth trying; with error untouched, the glyphs did not fit and the caller may try a smaller
// CJK size.
std::optional<GlyphPackBuild> layOut(const GlyphSetSpec& spec, const std::set<char32_t>& chars, GlyphFaces& faces,
                                     int latinPx, int cjkPx, std::string* error) {
    // The digit is used without a check because buildGlyphPack calls this only after latinSize has
    // rendered all ten digits at latinPx.
    const auto zero = faces.render(U'0', latinPx, cjkPx);
    const double middle = zero->top - zero->h / 2.0;
    GlyphPackBuild out;
    out.latinPx = latinPx;
    out.cjkPx = cjkPx;
    out.data.width = spec.textureW;
    out.data.height = spec.textureH;
    for (char32_t c : chars) {
        auto ink = faces.render(c, latinPx, cjkPx);
        if (!ink) {
            fail(error, "neither font draws " + hex(c));
            return std::nullopt;
        }
        if (ink->w == 0) {
            // The space keeps its cell width (the font loader sets its advance);
            // other blanks, the no-break space, advance by their own.
            const int w = c == U' ' ? spec.spaceWidth : ink->advance;
            ink = blankInk(w, zero->h, w);
            // The cell is its own advance, so padding is 0, and its centre lies w / 2 from the pen
            // on the middle line. The position stays 0, 0 until packing.
            out.data.glyphs.push_back({c, 0, 0, w, zero->h, w / 2, 0, 0});
        } else {
            out.data.glyphs.push_back(rowFor(c, *ink, middle));
        }
        // Moved only after the row has been made from it; one row and one image are added per
        // character.
        out.inks.push_back(std::move(*ink));
    }
    std::vector<PackItem> items;
    for (const GlyphInk& ink : out.inks) items.push_back({ink.w, ink.h, std::nullopt});
    const auto boxes = packAll(spec.textureW, spec.textureH, items, kGutter);
    if (!boxes) return std::nullopt;
    for (std::size_t i = 0; i < boxes->size(); ++i) {
        // Box i must belong to item i, which was added in glyph order.
        out.data.glyphs[i].x = (*boxes)[i].x;
        out.data.glyphs[i].y = (*boxes)[i].y;
    }
    return out;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* drawTexture(const GlyphPackBuild& pack) {
    cairo_surface_t* surface = newSurface(pack.data.width, pack.data.height);
    // Cairo requires a flush before its pixels are touched directly, and the mark_dirty below
    // before it uses them again.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::size_t i = 0; i < pack.inks.size(); ++i) {
        const GlyphInk& ink = pack.inks[i];
        const assets::GlyphRow& row = pack.data.glyphs[i];
        for (int y = 0; y < ink.h; ++y) {
            // The stride is in bytes and may exceed the row's pixels, so it is applied before the
            // cast; row.x counts whole pixels and is added after.
            auto* line = reinterpret_cast<std::uint32_t*>(pixels + (row.y + y) * stride) + row.x;
            for (int x = 0; x < ink.w; ++x) {
                const std::uint32_t a = ink.alpha[static_cast<std::size_t>(y * ink.w + x)];
                // White times coverage puts the same value in all four channels: coverage 128
                // gives 0x80808080.
                line[x] = a << 24 | a << 16 | a << 8 | a;  // white, premultiplied
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::optional<std::string> readFile(const std::string& path) {
    // Binary mode keeps the bytes unchanged on every platform. An empty file gives an empty
    // string, while one that cannot be opened gives no value.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct GlyphOptions {
    std::vector<std::string> packs;
    std::string sets, table, latinFont, cjkFont, resources;
    std::vector<std::string> everyPack;  // texts every pack draws whole, whatever its languages
};

// An option that comes last without its value falls through to the "--" test and is refused, as
// unknown options are. Repeating --every-pack adds files; repeating another option replaces its
// value.
bool parseGlyphArgs(int argc, char** argv, GlyphOptions& o) {
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--glyph-sets" && hasValue) o.sets = argv[++i];
        else if (a == "--table" && hasValue) o.table = argv[++i];
        else if (a == "--latin-font" && hasValue) o.latinFont = argv[++i];
        else if (a == "--cjk-font" && hasValue) o.cjkFont = argv[++i];
        else if (a == "--resources" && hasValue) o.resources = argv[++i];
        else if (a == "--every-pack" && hasValue) o.everyPack.push_back(argv[++i]);
        else if (a.rfind("--", 0) == 0) return false;
        else o.packs.push_back(a);
    }
    return !o.packs.empty() && !o.sets.empty() && !o.table.empty() && !o.latinFont.empty() && !o.cjkFont.empty() &&
           !o.resources.empty();
}

// Returns the exit code 1 for callers to pass on; wrong usage exits with 2 instead.
int complain(const std::string& why) {
    std::fprintf(stderr, "assetgen glyphs: %s\n", why.c_str());
    return 1;
}

int writePack(const std::string& name, const GlyphPackBuild& pack, const std::string& resources) {
    cairo_surface_t* texture = drawTexture(pack);
    // The glyph table is written only once the image has been, and the texture is destroyed
    // whichever way this ends.
    const bool ok = writePng(texture, resources + "/" + name + ".png") &&
                    writeText(resources + "/" + name + ".glyphs", assets::formatGlyphs(pack.data));
    cairo_surface_destroy(texture);
    if (!ok) return complain("cannot write " + name + " to " + resources);
    std::string added;
    for (char32_t c : pack.fromTable) added += engine::utf8::fromCodepoint(c);
    std::printf("%s: %zu glyphs, Latin at %d px, CJK at %d px; from the string table: %s\n", name.c_str(),
                pack.data.glyphs.size(), pack.latinPx, pack.cjkPx, added.empty() ? "none" : added.c_str());
    return 0;
}

} // namespace

std::optional<GlyphPackBuild> buildGlyphPack(const GlyphSetSpec& spec, std::string_view table, GlyphFaces& faces,
                                             std::string* error) {
    std::set<char32_t> chars;
    std::vector<char32_t> added;
    if (!packCharacters(spec, table, chars, added, error)) return std::nullopt;
    const auto latinPx = latinSize(faces);
    if (!latinPx) {
        fail(error, "no size of the Latin font gives digits 41 or 42 pixels high");
        return std::nullopt;
    }
    // Only the CJK size changes between tries, from 52 down to 44, so at most nine layouts are
    // made and the largest that fits wins.
    for (int cjkPx = kCjkLargestPx; cjkPx >= kCjkSmallestPx; --cjkPx) {
        std::string why;
        auto pack = layOut(spec, chars, faces, *latinPx, cjkPx, &why);
        // A reason means failure at any size, so it ends the search; no reason and no pack means
        // try one pixel smaller.
        if (!why.empty()) {
            fail(error, why);
            return std::nullopt;
        }
        if (pack) {
            pack->fromTable = added;
            return pack;
        }
    }
    fail(error, std::to_string(chars.size()) + " glyphs do not fit the " + std::to_string(spec.textureW) + "x" +
                    std::to_string(spec.textureH) + " texture even with CJK glyphs at " +
                    std::to_string(kCjkSmallestPx) + " px");
    return std::nullopt;
}

int glyphsCommand(int argc, char** argv) {
    GlyphOptions o;
    if (!parseGlyphArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: assetgen glyphs <pack>... --glyph-sets DIR --table FILE --latin-font FILE"
                             " --cjk-font FILE --resources DIR [--every-pack FILE]...\n");
        return 2;
    }
    const auto table = readFile(o.table);
    if (!table) return complain("cannot read " + o.table);
    std::set<char32_t> everyPack;
    for (const std::string& path : o.everyPack) {
        const auto text = readFile(path);
        if (!text) return complain("cannot read " + path);
        for (char32_t c : engine::utf8::decode(*text))
            if (c >= 32) everyPack.insert(c);
    }
    GlyphFaces faces(o.latinFont, o.cjkFont);
    if (!faces.error().empty()) return complain(faces.error());
    // Packs are finished one at a time, so an error in a later one leaves the earlier ones
    // written.
    for (const std::string& name : o.packs) {
        const std::string setPath = o.sets + "/" + name + ".txt";
        const auto setText = readFile(setPath);
        if (!setText) return complain("cannot read " + setPath);
        std::string why;
        auto spec = parseGlyphSet(*setText, &why);
        if (!spec) return complain(setPath + ": " + why);
        // Added to the set's own characters before building, so they are not reported as coming
        // from the string table.
        spec->chars.insert(everyPack.begin(), everyPack.end());
        const auto pack = buildGlyphPack(*spec, *table, faces, &why);
        if (!pack) return complain(name + ": " + why);
        if (std::string bad = assets::validateGlyphs(pack->data); !bad.empty()) return complain(name + ": " + bad);
        if (int rc = writePack(name, *pack, o.resources)) return rc;
    }
    return 0;
}

} // namespace assetgen
