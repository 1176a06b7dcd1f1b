#pragma once
// Scenes and art shared by tests and benchmarks.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/ImageSheet.h"

struct SDL_Surface;

namespace testsupport {

// A sheet of `frames` frames of w x h pixels in one row, frame n filled with a
// distinct colour (red channel = 10 * n) over a white border.
std::shared_ptr<engine::ImageSheet> makeStripSheet(int frames, int w, int h);
// The strip sheet's pixels, ARGB8888, frames * w by h (the caller frees it).
SDL_Surface* makeStripSurface(int frames, int w, int h);

// The frame benchmark's scene as plain data, so a drawing on plain SDL can
// show exactly the same: 300 sheet images and 50 texts spread over the
// content area, positions being centres in points.
struct BusyImage {
    int frame;  // 1-based
    double x, y, rotation, alpha;
};
struct BusyText {
    std::string text;
    double x, y;
    int size;
    int r, g, b;  // the fill colour
};
std::vector<BusyImage> busyImages(int frameCount);
std::vector<BusyText> busyTexts();

// Builds the scene on the stage; texts in the system font.
void buildBusyScene(const std::shared_ptr<engine::ImageSheet>& sheet);

} // namespace testsupport
