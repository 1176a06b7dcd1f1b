/*
 * Converts between UTF-8 bytes and code points and addresses text by character. The readers all
 * step through the text with decodeAt, which consumes at least one byte even on bad input, so
 * their loops end and they agree on where characters start.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

// Needs pos < s.size(). The lead byte gives the length and the top bits, and each continuation
// byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC and returns 3 bytes.
Decoded decodeAt(std::string_view s, std::size_t pos) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) return {b0, 1};
    std::size_t need;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) { need = 1; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { need = 2; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { need = 3; cp = b0 & 0x07; min = 0x10000; }
    else return {kReplacement, 1};
    // need counts the bytes after the lead, so pos + need is the last index read. A sequence cut
    // short consumes one byte only, and the next call starts at the byte after it.
    if (pos + need >= s.size()) return {kReplacement, 1};
    for (std::size_t k = 1; k <= need; ++k) {
        const unsigned char b = byte(pos + k);
        if ((b & 0xC0) != 0x80) return {kReplacement, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    // min refuses overlong forms: C0 80 would decode to 0, which is below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1};
    return {cp, need + 1};
}

namespace {
// Byte offsets of each character start, plus the end.
std::vector<std::size_t> offsets(std::string_view s) {
    std::vector<std::size_t> out;
    for (std::size_t pos = 0; pos < s.size(); pos += decodeAt(s, pos).bytes) out.push_back(pos);
    // The extra entry lets sub use off[j] as the end of character j, even for the last one.
    out.push_back(s.size());
    return out;
}
} // namespace

std::size_t len(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); pos += decodeAt(s, pos).bytes) ++n;
    return n;
}

std::string sub(std::string_view s, long i, long j) {
    const auto off = offsets(s);
    const long n = static_cast<long>(off.size()) - 1;
    // With 5 characters, -2 becomes 4 and -1 becomes 5, so sub(s, -2) returns the last two.
    if (i < 0) i = n + i + 1;
    if (j < 0) j = n + j + 1;
    if (i < 1) i = 1;
    if (j > n) j = n;
    if (i > j) return {};
    const auto from = off[static_cast<std::size_t>(i - 1)];
    const auto to = off[static_cast<std::size_t>(j)];
    return std::string(s.substr(from, to - from));
}

// Walks from the start on each call; an i of zero or less matches no character and ends in 0.
char32_t codepoint(std::string_view s, long i) {
    long k = 1;
    for (std::size_t pos = 0; pos < s.size(); ++k) {
        const Decoded d = decodeAt(s, pos);
        if (k == i) return d.cp;
        pos += d.bytes;
    }
    return 0;
}

std::string fromCodepoint(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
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

std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < s.size();) {
        const Decoded d = decodeAt(s, pos);
        out.push_back(d.cp);
        pos += d.bytes;
    }
    return out;
}

} // namespace engine::utf8
