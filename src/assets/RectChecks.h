#pragma once
// The rectangle checks that sheet descriptors and glyph packs share: each
// rectangle non-empty and inside its texture, and no two overlapping. The
// asset generator compiles this too, so it uses only the standard library.
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

template <class R>
bool overlaps(const R& a, const R& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Why r is unusable in a width x height texture, or empty; kind is "frame" or
// "glyph" and name(r) its name for the message.
template <class R, class Name>
std::string rectProblem(const R& r, int width, int height, std::string_view kind, Name name) {
    if (r.width <= 0 || r.height <= 0) return std::string(kind) + " " + name(r) + " is empty";
    if (r.x < 0 || r.y < 0 || r.x + r.width > width || r.y + r.height > height)
        return std::string(kind) + " " + name(r) + " lies outside the texture";
    return {};
}

// The first overlapping pair, or empty. Sweeps the rectangles in order of
// their left edge so only neighbours in x are compared.
template <class R, class Name>
std::string overlapProblem(const std::vector<R>& rects, std::string_view kind, Name name) {
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rects[a].x < rects[b].x; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const R& a = rects[order[i]];
        for (std::size_t j = i + 1; j < order.size() && rects[order[j]].x < a.x + a.width; ++j)
            if (overlaps(a, rects[order[j]]))
                return std::string(kind) + "s " + name(a) + " and " + name(rects[order[j]]) + " overlap";
    }
    return {};
}

} // namespace assets
