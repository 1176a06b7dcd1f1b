/*
 * Opens each font once per resolved path and pixel size, keeping the handle in a static map for
 * later calls.
 */
#include "engine/display/detail/FontCache.h"

#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine::fonts {

TTF_Font* face(const std::string& file, int px, TTF_Direction direction, const char* script) {
    static std::map<std::pair<std::string, int>, TTF_Font*> open;
    if (!Engine::hasCurrent()) return nullptr;
    const std::string path = Engine::current().resourcePath(file);
    const auto key = std::make_pair(path, px);
    auto it = open.find(key);
    if (it == open.end()) {
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        if (!f) log("Unable to open font: " + path);
        // A failed open is stored as null too, so it is logged once and not tried again.
        it = open.emplace(key, f).first;
    }
    if (TTF_Font* f = it->second) {
        // Set on every call, because callers with different directions or scripts share this
        // handle.
        TTF_SetFontDirection(f, direction);
        TTF_SetFontScriptName(f, script);
    }
    return it->second;
}

} // namespace engine::fonts
