#pragma once
// Drawing through SDL_Renderer: into a window live, into an SDL_Surface with
// the software renderer headless. Everything becomes triangles for
// SDL_RenderGeometry, batched while the texture, blend mode and clip stay the
// same.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/display/DisplayObject.h"

namespace engine {

class DisplayObject;
class Viewport;

class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* r) : r_(r) {}
    ~RenderContext() { flush(); }
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // Window pixels per content point of the current frame (text resolution).
    double pixelsPerPoint = 1;

    // Adds triangles; indices refer to verts.
    void triangles(SDL_Texture* tex, BlendMode mode, const SDL_Vertex* verts, int nverts, const int* idx, int nidx);
    // A quad given its four corners in pixel space (clockwise from top-left).
    void quad(SDL_Texture* tex, BlendMode mode, const Point (&p)[4], const SDL_FPoint (&uv)[4],
              const SDL_Color (&c)[4]);
    // A filled convex polygon as a fan, one colour.
    void fan(BlendMode mode, const std::vector<Point>& pts, SDL_Color c);
    // A thick segment in pixel space.
    void segment(BlendMode mode, Point a, Point b, double widthPx, SDL_Color c);

    // Clipping: intersects with the current clip; pop restores it.
    void pushClip(const Bounds& pixels);
    void popClip();

    void flush();
    SDL_Renderer* sdl() const { return r_; }

private:
    void applyClip();
    SDL_Renderer* r_;
    SDL_Texture* tex_ = nullptr;
    BlendMode mode_ = BlendMode::Normal;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
    std::vector<Bounds> clips_;
};

// Colour for a vertex: fill colour x alpha, channels 0-255.
SDL_Color vertexColor(const Color& c, double alpha);

class Renderer {
public:
    // Live: a resizable window. Headless: a surface of the given size.
    static std::unique_ptr<Renderer> create(bool headless, int widthPx, int heightPx, const std::string& title);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // Current output size in pixels.
    int outputWidth() const;
    int outputHeight() const;

    // Clears to black and draws root (with its ancestors' transform) in the viewport.
    void drawTree(const DisplayObject& root, const Viewport& vp, double rootAlpha, bool withAncestors);
    void present();

    // The current frame's pixels in a rectangle (all when none), as a new surface.
    SDL_Surface* readPixels(std::optional<SDL_Rect> rect = std::nullopt);

private:
    Renderer() = default;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
