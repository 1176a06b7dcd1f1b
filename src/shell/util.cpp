#include "shell/util.h"

#include <cmath>

namespace game::util {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.emplace_back(text);
        return pieces;
    }
    std::size_t from = 0;
    bool first = true;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        const std::string_view piece = text.substr(from, at - from);
        if (!(first && piece.empty())) pieces.emplace_back(piece);
        first = false;
        from = at + separator.size();
    }
    if (from < text.size()) pieces.emplace_back(text.substr(from));
    return pieces;
}

double round(double n, int places) {
    const double m = std::pow(10.0, places);
    return std::floor(n * m + 0.5) / m;
}

} // namespace game::util
