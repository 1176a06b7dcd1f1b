/*
 * Leads the user from the pick lists to a level on the stage or an object in it. Episodes lead to
 * levels, and a chosen level is either loaded, reported as unreadable or offered for creation;
 * object categories lead to a palette in the right bar. Loading and creating both go through
 * askDiscard first, then clear the stage, set the level's name and bring the stage root home. The
 * editor state's popupOpen flag is shared by the lists and the create pop-up, and paletteShown
 * tells whether an old palette must go first.
 */
#include "editor/LevelList.h"

#include <cstdio>
#include <filesystem>

#include "editor/ChromeFields.h"
#include "editor/LevelFiles.h"
#include "editor/buttonScroller.h"
#include "editor/edit.h"
#include "editor/loadEditor.h"
#include "editor/unloadStage.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "level/level.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/editLoadLevel.h"
#include "leveldata/editorData.h"
#include "shell/Game.h"
#include "shell/file.h"
#include "shell/main.h"

namespace game::editor {
namespace {

namespace d = engine::display;

constexpr double kPopW = 200, kPopH = 80, kPopButtonGap = 80, kPaletteDX = 0, kPaletteDY = -140;

std::vector<ListRow> pickRows(const std::vector<leveldata::PickerRow>& rows) {
    std::vector<ListRow> out;
    for (const auto& r : rows) out.push_back({r.name, "", std::nullopt});
    return out;
}

} // namespace

void LevelList::openEpisodes() {
    auto list = require<buttonScroller>();
    list->init();
    list->createButtonScroller("Episodes", pickRows(require<leveldata::editorData>()->getEpisodes()));
    owner_.state().popupOpen = true;
}

void LevelList::openCategories(bool withEvent) {
    // Runs before the early return, so the edit layer's button is updated even when no list opens.
    owner_.toggleLayerBtn("layer-" + std::to_string(owner_.state().editLayer));
    if (owner_.state().popupOpen || !withEvent) return;
    auto list = require<buttonScroller>();
    list->init();
    list->createButtonScroller("Level Objects", pickRows(require<leveldata::editorData>()->getLevelTypeObjests()));
    owner_.state().popupOpen = true;
}

void LevelList::tapFromBar(const ListRow& row) {
    require<buttonScroller>()->exit();
    // The titles compared here are the ones the lists are opened with, so a title has to change in
    // both places or its rows stop responding.
    if (row.title == "Level Objects") {
        palette(row.name);
    } else if (row.title == "Episodes") {
        // Tested after the exit above: the level list opens only if popupOpen is clear by then.
        if (owner_.state().popupOpen) return;
        auto list = require<buttonScroller>();
        list->init();
        list->createButtonScroller("Levels", pickRows(require<leveldata::editorData>()->getLevel(row.name)));
        owner_.state().popupOpen = true;
    } else if (row.title == "Levels") {
        chosenLevel(row.name);
    }
}

// The category's palette replaces the one shown, in the right bar above its
// bottom backdrop (the bar's second child), its rows in the bar's column.
void LevelList::palette(const std::string& category) {
    EditorState& s = owner_.state();
    auto palette = require<objectScroller>();
    if (s.paletteShown) palette->exit();
    std::vector<ListRow> rows;
    for (auto& entry : require<leveldata::editorData>()->getLevelObjests(category))
        rows.push_back({entry.name.value_or(""), category, entry});
    palette->init();
    auto base = palette->createButtonScroller(category, std::move(rows));
    engine::Group* bar = require<loadEditor>()->bar("slide_right");
    const engine::DisplayObject* backdrop = bar ? bar->child(2) : nullptr;
    // The backdrop sits in the same bar, so its position can be used directly once the palette is
    // inserted: a backdrop at y 300 puts the palette at 160. With the bar or backdrop missing the
    // palette is still made and marked as shown, only not placed.
    if (base && bar && backdrop) {
        bar->insert(base);
        base->x = backdrop->x + kPaletteDX;
        base->y = backdrop->y + kPaletteDY;
    }
    s.paletteShown = true;
    s.popupOpen = false;
}

void LevelList::chosenLevel(const std::string& name) {
    // The selection is dropped at once, before any question is asked, and stays dropped if the
    // user cancels.
    owner_.state().focusObject = {};
    if (require<file>()->Exist(name + ".lvl")) {
        // The answer may come much later, so the callback owns a copy of the name and checks that
        // the editor still lives.
        owner_.files().askDiscard([weak = std::weak_ptr<edit>(owner_.selfAs<edit>()), name] {
            if (auto self = weak.lock(); self && !self->dead()) self->levelList().loadLevel(name);
        });
        return;
    }
    const auto path = leveldata::levelPath(name);
    // With an error code, exists reports a failure through it instead of throwing.
    std::error_code ec;
    if (path && std::filesystem::exists(*path, ec)) {
        // There but unreadable: never offered for creation, which would empty it.
        owner_.updateFocuseText("mode", "Cannot read: " + name);
        return;
    }
    owner_.updateFocuseText("mode", "");
    owner_.updateFocuseText("obj", "");
    createPopUP(name + " Not Found!", "Create " + name + " ?", name);
}

void LevelList::setLevel(const std::string& name) {
    if (auto running = level::current()) running->setLevel(name);
    require<loadEditor>()->setLevel(name);
    require<loadEditor>()->setLevelText(name);
}

void LevelList::homeStage() {
    engine::Group* root = owner_.state().stageRoot.get();
    if (!root) return;
    // Undoes what hand mode leaves on the root: its zoom, the reference point moved when a finger
    // lifts, and its pan.
    root->xScale = root->yScale = 1;
    root->xReference = root->yReference = 0;
    root->x = owner_.state().homeX;
    root->y = owner_.state().homeY;
}

void LevelList::loadLevel(const std::string& name) {
    // The old stage is cleared before the name changes and the new level is read.
    owner_.unload().clearStage();
    setLevel(name);
    const auto report = require<leveldata::editLoadLevel>()->loadLevel(name, true, false);
    homeStage();
    owner_.updateFocuseText("mode", loadedText(name, leveldata::linesBuiltNothing(report)));
    owner_.updateFocuseText("obj", "");
    // Sets the new baseline; until it is taken, the stage is still compared with the previous one.
    owner_.files().markCleanSoon();
}

void LevelList::createPopUP(const std::string& title, const std::string& info, const std::string& levelName) {
    EditorState& s = owner_.state();
    if (s.createPopup) return;
    auto display = require<loadEditor>()->getDisplay();
    auto pop = d::newGroup(display ? display.get() : nullptr);
    pop->name = "pop_dis";
    // The panel is centred on (240, 160): left is 240 - 100 = 140 and top is 160 - 40 = 120. The
    // buttons below land at x 200 and 280 and y 200, on the panel's bottom edge.
    const double left = 240 - kPopW / 2, top = 160 - kPopH / 2;
    auto panel = d::newRoundedRect(left, top, kPopW, kPopH, 4, pop);
    panel->setFillColor(0, 70, 98);
    panel->setStrokeColor(50, 110, 122);
    panel->strokeWidth = 3;
    auto texts = d::newGroup(pop);
    texts->name = "pop_Text";
    newRetinaText({.text = title, .x = 240, .y = top + 18, .size = 14, .r = 255, .g = 255, .b = 0, .parent = texts});
    newRetinaText({.text = info, .x = 240, .y = top + 38, .size = 12, .r = 0, .g = 255, .b = 0, .parent = texts});
    const struct {
        const char *frame, *id;
        double dx;
    } buttons[] = {{"btn-on-delet.png", "delet", -kPopButtonGap / 2}, {"btn-on-check.png", "check", kPopButtonGap / 2}};
    for (const auto& b : buttons) {
        engine::DisplayObject* button = owner_.popupButton(*pop, b.frame);
        if (!button) continue;
        button->x = 240 + b.dx;
        button->y = top + kPopH;
        // The button itself carries the answer: its id is the choice and its name the level, and
        // tapPop reads both back.
        button->id = b.id;
        button->name = levelName;
        addObjEvent(*button, "tap", engine::makeListener([](engine::Event& e) {
                        auto ed = Game::current().modules.loaded<edit>();
                        return ed && !ed->dead() && ed->levelList().tapPop(e);
                    }));
    }
    s.createPopup = pop;
    s.popupOpen = true;  // only one at a time
}

void LevelList::closePopup() {
    EditorState& s = owner_.state();
    if (engine::Group* pop = s.createPopup.get()) {
        // Children count from 1 and are removed from the last down, so a removal does not shift
        // the ones still to come.
        for (long i = pop->numChildren(); i >= 1; --i)
            if (engine::DisplayObject* c = pop->child(i)) removeWithListeners(*c);
        removeWithListeners(*pop);
        // Cleared only when a pop-up was really standing, so that a call without one leaves the
        // flag of an open list alone.
        s.popupOpen = false;
    }
    s.createPopup = {};
}

bool LevelList::tapPop(engine::Event& event) {
    engine::DisplayObject* button = event.target.get();
    if (!button) return true;
    // Copied before closePopup, which removes the button they are read from.
    const std::string id = button->id, name = button->name;
    closePopup();
    // Any other id, such as "delet", only closes the pop-up.
    if (id == "check")
        owner_.files().askDiscard([weak = std::weak_ptr<edit>(owner_.selfAs<edit>()), name] {
            if (auto self = weak.lock(); self && !self->dead()) self->levelList().create(name);
        });
    return true;
}

// The file is made only when none of that name exists (an exclusive create),
// and the writer then fills it with the cleared stage.
void LevelList::create(const std::string& name) {
    // No path and a failed open end the same way, before clearStage, so the stage on screen is
    // kept when the file cannot be made.
    const auto path = require<file>()->getPath(name + ".lvl");
    std::FILE* handle = path ? std::fopen(path->c_str(), "wx") : nullptr;
    if (!handle) {
        engine::log("Create file failed!");
        return;
    }
    engine::log("Created file");
    owner_.unload().clearStage();
    // The name is set after the old stage is cleared and before the save, so the new level is
    // already the current one when it is written.
    setLevel(name);
    owner_.outside().save(name);
    owner_.updateFocuseText("mode", "Created: " + name);
    owner_.updateFocuseText("obj", "");
    homeStage();
    std::fclose(handle);
}

void LevelList::placeFromPalette(const leveldata::CatalogueRow& entry) {
    engine::Group* obj = owner_.outside().loadObj(entry);
    if (!obj) return;
    // The object's editor fields are set before addObjectToLevel receives it. When loadObj gives
    // no object, nothing is added.
    auto& sel = obj->data<leveldata::EditorObject>();
    sel.isLocked = false;
    sel.pick = "loaded";
    owner_.outside().addObjectToLevel(*obj);
}

} // namespace game::editor
