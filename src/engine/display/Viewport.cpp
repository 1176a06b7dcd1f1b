/*
 * Fixes the content scale and visible extent from the first window size, then derives the
 * content-to-pixel map from the latest one.
 */
#include "engine/display/Viewport.h"

#include <algorithm>

namespace engine {

Viewport::Viewport(int firstWidthPx, int firstHeightPx) : winW_(firstWidthPx), winH_(firstHeightPx) {
    const double p = std::min(firstWidthPx / kContentWidth, firstHeightPx / kContentHeight);
    scale_ = 1 / p;
    W_ = firstWidthPx * scale_;
    H_ = firstHeightPx * scale_;
    // A first window of 1136 x 640 gives p = 2 and W_ = 568, so originX_ is -44 and the content
    // sits centred.
    originX_ = -(W_ - kContentWidth) / 2;
    originY_ = -(H_ - kContentHeight) / 2;
}

void Viewport::setWindowSize(int widthPx, int heightPx) {
    winW_ = widthPx;
    winH_ = heightPx;
}

double Viewport::pixelsPerPoint() const { return std::min(winW_ / W_, winH_ / H_); }

Affine Viewport::contentToPixels() const {
    const double p = pixelsPerPoint();
    const double offX = (winW_ - W_ * p) / 2, offY = (winH_ - H_ * p) / 2;
    // The screen origin lands on (offX, offY), the inner corner of the letterbox bars.
    return Affine::translate(offX - originX_ * p, offY - originY_ * p) * Affine::scale(p, p);
}

} // namespace engine
