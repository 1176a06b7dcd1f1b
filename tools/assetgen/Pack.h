#pragma once
// Rectangle packing into a fixed texture (MaxRects, best short side fit, no
// rotation). Deterministic: the same boxes give the same places.
#include <optional>
#include <vector>

namespace assetgen {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

class Packer {
public:
    Packer(int width, int height);
    // Marks a given area as taken (frames placed by hand).
    void reserve(const Box& b);
    // The top-left corner for a w x h box, or absent when none is free.
    std::optional<Box> place(int w, int h);

private:
    void split(const Box& used);
    void prune();
    std::vector<Box> free_;
};

struct PackItem {
    int w = 0, h = 0;
    std::optional<Box> fixed;  // placed by hand
};

// Places every item, padding each by gutter pixels on every side so that
// neighbours never bleed into each other (fixed items take their box as given).
// Absent when they do not all fit.
std::optional<std::vector<Box>> packAll(int width, int height, const std::vector<PackItem>& items, int gutter);

} // namespace assetgen
