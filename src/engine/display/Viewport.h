#pragma once
// How the 480 x 320 content area maps onto the window. W, H and the screen
// origin are fixed from the window's first size; a later resize scales the
// whole W x H picture uniformly into the window, letterboxed.
#include "engine/core/Geometry.h"

namespace engine {

inline constexpr double kContentWidth = 480;
inline constexpr double kContentHeight = 320;

class Viewport {
public:
    explicit Viewport(int firstWidthPx = 960, int firstHeightPx = 640);

    double contentScaleX() const { return scale_; }   // points per pixel at the first size
    double contentScaleY() const { return scale_; }
    double screenOriginX() const { return originX_; }
    double screenOriginY() const { return originY_; }
    double viewableWidth() const { return W_; }       // W: visible extent in points
    double viewableHeight() const { return H_; }

    void setWindowSize(int widthPx, int heightPx);
    int windowWidth() const { return winW_; }
    int windowHeight() const { return winH_; }
    // Pixels per point now, and the content -> window pixel map.
    double pixelsPerPoint() const;
    Affine contentToPixels() const;

private:
    double scale_, originX_, originY_, W_, H_;
    int winW_, winH_;
};

} // namespace engine
