#include "GlyphSet.h"

#include <charconv>

namespace assetgen {
namespace {

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find(sep, start), s.size());
        out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::string_view w : split(line, ' '))
        if (!w.empty()) out.push_back(w);
    return out;
}

std::optional<long> number(std::string_view s) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool addRange(std::string_view word, std::set<char32_t>& chars) {
    const std::size_t dash = word.find('-');
    const auto first = number(word.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : number(word.substr(dash + 1));
    if (!first || !last || *first < 0 || *last > 0x10FFFF || *first > *last) return false;
    for (long c = *first; c <= *last; ++c) chars.insert(static_cast<char32_t>(c));
    return true;
}

bool parseLine(const std::vector<std::string_view>& w, GlyphSetSpec& spec) {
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
            for (char32_t c : decodeUtf8(w[i])) spec.chars.insert(c);
    } else {
        return false;
    }
    return true;
}

} // namespace

std::optional<GlyphSetSpec> parseGlyphSet(std::string_view text, std::string* error) {
    GlyphSetSpec spec;
    int lineNo = 0;
    for (std::string_view line : split(text, '\n')) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto w = words(line);
        if (w.empty() || w[0].front() == '#') continue;
        if (!parseLine(w, spec)) {
            if (error) *error = "line " + std::to_string(lineNo) + ": cannot read \"" + std::string(line) + "\"";
            return std::nullopt;
        }
    }
    if (spec.textureW <= 0 || spec.textureH <= 0 || spec.spaceWidth <= 0 || spec.languages.empty() ||
        !spec.chars.count(U' ')) {
        if (error) *error = "needs a texture size, a space width, languages and the space among its characters";
        return std::nullopt;
    }
    return spec;
}

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool inSystemFontRange(char32_t c) { return c >= 0x458 && c <= 0xE4C; }

bool takesSystemFont(const std::vector<char32_t>& text) {
    return text.size() >= 2 && (inSystemFontRange(text.front()) || inSystemFontRange(text.back()));
}

std::set<char32_t> tableCharacters(std::string_view table, const std::vector<int>& languages) {
    std::set<char32_t> out;
    for (std::string_view line : split(table, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto cells = split(line, '\t');
        for (int id : languages) {
            if (id < 1 || static_cast<std::size_t>(id) >= cells.size()) continue;
            for (std::string_view shown : split(cells[static_cast<std::size_t>(id)], '=')) {
                const auto cps = decodeUtf8(shown);
                if (takesSystemFont(cps)) continue;
                out.insert(cps.begin(), cps.end());
            }
        }
    }
    return out;
}

} // namespace assetgen
