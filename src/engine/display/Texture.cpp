/*
 * Creates renderer textures from surfaces and image files, counts their size and shares pictures
 * by path. With an engine running, loadTexture goes through its cache to readTexture, which keeps
 * a recognised PNG as bytes until Texture::sdl first needs the pixels, and decodes other files at
 * once. The cache holds a strong reference for recent screens and a weak one beyond them, so old
 * pictures are let go only as screenEnded is called.
 */
#include "engine/display/detail/Texture.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/PictureCache.h"
#include "engine/display/detail/Renderer.h"

namespace engine {
namespace {
std::size_t& liveBytes() {
    static std::size_t bytes = 0;
    return bytes;
}

SDL_Texture* makeTexture(SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(Engine::current().renderer().sdl(), surface);
    if (!tex) {
        log(std::string("Texture creation failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

std::uint32_t bigEndian(const unsigned char* b) {
    // Widened before shifting, as a top byte of 0x80 or more would not fit a signed int. Bytes 0,
    // 0, 1, 0xE0 give 480.
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// A PNG's width and height from its header (the signature, then IHDR);
// false when the bytes are no PNG or the size is not a sane one.
bool pngSize(const std::vector<unsigned char>& png, int& w, int& h) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // The 16 bytes compared put the width at offset 16 and the height at 20; 33 bytes is the
    // signature with the whole IHDR chunk, 8 + 4 + 4 + 13 + 4.
    if (png.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) return false;
    const std::uint32_t pw = bigEndian(&png[16]), ph = bigEndian(&png[20]);
    constexpr std::uint32_t kMaxSide = 16384;
    if (pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

} // namespace

// Counts w x h x 4, as the other constructor does for a PNG not decoded yet; the size never
// changes, so the destructor takes off the same amount.
Texture::Texture(SDL_Texture* tex, int w, int h) : tex_(tex), w_(w), h_(h) { liveBytes() += bytes(); }

Texture::Texture(std::string name, std::vector<unsigned char> png, int w, int h)
    : tex_(nullptr), w_(w), h_(h), name_(std::move(name)), png_(std::move(png)) {
    liveBytes() += bytes();
}

Texture::~Texture() {
    liveBytes() -= bytes();
    if (tex_) SDL_DestroyTexture(tex_);
}

SDL_Texture* Texture::sdl() const {
    // Without an engine the bytes stay, so a later call can still decode them.
    if (tex_ || png_.empty() || !Engine::hasCurrent()) return tex_;
    SDL_RWops* rw = SDL_RWFromConstMem(png_.data(), static_cast<int>(png_.size()));
    SDL_Surface* s = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    // The header's size was already reported and counted, so a picture that decodes to another
    // size is refused.
    if (s && (s->w != w_ || s->h != h_)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    if (s) {
        tex_ = makeTexture(s);
        SDL_FreeSurface(s);
    } else {
        log("Unable to load image: " + name_);
    }
    // Emptied after success and failure alike, so decoding is tried once and a failure is logged
    // once.
    png_ = {};
    name_.clear();
    return tex_;
}

std::size_t Texture::totalBytes() { return liveBytes(); }

namespace graphics {

std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface) {
    if (!surface || !Engine::hasCurrent()) return nullptr;
    SDL_Texture* tex = makeTexture(surface);
    return tex ? std::make_shared<Texture>(tex, surface->w, surface->h) : nullptr;
}

namespace {

std::shared_ptr<Texture> readTexture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    if (in.good() || in.eof())
        if (pngSize(bytes, w, h) && Engine::hasCurrent()) return std::make_shared<Texture>(path, std::move(bytes), w, h);
    // Anything else (a JPEG, a damaged header, no file) is decoded at once.
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        log("Unable to load image: " + path);
        return nullptr;
    }
    auto tex = textureFromSurface(s);
    SDL_FreeSurface(s);
    return tex;
}

// What identifies the file a picture was read from.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// The engine's kept pictures by path (see PictureCache.h); the textures belong
// to the engine's renderer, so the cache is one of its services.
class PictureCache {
public:
    explicit PictureCache(Engine&) {}

    std::shared_ptr<Texture> load(const std::string& path) {
        // Taken before the file is read: if the file changes during the read, the stored stamp is
        // the old one and the next load reads again.
        const std::optional<FileStamp> stamp = stampOf(path);
        Entry& e = entries_[path];
        std::shared_ptr<Texture> tex = e.live.lock();
        if (!tex || !stamp || *stamp != e.stamp) {
            tex = readTexture(path);
            // Without a stamp a later change could not be noticed, so the picture is returned but
            // not shared.
            if (!tex || !stamp) {
                entries_.erase(path);
                return tex;
            }
            e.stamp = *stamp;
            e.live = tex;
        }
        e.kept = tex;
        e.screen = screen_;
        return tex;
    }

    void screenEnded() {
        ++screen_;
        for (auto it = entries_.begin(); it != entries_.end();) {
            // A picture last loaded on screen 5 survives the first end (6 - 5 = 1) and is let go
            // at the second (7 - 5 = 2). The unsigned difference holds even when the counter
            // wraps.
            if (screen_ - it->second.screen >= 2) it->second.kept.reset();
            // An entry outlives its kept reference while something else holds the texture, so a
            // later load can still share it.
            it = it->second.live.expired() ? entries_.erase(it) : std::next(it);
        }
    }

    std::size_t kept() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const auto& item) { return item.second.kept != nullptr; }));
    }

private:
    struct Entry {
        FileStamp stamp;
        std::weak_ptr<Texture> live;    // shared while anything holds it
        std::shared_ptr<Texture> kept;  // held for the screens after its last load
        unsigned screen = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    unsigned screen_ = 0;
};

} // namespace

std::shared_ptr<Texture> loadTexture(const std::string& path) {
    // No engine means no cache and no renderer, so this ends in null.
    if (!Engine::hasCurrent()) return readTexture(path);
    return Engine::current().service<PictureCache>().load(path);
}

void screenEnded() {
    if (Engine::hasCurrent()) Engine::current().service<PictureCache>().screenEnded();
}

std::size_t keptPictures() {
    return Engine::hasCurrent() ? Engine::current().service<PictureCache>().kept() : 0;
}

} // namespace graphics
} // namespace engine
