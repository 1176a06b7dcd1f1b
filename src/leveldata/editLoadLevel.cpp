/*
 * Finds a level's text, splits it into records and refused lines, and hands both to a LevelPass
 * that builds into the current level root. loadLevel deals with the file and passes its text to
 * loadText, which does the building; both answer with a report of problems by line. The level root
 * must exist before a load, and the root's holding group is reused from one load to the next.
 */
#include "leveldata/editLoadLevel.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelObject.h"
#include "leveldata/LevelPass.h"
#include "leveldata/editorData.h"
#include "shell/Game.h"
#include "shell/file.h"

namespace game::leveldata {
namespace {

namespace files = engine::files;

// The hidden group of the level root where objects wait for their layer.
engine::Group* holdingGroup(engine::Group& root) {
    // A child that bears the name but is not a group is passed over, and a new group is then made.
    for (const auto& child : root.children())
        if (child->name == editLoadLevel::kHoldingGroup)
            if (auto* group = dynamic_cast<engine::Group*>(child.get())) return group;
    auto group = engine::display::newGroup(&root);
    group->name = editLoadLevel::kHoldingGroup;
    group->isVisible = false;
    return group.get();
}

void note(LevelLoadReport& report, int line, const std::string& why) {
    engine::log(line > 0 ? engine::text::lineError(line, why) : why);
    report.problems.push_back({line, why, false});
}

} // namespace

bool LevelLoadReport::hasErrors() const {
    for (const LineProblem& p : problems)
        if (!p.warning) return true;
    return false;
}

int linesBuiltNothing(const LevelLoadReport& report) {
    std::set<int> lines;
    for (const LineProblem& p : report.problems)
        if (!p.warning && p.line > 0) lines.insert(p.line);
    return static_cast<int>(lines.size());
}

// The scale is read once, so a later change of img_scale does not reach a module that is already
// loaded.
editLoadLevel::editLoadLevel() : shapeDivisor_(globals().img_scale == 1 ? 2 : 1) {}

int editLoadLevel::nextStone() {
    const int stone = stoneCounter_;
    // The counter runs 1, 2, 3 and back to 1, as 3 % 3 + 1 is 1.
    stoneCounter_ = stoneCounter_ % 3 + 1;
    return stone;
}

std::optional<std::string> levelPath(const std::string& levelName) {
    const std::string name = levelName + ".lvl";
    auto fileService = require<file>();
    if (fileService->desktopFileAccess()) return fileService->getPath(name);
    return files::pathFor(name, files::Dir::Resource);
}

LevelLoadReport editLoadLevel::loadLevel(const std::string& levelName, bool isEditor, bool) {
    if (reset_) {
        LevelLoadReport report;
        note(report, 0, "loadLevel was removed");
        return report;
    }
    const auto path = levelPath(levelName);
    if (!path || !files::exists(*path)) {
        engine::log("File doesn't exist");
        // A missing file is still loaded as an empty level, so the camera is cleared and the
        // holding group made; an unreadable file returns below without touching the root. The
        // file's own problem is then put first in the report.
        LevelLoadReport report = loadText("", isEditor);
        report.problems.insert(report.problems.begin(), {0, "no level file " + levelName + ".lvl", false});
        return report;
    }
    const auto text = files::readAll(*path, files::Mode::Binary);
    if (!text) {
        LevelLoadReport report;
        note(report, 0, "the level file " + levelName + ".lvl cannot be read");
        return report;
    }
    LevelLoadReport report = loadText(*text, isEditor);
    report.found = true;
    return report;
}

LevelLoadReport editLoadLevel::loadText(std::string_view text, bool isEditor) {
    LevelLoadReport report;
    auto root = globals().level_display;
    if (!root) {
        note(report, 0, "no level root to build into");
        return report;
    }
    require<editorData>();
    // A level without a camera record leaves CAM empty, whatever the last load left.
    if (CameraFields* cam = root->findData<CameraFields>()) cam->camera.reset();
    LevelText level = readLevelText(text);
    for (const LineProblem& p : level.problems) {
        engine::log(engine::text::lineError(p.line, p.text));
        report.problems.push_back(p);
    }
    LevelPass pass(*this, isEditor, *holdingGroup(*root), report);
    // Records and refused lines in line order, so that placeholders keep their places.
    auto refused = level.refused.begin();
    for (LevelRecord& record : level.records) {
        for (; refused != level.refused.end() && refused->first < record.line; ++refused)
            if (isEditor) pass.placeholder(refused->first, refused->second, 6);
        pass.build(record);
    }
    // Refused lines after the last record are still left, or all of them when the text held no
    // record.
    for (; refused != level.refused.end(); ++refused)
        if (isEditor) pass.placeholder(refused->first, refused->second, 6);
    return report;
}

void copyBehaviour(engine::DisplayObject& object, const LevelRecord& record) {
    LevelObject& fields = object.data<LevelObject>();
    for (Field f : behaviourFields()) {
        LevelValue* own = fields.field(f);
        // A field for which the object has no slot is skipped.
        if (own && !own->isF()) *own = record[f];
    }
}

} // namespace game::leveldata
