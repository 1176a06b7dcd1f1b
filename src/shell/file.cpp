/*
 * Turns a file name into a path and answers whether that file is there. The constructor settles
 * from the environment and switches whether names other than the save file may resolve at all.
 * Exist and getPath both leave the choice between the levels and the resource directory to
 * desktopPath. No path is cached, so each call looks at the disk anew.
 */
#include "shell/file.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/system/System.h"
#include "shell/Game.h"
#include "shell/SaveRecords.h"

namespace game {
namespace files = engine::files;
namespace sys = engine::system;

namespace {

// A name from the editor's pop-up must not break the log into forged lines.
std::string printable(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

} // namespace

file::file()
    : desktopAccess_(sys::desktopFileAccess(globals().switches.useEditor || globals().switches.useTester)),
      macSimulator_(sys::environment() == "simulator" && sys::platformName() == "Mac OS X") {}

// Here the flag picks the directory, while getPath goes by the name: without inDocuments even the
// save file's name is looked up through desktopPath.
bool file::Exist(std::string_view name, bool inDocuments) const {
    std::optional<std::string> path;
    if (inDocuments) {
        if (name == kSaveFileName) path = files::pathFor(name, files::Dir::Documents);
    } else if (desktopAccess_) {
        path = desktopPath(name);
    }
    return path && files::exists(*path);
}

std::optional<std::string> file::getPath(std::string_view name) const {
    if (name == kSaveFileName) return files::pathFor(name, files::Dir::Documents);
    if (desktopAccess_)
        if (auto path = desktopPath(name)) return path;
    engine::log("PATH NOT FOUND!! file name = " + printable(name) + "   mac = " + (macSimulator_ ? "true" : "false"));
    return std::nullopt;
}

void file::deleteFile(std::string_view name) const {
    if (auto path = files::pathFor(name, files::Dir::Documents)) files::remove(*path);
}

std::optional<std::string> file::desktopPath(std::string_view name) const {
    // The name is joined to the resource directory by hand below, so anything but a plain name
    // must stop here.
    if (!files::isPlainName(name)) return std::nullopt;
    const std::string resource = files::resourceDir() + "/" + std::string(name);
    const std::optional<std::string> levels = files::pathFor(name, files::Dir::Levels);
    if (levels && (files::exists(*levels) || !files::exists(resource))) return levels;
    return resource;
}

} // namespace game
