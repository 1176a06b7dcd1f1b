#include "engine/files/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine::files {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGameDir = "spiritportal";
constexpr std::size_t kMaxNameBytes = 255;  // NAME_MAX on Linux file systems
// writeAll's temporary file is the target's name and this suffix, whose Xs
// mkstemp replaces with six letters or digits.
constexpr std::string_view kWriteSuffix = ".XXXXXX";

// A refused name goes into the log escaped and shortened, so it cannot forge
// log lines or flood the log.
std::string printable(std::string_view name) {
    std::string out;
    for (unsigned char c : name.substr(0, 80)) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (name.size() > 80) out += "...";
    return out;
}

// Makes dir (and its parents) when missing. A new directory is private; one
// that exists keeps its mode, since it may be a directory the user named.
void ensureDir(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return;
    fs::create_directories(dir, ec);
    if (!ec) fs::permissions(dir, fs::perms::owner_all, ec);
}

// Whether d is, or has just been made as, a real directory (not a link) owned
// by us with mode 0700.
bool ownPrivateDir(const std::string& d) {
    if (::mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    return (st.st_mode & 07777) == 0700 || ::chmod(d.c_str(), 0700) == 0;
}

// A mkdtemp directory under base, removed at exit (the process owns it alone).
std::string madeTempUnder(const std::string& base) {
    static std::string* made = nullptr;  // outlives every static destructor the exit handler runs after
    std::string templ = base + "/" + kGameDir + "-XXXXXX";
    if (!::mkdtemp(templ.data())) return {};
    if (!made) {
        made = new std::string(templ);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*made, ec);
        });
    }
    return templ;
}

} // namespace

std::string makePrivateTemporaryDir() {
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') {
        const std::string d = std::string(run) + "/" + kGameDir;
        if (ownPrivateDir(d)) return d;
    }
    std::string cache;
    if (const char* c = std::getenv("XDG_CACHE_HOME"); c && *c == '/') cache = c;
    else if (const char* home = std::getenv("HOME"); home && *home == '/') cache = std::string(home) + "/.cache";
    if (!cache.empty()) {
        ensureDir(cache);
        if (std::string d = madeTempUnder(cache); !d.empty()) return d;
    }
    // A fresh 0700 directory inside the shared one, never the shared one itself.
    std::error_code ec;
    if (std::string d = madeTempUnder(fs::temp_directory_path(ec).string()); !d.empty()) return d;
    log("Unable to make a private temporary directory");
    return {};
}

namespace {

const std::string& prefPath() {
    static const std::string pref = [] {
        char* p = SDL_GetPrefPath("", kGameDir);
        std::string s = p ? p : "";
        SDL_free(p);
        if (!s.empty() && s.back() == '/') s.pop_back();
        return s;
    }();
    return pref;
}

// Opens a regular file for reading without blocking on a FIFO or device; -1 otherwise.
int openRegular(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeFully(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a rename durable: the directory entry is flushed too.
void syncDirOf(const std::string& path) {
    const std::string dir = fs::path(path).parent_path().string();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == '@';
        if (!ok) return false;
    }
    return true;
}

std::string resourceDir() { return Engine::current().config().resourceDir; }

std::string documentsDir() {
    const std::string& given = Engine::current().config().documentsDir;
    std::string dir = given.empty() ? prefPath() : given;
    ensureDir(dir);
    return dir;
}

std::string temporaryDir() {
    static const std::string dir = makePrivateTemporaryDir();
    return dir;
}

std::string levelsDir() {
    std::string dir = Engine::current().config().levelsDir;
    ensureDir(dir);
    return dir;
}

std::optional<std::string> pathFor(std::string_view name, Dir dir) {
    if (!isPlainName(name)) {
        log("Refused file name \"" + printable(name) + "\": only letters, digits and _ - . @ are allowed");
        return std::nullopt;
    }
    const std::string n(name);
    if (dir == Dir::Resource) {
        const std::string p = resourceDir() + "/" + n;
        if (!exists(p)) return std::nullopt;
        return p;
    }
    const std::string base = dir == Dir::Documents   ? documentsDir()
                             : dir == Dir::Temporary ? temporaryDir()
                                                     : levelsDir();
    if (base.empty()) {
        // No --levels-dir is the normal case; the other two are always expected.
        if (dir != Dir::Levels) log("No " + std::string(dir == Dir::Documents ? "documents" : "temporary") + " directory");
        return std::nullopt;
    }
    return base + "/" + n;
}

std::optional<std::string> readAll(const std::string& path, Mode) {
    const int fd = openRegular(path);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

// Whether path is a file that holds exactly data already.
bool holds(const std::string& path, std::string_view data) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != data.size())
        return false;
    const std::optional<std::string> now = readAll(path);
    return now && *now == data;
}

} // namespace

bool writeAll(const std::string& path, std::string_view data) {
    // The same bytes again would cost two disk flushes and change nothing: the
    // game saves at a level's result and again at exit, often unchanged.
    if (holds(path, data)) return true;
    std::string tmp = path + std::string(kWriteSuffix);
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // A replaced file keeps its mode; a new one is private to the user.
    if (struct stat old {}; ::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    bool ok = writeFully(fd, data);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirOf(path);
    return true;
}

namespace {

// Whether name is target's name followed by a filled-in kWriteSuffix.
bool isWriteLeftover(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + kWriteSuffix.size() || !name.starts_with(target)) return false;
    name.remove_prefix(target.size());
    if (name.front() != '.') return false;
    for (char c : name.substr(1))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

} // namespace

int removeWriteLeftovers(const std::string& path) {
    const fs::path target(path);
    const std::string name = target.filename().string();
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec, statEc;
    int removed = 0;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& found = it->path();
        // Never through a link: only a file writeAll itself made goes.
        if (!isWriteLeftover(found.filename().string(), name) || !fs::is_regular_file(it->symlink_status(statEc)))
            continue;
        if (::unlink(found.c_str()) == 0) ++removed;
    }
    return removed;
}

bool exists(const std::string& path) {
    const int fd = openRegular(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool copy(const std::string& from, const std::string& to) {
    auto data = readAll(from);
    return data && writeAll(to, *data);
}

} // namespace engine::files
