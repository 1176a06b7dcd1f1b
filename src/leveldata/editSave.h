#pragma once
// The level writer: the editor's layers back into the level file, one line
// of 94 values for every saved group standing directly in one of the seven
// layer groups, layers in the order they stand in the root, objects back to
// front. The whole text is made first and written in one safe step
// (temporary file, then rename), so a failed save leaves the old file whole.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/modules/Module.h"

namespace game::leveldata {

// The module editSave (its operation bears the module's name, so the class
// cannot).
class LevelWriter : public engine::Module {
public:
    static constexpr const char* kName = "editSave";

    // Writes levelName's file at the file service's path. False, with a log
    // line and the old file left as it was, for a missing root, a name that
    // is not "ep_N_lvl_M" (N 1 to 9, M 1 to 99), a value that a line cannot
    // hold, no path or a failed write.
    bool editSave(engine::Group* stageGroup, const std::string& levelName);
    // The same, written at the given path.
    bool saveTo(engine::Group* stageGroup, const std::string& levelName, const std::string& path);

    // The whole text the writer would write for this stage now; nothing when
    // a value cannot be written (why says which).
    std::optional<std::string> levelText(const engine::Group& stageGroup, std::string& why) const;
    // The lines of one layer group; nothing when a value cannot be written
    // (why says which).
    std::optional<std::string> saveChildren(const engine::Group& layerGroup, std::string& why) const;
    // The 94 values of one saved object.
    std::vector<std::string> getObjInfo(const engine::DisplayObject& object) const;

    // What writes the text; tests replace it to fail a write.
    std::function<bool(const std::string&, std::string_view)> write;

    LevelWriter();
};

// Whether a level name is one the writer takes.
bool isLevelName(std::string_view name);

} // namespace game::leveldata
