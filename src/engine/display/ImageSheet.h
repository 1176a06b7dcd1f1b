#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture;  // detail/Texture.h

// One frame's rectangle in the texture, in pixels, and where a trimmed frame
// sits in its untrimmed source.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool trimmed = false;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

struct SheetOptions {
    std::vector<FrameRect> frames;
    // When set, the texture is shown as if it were this many points wide
    // (frame sizes scale by sheetContentWidth / texture width).
    int sheetContentWidth = 0, sheetContentHeight = 0;
};

// A texture plus frame rectangles, numbered from 1.
class ImageSheet {
public:
    ImageSheet(std::shared_ptr<Texture> tex, SheetOptions opts);

    int frameCount() const { return static_cast<int>(opts_.frames.size()); }
    // 1-based; null when out of range.
    const FrameRect* frame(int n) const;
    const std::shared_ptr<Texture>& texture() const { return tex_; }
    const SheetOptions& options() const { return opts_; }
    // Size of frame n in points.
    double frameWidth(int n) const;
    double frameHeight(int n) const;

private:
    std::shared_ptr<Texture> tex_;
    SheetOptions opts_;
    double sx_ = 1, sy_ = 1;
};

namespace graphics {
// Builds a sheet from an image file and frame rectangles. Frames outside the
// texture make the sheet fail: null and a log line.
std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, SheetOptions opts);
std::shared_ptr<ImageSheet> newImageSheet(std::shared_ptr<Texture> tex, SheetOptions opts);
} // namespace graphics

} // namespace engine
