#pragma once
// GPU (or software) textures, shared by the sheets and images that use them and
// freed with the last. Texture bytes are counted for the debug display.
//
// A PNG is read whole when loaded, but decoded only when first drawn: a
// headless run draws only for screenshots, so most of its pictures never need
// their pixels, and decoding a level's sheets is most of what a level start
// costs. The size comes from the file's header, and a later change to the file
// changes nothing.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(SDL_Texture* tex, int w, int h);
    // A PNG's bytes (of that name, for the log), decoded on first use.
    Texture(std::string name, std::vector<unsigned char> png, int w, int h);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a deferred PNG first; null (and a log line, once) when its
    // bytes do not decode. Drawing a null texture draws nothing.
    SDL_Texture* sdl() const;
    bool decoded() const { return tex_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    std::size_t bytes() const { return static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4; }

    // Bytes held by all live textures of this process.
    static std::size_t totalBytes();

private:
    mutable SDL_Texture* tex_;
    int w_, h_;
    mutable std::string name_;               // a deferred PNG's file, until decoded
    mutable std::vector<unsigned char> png_;  // and its bytes
};

namespace graphics {
// Loads a PNG or JPEG; null (and a log line) when it cannot. A picture loaded
// before from the same, unchanged file is shared (see PictureCache.h).
std::shared_ptr<Texture> loadTexture(const std::string& path);
// Makes a texture from a surface (kept by the caller).
std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface);
} // namespace graphics

} // namespace engine
