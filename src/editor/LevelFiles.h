#pragma once
// The editor's level file: saving through the level writer, the text last
// loaded or saved (so unsaved changes are known by comparing texts), the
// "Discard unsaved changes" question, the test run and the way back from
// it, and the back key's quit pop-up.
#include <functional>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/modules/Module.h"

namespace game::editor {

class edit;

// The level under a test run, kept across the teardowns (the editor's own
// modules start fresh with every level).
class editTestRun : public engine::Module {
public:
    static constexpr const char* kName = "editTestRun";
    std::string level;  // empty: no test run
};

class LevelFiles {
public:
    explicit LevelFiles(edit& owner) : owner_(owner) {}

    // What the writer would write for the stage now; nothing without a stage
    // or when a value cannot be written.
    std::optional<std::string> stageText() const;
    // The stage as it stands is what the file holds (after a load or save).
    void markClean();
    // The baseline a little later: the reader places some kinds one frame late.
    void markCleanSoon();
    bool unsaved() const;
    // Runs proceed at once when nothing is unsaved; else asks first in an
    // alert, and runs it only on "Discard".
    void askDiscard(std::function<void()> proceed);

    // Writes the level file; false when nothing was written. Logs every link
    // or gear target that names no object on the stage.
    bool write(const std::string& levelName);
    // The saved file played as the game plays it; back to the editor with
    // the back key.
    void playSaved(const std::string& levelName);
    bool backKey();
    bool holdQuit(std::function<void()> quit);

private:
    bool editorShown() const;
    void quitPopup();

    edit& owner_;
    std::optional<std::string> clean_;
};

} // namespace game::editor
