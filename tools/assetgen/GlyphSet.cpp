/*
 * Two sources of characters for a glyph pack are read here. The pack's own list is parsed line by
 * line into one spec and checked as a whole only at the end, because its items may come in
 * whatever order. The string table is scanned separately for the characters its texts use, leaving
 * out those the system font draws. Both give ordered sets, so a character named twice is held
 * once.
 */
#include "GlyphSet.h"

#include "engine/core/TextLines.h"
#include "engine/core/Utf8.h"

namespace assetgen {
namespace {

using engine::text::split;
using engine::text::words;

std::optional<long> number(std::string_view s) { return engine::text::toInteger<long>(s); }

// Takes "65" as a single code point and "32-59" as both ends and all between. The checks come
// before the first insert, so a refused word adds nothing to chars.
bool addRange(std::string_view word, std::set<char32_t>& chars) {
    const std::size_t dash = word.find('-');
    const auto first = number(word.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : number(word.substr(dash + 1));
    if (!first || !last || *first < 0 || *last > 0x10FFFF || *first > *last) return false;
    for (long c = *first; c <= *last; ++c) chars.insert(static_cast<char32_t>(c));
    return true;
}

bool parseLine(const std::vector<std::string_view>& w, GlyphSetSpec& spec) {
    // An empty result stands for failure: a word that is no number, or a count other than the one
    // asked for. A count of 0 accepts whatever number of values, yet a bare "languages" still
    // yields nothing and is refused.
    const auto nums = [&](std::size_t count) {
        std::vector<long> out;
        for (std::size_t i = 1; i < w.size(); ++i)
            if (auto n = number(w[i])) out.push_back(*n);
        return out.size() == w.size() - 1 && (count == 0 || out.size() == count) ? out : std::vector<long>{};
    };
    if (w[0] == "texture") {
        const auto n = nums(2);
        if (n.empty()) return false;
        spec.textureW = static_cast<int>(n[0]);
        spec.textureH = static_cast<int>(n[1]);
    } else if (w[0] == "space") {
        const auto n = nums(1);
        if (n.empty() || n[0] <= 0) return false;
        spec.spaceWidth = static_cast<int>(n[0]);
    } else if (w[0] == "languages") {
        const auto n = nums(0);
        if (n.empty()) return false;
        for (long id : n) spec.languages.push_back(static_cast<int>(id));
    } else if (w[0] == "chars") {
        for (std::size_t i = 1; i < w.size(); ++i)
            if (!addRange(w[i], spec.chars)) return false;
    } else if (w[0] == "text") {
        for (std::size_t i = 1; i < w.size(); ++i)
            for (char32_t c : engine::utf8::decode(w[i])) spec.chars.insert(c);
    } else {
        return false;
    }
    return true;
}

} // namespace

std::optional<GlyphSetSpec> parseGlyphSet(std::string_view text, std::string* error) {
    GlyphSetSpec spec;
    for (const engine::text::Line& line : engine::text::lines(text)) {
        const auto w = words(line.text);
        // The empty test has to come first, as both this line and parseLine read w[0].
        if (w.empty() || w[0].front() == '#') continue;
        if (!parseLine(w, spec)) {
            if (error) *error = engine::text::lineError(line.number, "cannot read \"" + std::string(line.text) + "\"");
            return std::nullopt;
        }
    }
    // Sizes are judged here, so a missing texture line and one with a zero or negative size fail
    // alike.
    if (spec.textureW <= 0 || spec.textureH <= 0 || spec.spaceWidth <= 0 || spec.languages.empty() ||
        !spec.chars.count(U' ')) {
        if (error) *error = "needs a texture size, a space width, languages and the space among its characters";
        return std::nullopt;
    }
    return spec;
}

bool inSystemFontRange(char32_t c) { return c >= 0x458 && c <= 0xE4C; }

// A lone character stays with the pack even inside the range; the length test also keeps front()
// and back() off an empty text.
bool takesSystemFont(const std::vector<char32_t>& text) {
    return text.size() >= 2 && (inSystemFontRange(text.front()) || inSystemFontRange(text.back()));
}

std::set<char32_t> tableCharacters(std::string_view table, const std::vector<int>& languages) {
    std::set<char32_t> out;
    // Cells are cut as the game's string table cuts them, so both agree on
    // which column is which language.
    for (const engine::text::Line& line : engine::text::lines(table)) {
        const auto cells = split(line.text, "\t");
        for (int id : languages) {
            // Cell 0 is the label, so IDs start at 1; a line too short for a language is passed
            // over.
            if (id < 1 || static_cast<std::size_t>(id) >= cells.size()) continue;
            for (std::string_view shown : split(cells[static_cast<std::size_t>(id)], "=")) {
                const auto cps = engine::utf8::decode(shown);
                // Each part around '=' is judged by itself, so one may go to the system font while
                // the other still adds its characters.
                if (takesSystemFont(cps)) continue;
                out.insert(cps.begin(), cps.end());
            }
        }
    }
    return out;
}

} // namespace assetgen
