/*
 * Checks frame rectangles against a texture, builds a shared sheet from them and answers lookups
 * of frames and their sizes in points. The path overload of newImageSheet loads the texture and
 * passes it to the texture overload, which returns null for a missing texture or a frame out of
 * bounds before a sheet is made. Frame numbers start at 1, while the vector behind them starts at
 * 0.
 */
#include "engine/display/ImageSheet.h"

#include "engine/core/Log.h"
#include "engine/display/detail/Texture.h"

namespace engine {

ImageSheet::ImageSheet(std::shared_ptr<Texture> tex, SheetOptions opts) : tex_(std::move(tex)), opts_(std::move(opts)) {
    // With a 512-pixel-wide texture and sheetContentWidth 256, sx_ is 0.5, so a 40-pixel frame
    // reports 20 points. An unset size leaves the scale at 1.
    if (opts_.sheetContentWidth > 0) sx_ = static_cast<double>(opts_.sheetContentWidth) / tex_->width();
    if (opts_.sheetContentHeight > 0) sy_ = static_cast<double>(opts_.sheetContentHeight) / tex_->height();
}

const FrameRect* ImageSheet::frame(int n) const {
    if (n < 1 || n > frameCount()) return nullptr;
    return &opts_.frames[static_cast<std::size_t>(n - 1)];
}

double ImageSheet::frameWidth(int n) const {
    const FrameRect* f = frame(n);
    if (!f) return 0;
    // A trimmed frame reports its untrimmed source size, so trimming does not change the size
    // callers lay out with.
    return (f->trimmed ? f->sourceWidth : f->width) * sx_;
}

double ImageSheet::frameHeight(int n) const {
    const FrameRect* f = frame(n);
    if (!f) return 0;
    return (f->trimmed ? f->sourceHeight : f->height) * sy_;
}

namespace graphics {

std::shared_ptr<ImageSheet> newImageSheet(std::shared_ptr<Texture> tex, SheetOptions opts) {
    if (!tex) return nullptr;
    for (std::size_t k = 0; k < opts.frames.size(); ++k) {
        const FrameRect& f = opts.frames[k];
        if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0 || f.x + f.width > tex->width() ||
            f.y + f.height > tex->height()) {
            log("Image sheet frame " + std::to_string(k + 1) + " lies outside its texture");
            return nullptr;
        }
    }
    return std::make_shared<ImageSheet>(std::move(tex), std::move(opts));
}

std::shared_ptr<ImageSheet> newImageSheet(const std::string& path, SheetOptions opts) {
    return newImageSheet(loadTexture(path), std::move(opts));
}

} // namespace graphics
} // namespace engine
