/*
 * Keeps track of whether the stage differs from its file, and guards the steps that would lose
 * changes. The baseline is the text the level writer gives for the stage after a load or a good
 * save; asking for unsaved changes produces that text again and compares. Test runs leave the
 * editor by recording the level's name in editTestRun, and the back key uses that record to find
 * the way back. Delayed callbacks hold the editor weakly, so they do nothing once it is gone.
 */
#include "editor/LevelFiles.h"

#include <set>

#include "editor/SavePrep.h"
#include "editor/edit.h"
#include "editor/loadEditor.h"
#include "editor/unloadStage.h"
#include "engine/core/Log.h"
#include "engine/native/Alert.h"
#include "engine/timer/Timer.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/editSave.h"
#include "level/level.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/l_gameMain.h"

namespace game::editor {
namespace {

// At 30 frames a second a frame lasts about 33 ms, so this wait spans three of them.
constexpr double kSettleMs = 100;

// Every uuid on the stage, and every target that names one, layer by layer.
void collectTargets(const engine::Group& group, std::set<std::string>& uuids,
                    std::vector<std::pair<std::string, std::string>>& targets) {
    for (const auto& child : group.children()) {
        if (const auto* f = child->findData<leveldata::LevelObject>()) {
            if (f->uuid.isSet()) uuids.insert(f->uuid.toText());
            for (const leveldata::LevelValue* t : {&f->targetA, &f->targetB})
                if (t->isSet()) targets.emplace_back(child->name, t->toText());
        }
        if (const auto* g = dynamic_cast<const engine::Group*>(child.get())) collectTargets(*g, uuids, targets);
    }
}

void logLostTargets(const engine::Group& stage) {
    std::set<std::string> uuids;
    std::vector<std::pair<std::string, std::string>> targets;
    collectTargets(stage, uuids, targets);
    // Checked only after the whole walk, since a target may be met before the object it names. A
    // lost target is logged and does not stop the save.
    for (const auto& [name, target] : targets)
        if (!uuids.contains(target)) engine::log("editSave: " + name + " names " + target + ", which is not on the stage");
}

} // namespace

std::optional<std::string> LevelFiles::stageText() const {
    const engine::Group* stage = owner_.state().stageRoot.get();
    if (!stage) return std::nullopt;
    std::string why;
    return require<leveldata::LevelWriter>()->levelText(*stage, why);
}

void LevelFiles::markClean() { clean_ = stageText(); }

void LevelFiles::markCleanSoon() {
    std::weak_ptr<edit> weak = owner_.selfAs<edit>();
    engine::timer::performWithDelay(kSettleMs, [weak](engine::TimerEvent&) {
        if (auto self = weak.lock(); self && !self->dead()) self->files().markClean();
    });
}

// Two optionals are compared: no text on both sides counts as saved, while a stage that gives no
// text against a known baseline counts as unsaved.
bool LevelFiles::unsaved() const { return stageText() != clean_; }

void LevelFiles::askDiscard(std::function<void()> proceed) {
    if (!unsaved()) {
        proceed();
        return;
    }
    std::weak_ptr<edit> weak = owner_.selfAs<edit>();
    engine::native::showAlert("Discard unsaved changes to " + owner_.levelName() + "?", "", {"Discard", "Cancel"},
                              [weak, proceed](const engine::native::AlertEvent& e) {
                                  auto self = weak.lock();
                                  // Buttons count from 1, so index 1 is "Discard"; any other
                                  // outcome drops proceed.
                                  if (self && !self->dead() && e.action == "clicked" && e.index == 1) proceed();
                              });
}

bool LevelFiles::write(const std::string& levelName) {
    engine::Group* stage = owner_.state().stageRoot.get();
    if (!stage) return false;
    // Comes first, so that the target check and the writer both work on the refreshed stage.
    refreshBeforeSave(*stage);
    logLostTargets(*stage);
    if (!require<leveldata::LevelWriter>()->editSave(stage, levelName)) return false;
    // Reached only after a good write; a failed one keeps the old baseline.
    markClean();
    return true;
}

void LevelFiles::playSaved(const std::string& levelName) {
    owner_.unload().clearStage();
    require<editTestRun>()->level = levelName;
    globals().switches.LoadEditor = false;
    require<l_gameMain>()->CoreScreens("nextlevel", levelName);
}

// The editor is up while its chrome and its stage root stand.
bool LevelFiles::editorShown() const {
    const auto display = require<loadEditor>()->getDisplay();
    return owner_.state().stageRoot && display && !display->isRemoved();
}

bool LevelFiles::backKey() {
    // A copy, because the stored name is cleared below while this one is still needed to reopen
    // the level.
    const std::string testRun = require<editTestRun>()->level;
    const auto running = level::current();
    // The key leads back only while the level under test is the one running; otherwise it falls
    // through to the quit pop-up.
    if (!testRun.empty() && !globals().switches.LoadEditor && running && running->state().getLevel() == testRun) {
        require<editTestRun>()->level.clear();
        globals().switches.LoadEditor = true;
        require<l_gameMain>()->CoreScreens("nextlevel", testRun);
        return true;
    }
    if (!editorShown()) return false;
    quitPopup();
    return true;
}

// As on the main menu: the key opens the quit pop-up, and closes it again
// through its cross.
void LevelFiles::quitPopup() {
    auto popup = screenServices().exitGameUI.get();
    if (!popup) return;
    if (auto& open = globals().gameExit)
        popup->onbutton(FakeTap(control(open, &ExitPopupFields::menuButton), "cancel"));
    else
        popup->createUI();
}

bool LevelFiles::holdQuit(std::function<void()> quit) {
    // False leaves quitting to the caller. True means the question is up and quit runs only if the
    // user discards.
    if (!editorShown() || !unsaved()) return false;
    askDiscard(std::move(quit));
    return true;
}

} // namespace game::editor
