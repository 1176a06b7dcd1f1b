/*
 * Wraps the engine's text splitting and adds decimal rounding; neither helper keeps state.
 */
#include "shell/util.h"

#include <cmath>

#include "engine/core/TextLines.h"

namespace game::util {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    const std::vector<std::string_view> pieces = engine::text::split(text, separator);
    // Copied into strings, so the result does not depend on the caller's text.
    return {pieces.begin(), pieces.end()};
}

double round(double n, int places) {
    const double m = std::pow(10.0, places);
    // 1.25 at one place gives 1.3, and -2.5 at none gives -2.
    return std::floor(n * m + 0.5) / m;
}

} // namespace game::util
