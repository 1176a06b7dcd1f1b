#pragma once
// Scenes and art shared by tests and benchmarks.
#include <memory>

#include "engine/display/ImageSheet.h"

namespace testsupport {

// A sheet of `frames` frames of w x h pixels in one row, frame n filled with a
// distinct colour (red channel = 10 * n) over a white border.
std::shared_ptr<engine::ImageSheet> makeStripSheet(int frames, int w, int h);

// 300 sheet images and 50 texts spread over the content area: the frame
// benchmark's scene.
void buildBusyScene(const std::shared_ptr<engine::ImageSheet>& sheet);

} // namespace testsupport
