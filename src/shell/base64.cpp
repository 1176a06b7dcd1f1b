/*
 * Works in groups of 24 bits: enc packs three bytes into one number and cuts it into four 6-bit
 * alphabet indexes, and dec shifts the indexes back into bytes. Characters are looked up in a
 * 256-entry table filled at compile time.
 */
#include "shell/base64.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Character to its six bits; -1 for "=" and everything outside the alphabet.
constexpr std::array<int, 256> kSextets = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return t;
}();

// A position past the end reads as -1, just like "=", so dec also takes a last group without its
// padding.
int sextetAt(std::string_view text, std::size_t i) {
    return i < text.size() ? kSextets[static_cast<unsigned char>(text[i])] : -1;
}

} // namespace

std::string base64::enc(std::string_view text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const std::size_t n = std::min<std::size_t>(3, text.size() - at);
        unsigned bits = 0;
        for (std::size_t k = 0; k < 3; ++k)
            bits = (bits << 8) | (k < n ? static_cast<unsigned char>(text[at + k]) : 0u);
        // n bytes fill n + 1 characters: the single byte 77 gives indexes 19 and 16, so "TQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(bits >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::optional<std::string> base64::dec(std::string_view text) {
    if (text.size() < 5) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const int c1 = sextetAt(text, at), c2 = sextetAt(text, at + 1);
        const int c3 = sextetAt(text, at + 2), c4 = sextetAt(text, at + 3);
        if (c1 < 0 || c2 < 0 || (c4 >= 0 && c3 < 0)) return std::nullopt;
        // For the group "TQ==" this is 76 | 1 = 77, and the two missing characters add no bytes.
        out += static_cast<char>((c1 << 2) | (c2 >> 4));
        if (c3 >= 0) out += static_cast<char>(((c2 & 15) << 4) | (c3 >> 2));
        if (c4 >= 0) out += static_cast<char>(((c3 & 3) << 6) | c4);
    }
    return out;
}

} // namespace game
