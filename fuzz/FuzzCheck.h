#pragma once
// What the fuzz targets share: a check that stops the run where a promise
// fails, so libFuzzer keeps the input that broke it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzcheck {

inline void require(bool ok) {
    if (!ok) __builtin_trap();
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Lines as the shared line reader counts them (a last line without LF counts).
inline int lineCount(std::string_view s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n + (!s.empty() && s.back() != '\n');
}

} // namespace fuzzcheck
