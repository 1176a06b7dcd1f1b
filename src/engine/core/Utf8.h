#pragma once
// UTF-8 helpers counting in characters, 1-based as the game counts. A byte that
// does not start a valid sequence counts as one U+FFFD character.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Number of characters in s.
std::size_t len(std::string_view s);

// Characters i..j (1-based, inclusive); negative indices count from the end
// (-1 is the last character). Out-of-range bounds are clamped.
std::string sub(std::string_view s, long i, long j = -1);

// Code point of the i-th character (1-based), or 0 when i is out of range.
char32_t codepoint(std::string_view s, long i = 1);

// UTF-8 text of one code point; invalid code points give U+FFFD.
std::string fromCodepoint(char32_t cp);

// All code points of s in order.
std::vector<char32_t> decode(std::string_view s);

// Byte length of the character that starts at s[pos] and its code point.
struct Decoded {
    char32_t cp;
    std::size_t bytes;
};
Decoded decodeAt(std::string_view s, std::size_t pos);

} // namespace engine::utf8
