#pragma once
// GPU (or software) textures, shared by the sheets and images that use them and
// freed with the last. Texture bytes are counted for the debug display.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Texture {
public:
    Texture(SDL_Texture* tex, int w, int h);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return tex_; }
    int width() const { return w_; }
    int height() const { return h_; }
    std::size_t bytes() const { return static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4; }

    // Bytes held by all live textures of this process.
    static std::size_t totalBytes();

private:
    SDL_Texture* tex_;
    int w_, h_;
};

namespace graphics {
// Loads a PNG or JPEG; null (and a log line) when it cannot.
std::shared_ptr<Texture> loadTexture(const std::string& path);
// Makes a texture from a surface (kept by the caller).
std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface);
} // namespace graphics

} // namespace engine
