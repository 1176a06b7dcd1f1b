#pragma once
// Where the game's files lie. The save file is always in the documents
// directory; any other name (a level file) resolves only with desktop file
// access, which the desktop simulators have and a developer build (useEditor
// or useTester) grants, so a shipped game reads level files only from its own
// data.
#include <optional>
#include <string>
#include <string_view>

#include "engine/modules/Module.h"

namespace game {

class file : public engine::Module {
public:
    static constexpr const char* kName = "file";

    // Settles the file access once, from the device and the build switches.
    file();

    // Whether the name's file opens for reading. With inDocuments only the
    // save file has a path; without it a name needs desktop file access.
    bool Exist(std::string_view name, bool inDocuments = false) const;
    // The save file's path in the documents directory. With desktop file
    // access, any other plain name's path: in the levels directory when the
    // file is there or not in the resources (so the editor writes there), else
    // in the resource directory. Otherwise nothing, after the
    // "PATH NOT FOUND!!" line.
    std::optional<std::string> getPath(std::string_view name) const;
    // Removes the name's file from the documents directory; a missing file is
    // no error, and the backup of the save file stays.
    void deleteFile(std::string_view name) const;

    bool desktopFileAccess() const { return desktopAccess_; }

private:
    std::optional<std::string> desktopPath(std::string_view name) const;

    bool desktopAccess_ = false;
    bool macSimulator_ = false;
};

} // namespace game
