#pragma once
// A private resource folder that mirrors the generated resources by symlinks
// but holds none of the shipped levels, so a test sees exactly the level files
// it writes itself (the file service falls back to the resources for a level
// that the levels folder lacks).
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

inline void linkResourcesWithoutLevels(const std::string& into) {
    namespace fs = std::filesystem;
    fs::create_directories(into);
    for (const auto& entry : fs::directory_iterator(SP_DEFAULT_RES_DIR)) {
        if (entry.path().extension() == ".lvl") continue;
        std::error_code ec;
        fs::create_symlink(entry.path(), fs::path(into) / entry.path().filename(), ec);
    }
}

} // namespace testsupport
