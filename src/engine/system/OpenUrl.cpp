/*
 * Takes a web address through a shape check, a per-engine record and then SDL, in that order. An
 * address that fails the check is logged and goes no further. The record is made before SDL is
 * asked, so it also holds addresses SDL could not open, and a headless engine stops there.
 */
#include "engine/system/OpenUrl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine::system {
namespace {

struct OpenedUrls {
    explicit OpenedUrls(Engine&) {}
    std::vector<std::string> urls;
};

// Folds only s, so prefix has to be lower case already.
bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(s[k])) != prefix[k]) return false;
    return true;
}

} // namespace

bool isWebAddress(const std::string& url) {
    std::size_t hostStart = 0;
    if (startsWithNoCase(url, "https://")) hostStart = 8;
    else if (startsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (url.size() <= hostStart || url[hostStart] == '/' || url.size() > 2048) return false;
    // Printable ASCII only: anything else must arrive percent-encoded.
    return std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

bool openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        log("Refused to open a web page: not an http or https address");
        return false;
    }
    Engine& engine = Engine::current();
    engine.service<OpenedUrls>().urls.push_back(url);
    if (engine.headless()) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("Unable to open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& openedURLs() { return Engine::current().service<OpenedUrls>().urls; }

} // namespace engine::system
