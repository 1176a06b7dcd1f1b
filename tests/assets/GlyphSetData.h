/*
 * Reads a pack's character list into an ordered set, so repeats fall together and iteration
 * follows code point order. Words are split at white space, so a space can only enter through a
 * "chars" range; a file that cannot be opened gives an empty set.
 */
#pragma once
// The pack's own characters as listed in data/glyphs/<pack>.txt ("chars"
// ranges and "text" lines), read for tests without the generator.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Utf8.h"

namespace glyphsets {

inline std::set<char32_t> listedCharacters(const std::string& pack) {
    std::ifstream in(std::string(SP_TEST_SOURCE_DIR) + "/data/glyphs/" + pack + ".txt");
    std::set<char32_t> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, w;
        words >> kind;
        while (words >> w) {
            if (kind == "text") {
                for (char32_t c : engine::utf8::decode(w)) out.insert(c);
            } else if (kind == "chars") {
                // Takes a range or a single number: "32-126" adds both ends and all between, "160"
                // adds itself, as substr up to npos keeps the whole word.
                const auto dash = w.find('-');
                const unsigned long first = std::stoul(w.substr(0, dash));
                const unsigned long last = dash == std::string::npos ? first : std::stoul(w.substr(dash + 1));
                for (unsigned long c = first; c <= last; ++c) out.insert(static_cast<char32_t>(c));
            }
        }
    }
    return out;
}

} // namespace glyphsets
