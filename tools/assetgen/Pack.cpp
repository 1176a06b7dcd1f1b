/*
 * Boxes are placed on a texture by keeping a list of free rectangles, which may overlap one
 * another. Placing picks the tightest free rectangle, and reserving cuts the used area out of each
 * one it touches, then drops those lying inside others. packAll reserves the fixed items first and
 * then places the rest, largest first.
 */
#include "Pack.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace assetgen {
namespace {

// The comparisons are strict, so boxes that merely share an edge do not intersect.
bool intersects(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool contains(const Box& outer, const Box& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

Packer::Packer(int width, int height) { free_.push_back({0, 0, width, height}); }

void Packer::reserve(const Box& b) {
    split(b);
    prune();
}

std::optional<Box> Packer::place(int w, int h) {
    std::optional<Box> best;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    for (const Box& f : free_) {
        if (f.w < w || f.h < h) continue;
        const int dw = f.w - w, dh = f.h - h;
        const int shortSide = std::min(dw, dh), longSide = std::max(dw, dh);
        // The smallest leftover on either side wins. A 10x4 box leaves 2 and 16 in a 12x20 space
        // but 1 and 26 in 11x30, so the second is taken. Boxes are not rotated.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            best = Box{f.x, f.y, w, h};
            bestShort = shortSide;
            bestLong = longSide;
        }
    }
    if (best) reserve(*best);
    return best;
}

void Packer::split(const Box& used) {
    std::vector<Box> next;
    for (const Box& f : free_) {
        if (!intersects(f, used)) {
            next.push_back(f);
            continue;
        }
        // Up to four strips remain, each as long as the free box allows, so they overlap at the
        // corners. Using 30x20 at the origin of 100x100 leaves 70x100 at x 30 and 100x80 at y 20.
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free_ = std::move(next);
}

void Packer::prune() {
    std::vector<Box> kept;
    for (std::size_t i = 0; i < free_.size(); ++i) {
        bool inside = false;
        for (std::size_t j = 0; j < free_.size() && !inside; ++j) {
            if (i == j || !contains(free_[j], free_[i])) continue;
            // Of two equal boxes keep the first.
            inside = !contains(free_[i], free_[j]) || j < i;
        }
        if (!inside) kept.push_back(free_[i]);
    }
    free_ = std::move(kept);
}

std::optional<std::vector<Box>> packAll(int width, int height, const std::vector<PackItem>& items, int gutter) {
    Packer packer(width, height);
    std::vector<Box> out(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].fixed) continue;
        // Fixed boxes are used as given, with no gutter added.
        out[i] = *items[i].fixed;
        packer.reserve(*items[i].fixed);
    }
    // Largest first: by longer side, then area, then position in the list.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].fixed) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int la = std::max(items[a].w, items[a].h), lb = std::max(items[b].w, items[b].h);
        if (la != lb) return la > lb;
        return items[a].w * items[a].h > items[b].w * items[b].h;
    });
    for (std::size_t i : order) {
        // The gutter goes on all sides: a 10x10 item with gutter 2 takes 14x14, and its own box
        // starts 2 pixels in.
        const auto spot = packer.place(items[i].w + 2 * gutter, items[i].h + 2 * gutter);
        // One item without room fails the whole packing; no partial layout is returned.
        if (!spot) return std::nullopt;
        out[i] = {spot->x + gutter, spot->y + gutter, items[i].w, items[i].h};
    }
    return out;
}

} // namespace assetgen
