// The frame benchmark's scene (support/Scenes.h) drawn on plain SDL2, without
// our engine: the reference our own frame is held to. The software renderer
// draws into a 480 x 320 surface, one pixel per point, as the engine's
// headless renderer does, and every frame is flushed so it is drawn whole.
//
// BM_ReferenceRenderCopyEx is the reference: each image and text one
// SDL_RenderCopyEx (alpha and colour modulation on the texture).
// BM_ReferenceRenderGeometry draws the same quads as SDL_RenderGeometry
// triangles, batched per texture, the way a plain vertex path would.
// "turned:1" is the scene as it is; "turned:0" draws every image upright, to
// show what the rotation itself costs each way.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/Scenes.h"

namespace {

constexpr int kW = 480, kH = 320, kFrames = 8, kSide = 32;

struct Sprite {
    SDL_Texture* tex;
    SDL_Rect src;
    SDL_FRect dst;  // centred on the scene's position
    double angle;
    SDL_Color mod;
};

// A software renderer on a surface with the scene's textures, all made
// before the timing starts; everything goes with it.
class PlainScene {
public:
    PlainScene() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        r_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        addImages();
        addTexts();
    }
    ~PlainScene() {
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(surface_);
    }
    PlainScene(const PlainScene&) = delete;
    PlainScene& operator=(const PlainScene&) = delete;

    bool ok() const { return r_ && textures_.size() > 1; }
    SDL_Renderer* renderer() const { return r_; }
    const std::vector<Sprite>& sprites() const { return sprites_; }

    void clear() {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
    }

private:
    SDL_Texture* texture(SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures_.push_back(t);
        return t;
    }
    static SDL_FRect centred(double x, double y, double w, double h) {
        return {float(x - w / 2), float(y - h / 2), float(w), float(h)};
    }
    void addImages() {
        SDL_Texture* strip = texture(testsupport::makeStripSurface(kFrames, kSide, kSide));
        if (!strip) return;
        for (const auto& b : testsupport::busyImages(kFrames))
            sprites_.push_back({strip, {(b.frame - 1) * kSide, 0, kSide, kSide}, centred(b.x, b.y, kSide, kSide),
                                b.rotation, {255, 255, 255, static_cast<Uint8>(std::lround(255 * b.alpha))}});
    }
    void addTexts() {
        const std::string font = std::string(SP_DEFAULT_RES_DIR) + "/fonts/DejaVuSans.ttf";
        for (const auto& t : testsupport::busyTexts()) {
            TTF_Font* f = TTF_OpenFont(font.c_str(), t.size);
            if (!f) return;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, t.text.c_str(), SDL_Color{255, 255, 255, 255});
            TTF_CloseFont(f);
            if (!s) return;
            const int w = s->w, h = s->h;
            SDL_Texture* tex = texture(s);
            if (!tex) return;
            sprites_.push_back({tex, {0, 0, w, h}, centred(t.x, t.y, w, h), 0,
                                {Uint8(t.r), Uint8(t.g), Uint8(t.b), 255}});
        }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    std::vector<Sprite> sprites_;
};

void drawCopyEx(SDL_Renderer* r, const Sprite& s, bool turned) {
    SDL_SetTextureColorMod(s.tex, s.mod.r, s.mod.g, s.mod.b);
    SDL_SetTextureAlphaMod(s.tex, s.mod.a);
    SDL_RenderCopyExF(r, s.tex, &s.src, &s.dst, turned ? s.angle : 0, nullptr, SDL_FLIP_NONE);
}

// The sprite's rotated corners, clockwise from top-left, as vertices.
void appendQuad(const Sprite& s, bool turned, std::vector<SDL_Vertex>& v, std::vector<int>& idx) {
    int tw = 0, th = 0;
    SDL_QueryTexture(s.tex, nullptr, nullptr, &tw, &th);
    const double a = turned ? s.angle * M_PI / 180 : 0, c = std::cos(a), sn = std::sin(a);
    const double cx = s.dst.x + s.dst.w / 2.0, cy = s.dst.y + s.dst.h / 2.0;
    const double hx[4] = {-s.dst.w / 2.0, s.dst.w / 2.0, s.dst.w / 2.0, -s.dst.w / 2.0};
    const double hy[4] = {-s.dst.h / 2.0, -s.dst.h / 2.0, s.dst.h / 2.0, s.dst.h / 2.0};
    const float u0 = float(s.src.x) / tw, u1 = float(s.src.x + s.src.w) / tw;
    const float v0 = float(s.src.y) / th, v1 = float(s.src.y + s.src.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int base = static_cast<int>(v.size());
    for (int k = 0; k < 4; ++k)
        v.push_back({{float(cx + hx[k] * c - hy[k] * sn), float(cy + hx[k] * sn + hy[k] * c)}, s.mod, uv[k]});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
}

void BM_ReferenceRenderCopyEx(benchmark::State& state) {
    PlainScene scene;
    if (!scene.ok()) return state.SkipWithError("no software renderer or font");
    for (auto _ : state) {
        scene.clear();
        for (const Sprite& s : scene.sprites()) drawCopyEx(scene.renderer(), s, state.range(0));
        SDL_RenderFlush(scene.renderer());
    }
}
BENCHMARK(BM_ReferenceRenderCopyEx)->ArgName("turned")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReferenceRenderGeometry(benchmark::State& state) {
    PlainScene scene;
    if (!scene.ok()) return state.SkipWithError("no software renderer or font");
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (auto _ : state) {
        scene.clear();
        SDL_Texture* batch = nullptr;
        const auto flush = [&] {
            if (!idx.empty()) SDL_RenderGeometry(scene.renderer(), batch, v.data(), int(v.size()), idx.data(), int(idx.size()));
            v.clear();
            idx.clear();
        };
        for (const Sprite& s : scene.sprites()) {
            if (s.tex != batch) flush();
            batch = s.tex;
            appendQuad(s, state.range(0), v, idx);
        }
        flush();
        SDL_RenderFlush(scene.renderer());
    }
}
BENCHMARK(BM_ReferenceRenderGeometry)->ArgName("turned")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
