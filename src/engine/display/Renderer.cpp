/*
 * Batches coloured and textured triangles into SDL_RenderGeometry calls, and owns the SDL window
 * or off-screen surface they are drawn to. Shapes reach triangles() through quad, fan or segment.
 * It gathers vertices until the texture, blend mode or clip changes, and flush then sends them on.
 * Renderer::drawTree clears the output, then walks the object tree with a RenderContext; present
 * shows the result and readPixels copies it out.
 */
#include "engine/display/detail/Renderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Viewport.h"

namespace engine {

// The object's opacity is folded into the vertex alpha: a colour alpha of 200 at alpha 0.5 gives
// 100. Clamping alpha first keeps a value above 1 from making the colour more opaque than it was
// set.
SDL_Color vertexColor(const Color& c, double alpha) {
    return {Color::clampByte(c.r), Color::clampByte(c.g), Color::clampByte(c.b),
            Color::clampByte(c.a * std::clamp(alpha, 0.0, 1.0))};
}

namespace {
SDL_BlendMode sdlBlend(BlendMode m) { return m == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
SDL_FPoint fp(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
} // namespace

// ---- RenderContext ---------------------------------------------------------

void RenderContext::triangles(SDL_Texture* tex, BlendMode mode, const SDL_Vertex* verts, int nverts, const int* idx,
                              int nidx) {
    // One SDL_RenderGeometry call takes one texture and one blend mode, so a change of either must
    // send the queued triangles before the new state is stored. Drawing order is kept this way
    // too.
    if (tex != tex_ || mode != mode_) {
        flush();
        tex_ = tex;
        mode_ = mode;
    }
    // Callers number their vertices from 0, so the indices are shifted past those already queued.
    // A second quad after a first of 4 vertices turns 0 1 2 0 2 3 into 4 5 6 4 6 7.
    const int base = static_cast<int>(verts_.size());
    verts_.insert(verts_.end(), verts, verts + nverts);
    for (int k = 0; k < nidx; ++k) idx_.push_back(base + idx[k]);
}

void RenderContext::quad(SDL_Texture* tex, BlendMode mode, const Point (&p)[4], const SDL_FPoint (&uv)[4],
                         const SDL_Color (&c)[4]) {
    const SDL_Vertex v[4] = {{fp(p[0]), c[0], uv[0]}, {fp(p[1]), c[1], uv[1]}, {fp(p[2]), c[2], uv[2]},
                             {fp(p[3]), c[3], uv[3]}};
    // The quad is split along the diagonal from corner 0 to corner 2, so the corners must be
    // passed in order around the outline.
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    triangles(tex, mode, v, 4, idx, 6);
}

void RenderContext::fan(BlendMode mode, const std::vector<Point>& pts, SDL_Color c) {
    if (pts.size() < 3) return;
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size());
    for (const Point& p : pts) v.push_back({fp(p), c, {0, 0}});
    std::vector<int> idx;
    // Triangles share point 0: five points give 0 1 2, 0 2 3 and 0 3 4. This fills the outline
    // correctly when it is convex, as the rounded rectangle and the circle are.
    for (std::size_t k = 1; k + 1 < pts.size(); ++k) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(k));
        idx.push_back(static_cast<int>(k + 1));
    }
    triangles(nullptr, mode, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void RenderContext::segment(BlendMode mode, Point a, Point b, double widthPx, SDL_Color c) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // A zero length would divide by zero in the normal below, so coincident points draw nothing.
    if (len <= 0 || widthPx <= 0) return;
    // (nx, ny) is the perpendicular of the line, half the width long. From (0,0) to (10,0) at
    // width 4 it is (0,2), so the quad spans y from -2 to 2.
    const double nx = -dy / len * widthPx / 2, ny = dx / len * widthPx / 2;
    const Point p[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    const SDL_FPoint uv[4] = {};
    const SDL_Color cs[4] = {c, c, c, c};
    quad(nullptr, mode, p, uv, cs);
}

void RenderContext::pushClip(const Bounds& pixels) {
    // Triangles already queued belong to the old clip, so they must be sent before it changes.
    flush();
    Bounds b = pixels;
    if (!clips_.empty()) {
        const Bounds& o = clips_.back();
        // A nested clip can only narrow the one around it: 50 to 150 inside 0 to 100 becomes 50 to
        // 100. The stack holds these intersections, so comparing with the top entry is enough.
        b = Bounds::of(std::max(b.xMin, o.xMin), std::max(b.yMin, o.yMin), std::min(b.xMax, o.xMax),
                       std::min(b.yMax, o.yMax));
        // For clips that do not meet, the intersection would have its edges crossed, for example a
        // minimum of 150 and a maximum of 100. An empty rectangle is stored instead, which
        // applyClip turns into a clip that hides everything.
        if (pixels.xMax < o.xMin || pixels.xMin > o.xMax || pixels.yMax < o.yMin || pixels.yMin > o.yMax)
            b = Bounds::of(0, 0, 0, 0);
    }
    clips_.push_back(b);
    applyClip();
}

void RenderContext::popClip() {
    flush();
    // A pop without a matching push leaves the stack empty, and applyClip then turns clipping off.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void RenderContext::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    const Bounds& b = clips_.back();
    // Rounds outwards so that partly covered edge pixels stay visible: 10.4 to 20.2 becomes x 10
    // with width 11.
    const SDL_Rect r{static_cast<int>(std::floor(b.xMin)), static_cast<int>(std::floor(b.yMin)),
                     std::max(0, static_cast<int>(std::ceil(b.xMax) - std::floor(b.xMin))),
                     std::max(0, static_cast<int>(std::ceil(b.yMax) - std::floor(b.yMin)))};
    // SDL treats an empty rectangle as "no clipping": clip to one off-screen pixel instead.
    const SDL_Rect none{-2, -2, 1, 1};
    SDL_RenderSetClipRect(r_, (r.w > 0 && r.h > 0) ? &r : &none);
}

void RenderContext::flush() {
    if (idx_.empty()) return;
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // untextured geometry, so the batch's mode is set on whichever applies.
    if (tex_) SDL_SetTextureBlendMode(tex_, sdlBlend(mode_));
    else SDL_SetRenderDrawBlendMode(r_, sdlBlend(mode_));
    SDL_RenderGeometry(r_, tex_, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
    verts_.clear();
    idx_.clear();
}

// ---- Renderer ----------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::create(bool headless, int widthPx, int heightPx, const std::string& title) {
    // Held by the unique_ptr from the start, so the failure return below also frees a window or
    // surface that was already made.
    std::unique_ptr<Renderer> r(new Renderer());
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (headless) {
        r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_ARGB8888);
        if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    } else {
        r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPx, heightPx,
                                      SDL_WINDOW_RESIZABLE);
        if (r->window_) {
            r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            // Falls back to SDL's software renderer when no accelerated one with render targets
            // can be had.
            if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // Covers failures of the surface or window as well, since renderer_ then stays null.
    if (!r->renderer_) {
        log(std::string("Unable to create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

Renderer::~Renderer() {
    // The renderer goes first because it draws into the surface or window freed after it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::drawTree(const DisplayObject& root, const Viewport& vp, double rootAlpha, bool withAncestors) {
    // A clip left set on the renderer must not carry over into the new frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Tested after the clear, so a hidden or fully transparent root gives a black frame and not
    // the previous picture.
    if (!root.isVisible || rootAlpha <= 0) return;
    RenderContext rc(renderer_);
    rc.pixelsPerPoint = vp.pixelsPerPoint();
    const Affine m = vp.contentToPixels() * (withAncestors ? root.contentTransform() : root.localTransform());
    root.draw(rc, m, std::min(1.0, rootAlpha));
}

void Renderer::present() { SDL_RenderPresent(renderer_); }

// Without a rectangle the whole output is read. The caller owns the returned surface and frees it
// with SDL_FreeSurface; an empty rectangle or a failed read gives null. Read before present(), as
// SDL does not promise the back buffer's contents afterwards.
SDL_Surface* Renderer::readPixels(std::optional<SDL_Rect> rect) {
    const SDL_Rect r = rect.value_or(SDL_Rect{0, 0, outputWidth(), outputHeight()});
    if (r.w <= 0 || r.h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

} // namespace engine
