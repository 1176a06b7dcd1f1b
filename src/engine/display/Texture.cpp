#include "engine/display/detail/Texture.h"

#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/detail/Renderer.h"

namespace engine {
namespace {
std::size_t& liveBytes() {
    static std::size_t bytes = 0;
    return bytes;
}
} // namespace

Texture::Texture(SDL_Texture* tex, int w, int h) : tex_(tex), w_(w), h_(h) { liveBytes() += bytes(); }

Texture::~Texture() {
    liveBytes() -= bytes();
    if (tex_) SDL_DestroyTexture(tex_);
}

std::size_t Texture::totalBytes() { return liveBytes(); }

namespace graphics {

std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface) {
    if (!surface || !Engine::hasCurrent()) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(Engine::current().renderer().sdl(), surface);
    if (!tex) {
        log(std::string("Texture creation failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(tex, surface->w, surface->h);
}

std::shared_ptr<Texture> loadTexture(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        log("Unable to load image: " + path);
        return nullptr;
    }
    auto tex = textureFromSurface(s);
    SDL_FreeSurface(s);
    return tex;
}

} // namespace graphics
} // namespace engine
