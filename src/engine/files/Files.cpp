#include "engine/files/Files.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine::files {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGameDir = "spiritportal";

bool makeDirs(const std::string& dir, fs::perms perms) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return false;
    fs::permissions(dir, perms, ec);
    return true;
}

// The per-user private temporary directory, made once per process.
std::string privateTemp() {
    static std::string dir = [] {
        const fs::perms own = fs::perms::owner_all;
        if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
            const std::string d = std::string(run) + "/" + kGameDir;
            if (makeDirs(d, own)) return d;
        }
        std::string base;
        if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) base = cache;
        else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.cache";
        else base = fs::temp_directory_path().string();
        makeDirs(base, fs::perms::owner_all);
        std::string templ = base + "/" + kGameDir + "-XXXXXX";
        if (mkdtemp(templ.data())) return templ;
        log("Unable to make a private temporary directory");
        return base;
    }();
    return dir;
}

} // namespace

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == '@';
        if (!ok) return false;
    }
    return true;
}

std::string resourceDir() { return Engine::current().config().resourceDir; }

std::string documentsDir() {
    std::string dir = Engine::current().config().documentsDir;
    if (dir.empty()) {
        static const std::string pref = [] {
            char* p = SDL_GetPrefPath("", kGameDir);
            std::string s = p ? p : "";
            SDL_free(p);
            if (!s.empty() && s.back() == '/') s.pop_back();
            return s;
        }();
        dir = pref;
    }
    makeDirs(dir, fs::perms::owner_all);
    return dir;
}

std::string temporaryDir() { return privateTemp(); }

std::optional<std::string> pathFor(std::string_view name, Dir dir) {
    if (!isPlainName(name)) return std::nullopt;
    const std::string n(name);
    switch (dir) {
        case Dir::Resource: {
            const std::string p = resourceDir() + "/" + n;
            if (!exists(p)) return std::nullopt;
            return p;
        }
        case Dir::Documents: return documentsDir() + "/" + n;
        case Dir::Temporary: return temporaryDir() + "/" + n;
    }
    return std::nullopt;
}

std::optional<std::string> readAll(const std::string& path, Mode) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool writeAll(const std::string& path, std::string_view data) {
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

bool exists(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

bool remove(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool copy(const std::string& from, const std::string& to) {
    auto data = readAll(from);
    return data && writeAll(to, *data);
}

} // namespace engine::files
