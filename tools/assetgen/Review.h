#pragma once
// Contact sheets for looking at the art: the texture over a checkerboard,
// every frame rectangle outlined and named, and the solid outline of
// physical art drawn in green over its picture.
#include <cairo.h>

#include <string>
#include <vector>

#include "Geometry.h"

namespace assetgen {

struct ReviewFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    Outline outline;  // in frame pixels; empty for art without a body
};

bool writeContactSheet(const std::string& path, cairo_surface_t* texture, const std::vector<ReviewFrame>& frames);

} // namespace assetgen
