#pragma once
// The level reader: reads one level file and builds every record into the
// level's layer groups, in play (objects with bodies, registered for replay)
// or for the editor (groups with selection handles that the writer saves
// again). Records are built in line order; widgets, dynamic objects, spawns,
// play links and editor movers go into their layers one frame later, above
// the rest, waiting meanwhile in a hidden holding group of the level root.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modules/Module.h"
#include "leveldata/KindBuilders.h"
#include "leveldata/LevelFormat.h"

namespace game::leveldata {

// What one load did, for the level start (which goes back to the level grid
// when the file is missing) and for tests: every problem with its line.
struct LevelLoadReport {
    bool found = false;  // the file was there and could be read
    int built = 0;       // records that gave an object
    std::vector<LineProblem> problems;

    bool hasErrors() const;
};

// How many lines of the file built nothing (lines with an error; a line
// with only warnings still built its object).
int linesBuiltNothing(const LevelLoadReport& report);

class editLoadLevel : public engine::Module {
public:
    static constexpr const char* kName = "editLoadLevel";
    static constexpr const char* kHoldingGroup = "held_dis";

    // Fixes shapeDivisor from the art scale.
    editLoadLevel();

    // Builds the level levelName ("ep_1_lvl_3"); isEditor builds editor
    // objects. The third argument plays no part.
    LevelLoadReport loadLevel(const std::string& levelName, bool isEditor, bool unused = false);
    // Builds from a level text already read (the file's reading skipped).
    LevelLoadReport loadText(std::string_view text, bool isEditor);
    // Removes loadLevel: later calls build nothing and say so.
    void RESET() { reset_ = true; }

    // 2 with base art (img_scale 1), else 1: the builders divide an object's
    // scale by it to fit the high-resolution shape tables.
    double shapeDivisor() const { return shapeDivisor_; }

    // The builder of each kind; tests and later kinds replace entries.
    KindBuilders& builders() { return builders_; }
    // The editor's views of each kind (empty until the level editor fills them).
    EditorViews& editorViews() { return editorViews_; }

    // Dynamic objects drawn since the module was loaded: it picks the stone
    // variant and runs on across loads while the module stays loaded.
    int nextStone();

private:
    KindBuilders builders_ = KindBuilders::standard();
    EditorViews editorViews_;
    int stoneCounter_ = 1;
    double shapeDivisor_ = 1;
    bool reset_ = false;
};

// The level file's path: through the file service's desktop access (the
// levels directory first) in a developer build, else the resource directory.
std::optional<std::string> levelPath(const std::string& levelName);

// Copies the 22 behaviour fields onto an object, except where it already
// holds the text "f".
void copyBehaviour(engine::DisplayObject& object, const LevelRecord& record);

} // namespace game::leveldata
