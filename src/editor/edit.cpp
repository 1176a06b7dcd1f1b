/*
 * Holds the level editor's state and control registry and passes events, commands and object
 * changes on to the parts that handle them. Events from the level and the chrome enter through
 * edit, which turns them away once the module is dead, and the parts reach each other and the
 * shared state through their owner. EditorOutside carries out work that belongs to other modules,
 * looking them up at the time of the call. A visit starts with init, which resets everything kept
 * from the previous one before the new sprite group and button sheet are made.
 */
#include "editor/edit.h"

#include "editor/ConfigPopup.h"
#include "editor/Dispatcher.h"
#include "editor/HandMode.h"
#include "editor/PopupKit.h"
#include "editor/TilePopup.h"
#include "editor/editPopColorUI.h"
#include "editor/editPopGearUI.h"
#include "editor/LevelFiles.h"
#include "editor/LevelList.h"
#include "editor/ScrollList.h"
#include "editor/LayerPanel.h"
#include "editor/LinkPicks.h"
#include "editor/MoverHandles.h"
#include "editor/ObjectHandles.h"
#include "editor/loadObject.h"
#include "editor/Selection.h"
#include "editor/Tools.h"
#include "editor/loadEditor.h"
#include "editor/unloadStage.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/Text.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "level/level.h"
#include "shell/LG.h"
#include "shell/Game.h"
#include "shell/SpriteGrab.h"

namespace game::editor {

void EditorOutside::openJointPopup(engine::Group* obj, const std::string& which) {
    require<editPopGearUI>()->createGearPop(obj, which);
}

bool EditorOutside::save(const std::string& levelName) { return require<edit>()->files().write(levelName); }

void EditorOutside::playSaved(const std::string& levelName) { require<edit>()->files().playSaved(levelName); }

void EditorOutside::completeGearPick(engine::Group& target) { LinkPicks(*require<edit>()).completeGearPick(target); }

void EditorOutside::completeLinkPick(engine::Group& target) {
    auto ed = require<edit>();
    engine::DisplayObject* source = ed->state().pickSource.get();
    // A mover pick gets the first chance at the target; the general link pick runs when there is
    // no source or the mover pick declines.
    if (source && completeMoverPick(*ed, *source, target)) return;
    LinkPicks(*ed).completeLinkPick(target);
}

engine::Group* EditorOutside::loadObj(const leveldata::CatalogueRow& entry) {
    return require<loadObject>()->loadObj(entry);
}

engine::Group* EditorOutside::loadDupe(engine::Group& source) { return require<loadObject>()->dupe(source); }

bool EditorOutside::dupeObject(engine::Group& source) {
    engine::Group* copy = loadDupe(source);
    if (!copy) return false;
    auto& sel = copy->data<leveldata::EditorObject>();
    // The copy is unlocked and marked as loaded before it is placed, because placing it also
    // selects it.
    sel.isLocked = false;
    sel.pick = "loaded";
    addObjectToLevel(*copy);
    return true;
}

void EditorOutside::addObjectToLevel(engine::Group& obj) {
    auto ed = require<edit>();
    auto layer = leveldata::layerGroup(ed->editLayer());
    // Without a group for the edit layer the object is not inserted, moved or selected.
    if (!layer) return;
    layer->insert(&obj);
    // The object's x and y are local to its layer, so the view centre is converted after the
    // insert. With an unscaled layer shifted 100 to the left, content point (240, 160) becomes
    // (340, 160).
    const engine::Point centre = layer->contentToLocal({240, 160});
    obj.x = centre.x;
    obj.y = centre.y;
    // The layer is written before the object is selected, so anything that reads it during
    // selection finds the new number.
    setObjectLayer(obj, ed->editLayer());
    ed->focuse(&obj);
}

void setObjectLayer(engine::Group& obj, int layer) {
    obj.data<leveldata::LevelObject>().layer = leveldata::LevelValue::number(layer);
    if (leveldata::LevelCamera* cam = leveldata::cameraOf(obj)) cam->layer = leveldata::LevelValue::number(layer);
}

void EditorOutside::toggleCam(int shown) {
    if (auto running = level::current()) running->toggleCam(shown);
}

// Members are built in the order edit.h declares them, so the state and registry exist before the
// first part. A part's constructor may keep the reference but must not reach for a part declared
// after it, whose pointer is still null.
edit::edit()
    : tools_(std::make_unique<Tools>(*this)), selection_(std::make_unique<Selection>(*this)),
      layers_(std::make_unique<LayerPanel>(*this)), dispatcher_(std::make_unique<Dispatcher>(*this)),
      unload_(std::make_unique<unloadStage>(*this)), files_(std::make_unique<LevelFiles>(*this)),
      levelList_(std::make_unique<LevelList>(*this)),
      outside_(std::make_unique<EditorOutside>()), tilePopup_(std::make_unique<TilePopup>(*this)),
      hand_(std::make_unique<HandMode>(*this)), configPopup_(std::make_unique<ConfigPopup>(*this)) {}

// Defined here because the unique_ptr members need the complete part types to delete them, and
// edit.h only declares those.
edit::~edit() = default;

bool edit::pickObject(engine::Event& event) { return !dead() && selection_->pickObject(event); }
bool edit::objTouch(engine::Event& event) { return !dead() && selection_->objTouch(event); }
void edit::focuse(engine::Group* obj) { selection_->focuse(obj); }
void edit::removeFocuse() { selection_->removeFocuse(); }
void edit::lockLayer(int layer) { layers_->lockLayer(layer); }
void edit::unlockLayer(int layer) { layers_->unlockLayer(layer); }
bool edit::tochLayer(engine::Event& event) { return !dead() && layers_->tochLayer(event); }
bool edit::tapCb(engine::Event& event) { return !dead() && dispatcher_->tapCb(event); }
bool edit::linkSettings(engine::Event& event) {
    engine::DisplayObject* button = event.target.get();
    // The second tap of a double tap is ignored, so the pop-up is asked for once. The result is
    // false even when a pop-up was opened.
    if (dead() || !button || event.numTaps > 1 || !state_.focusObject) return false;
    if (button->id == "link_A") outside_->openJointPopup(state_.focusObject.get(), "linkA");
    else if (button->id == "link_B") outside_->openJointPopup(state_.focusObject.get(), "linkB");
    return false;
}

bool edit::loadObjects(engine::Event& /*event*/) {
    if (!dead()) levelList_->openCategories(true);
    return false;
}

void edit::tapFromBar(const ListRow& row) { levelList_->tapFromBar(row); }
void edit::placeFromPalette(const leveldata::CatalogueRow& entry) { levelList_->placeFromPalette(entry); }

// From the editor's grabber sheet; without it, from the chrome's sheet under
// the same names without ".png".
engine::DisplayObject* edit::popupButton(engine::Group& into, const std::string& frameFile) {
    if (state_.editorSheet) return grabButton(into, {frameFile, ""}, nullptr);
    auto sheet = require<LG>()->getImageSheet("is_editorSprites");
    const int frame = sheet ? sheet->frame(LG::cleanPng(frameFile)) : 0;
    // Frames count from 1 here, so 0 stands for a missing sheet or name. The caller then gets null
    // and no button is added to the group.
    if (frame <= 0) return nullptr;
    constexpr double kPopupButton = 40 * 0.6;
    return engine::display::newImageRect(sheet->obj, frame, kPopupButton, kPopupButton, &into).get();
}

const engine::GrabbedSheet* edit::grabbedSheet(const std::string& name) {
    const std::string full = name + globals().dis_scale;
    // A sheet is kept under its full name after the first successful read. A failed read leaves a
    // null entry, so the next call tries again. The cache lives in the state, so the returned
    // pointer should not be kept across reset.
    auto& kept = state_.grabbed[full];
    if (!kept)
        if (auto sheet = grabSheet(full)) kept = std::make_shared<engine::GrabbedSheet>(std::move(*sheet));
    return kept.get();
}

void edit::buttonPick(const std::string& tool) { tools_->buttonPick(tool); }
void edit::rotatePick(const std::string& stepId) { tools_->rotatePick(stepId); }
void edit::toggleLayerBtn(const std::string& id) { tools_->toggleLayerBtn(id); }

void edit::openEditor(const std::string& levelName) {
    require<editTestRun>()->level.clear();
    installEditorViews();
    auto chrome = require<loadEditor>();
    // The name is set before the build, so the chrome is built with the level already known.
    chrome->setLevel(levelName);
    chrome->build();
    // The reader takes the loading spinner down only with a background
    // object; a new level, or one without a background, would keep it
    // spinning over the editor for the whole visit.
    globals().removeLoading();
}

// Replaces the parts listed here, so references to them taken earlier are no longer valid. The
// selection, layer panel, unloader and outside seam stay, which means an outside set through
// setOutside survives a new visit.
void edit::reset() {
    state_ = EditorState{};
    controls_.clear();
    // The recorded home positions belong to the old chrome's groups and would send the new ones to
    // the wrong place.
    tools_->reset();
    dispatcher_ = std::make_unique<Dispatcher>(*this);
    files_ = std::make_unique<LevelFiles>(*this);
    levelList_ = std::make_unique<LevelList>(*this);
    tilePopup_ = std::make_unique<TilePopup>(*this);
    hand_->moveActive("off");  // its listener leaves the stage root with it
    hand_ = std::make_unique<HandMode>(*this);
    configPopup_ = std::make_unique<ConfigPopup>(*this);
    if (sprite_) sprite_->removeSelf();
    sprite_ = {};
}

void edit::init() {
    // Must come first: it replaces the state that the button sheet is stored in and removes the
    // previous sprite group.
    reset();
    sprite_ = engine::display::newGroup();
    sprite_->name = "editr_edrt";
    if (auto sheet = grabSheet("editorSprites")) state_.editorSheet = std::make_shared<engine::GrabbedSheet>(*sheet);
}

void edit::closePopups() {
    tilePopup_->cancel();
    configPopup_->cancel();
    require<editPopColorUI>()->cancel();
    require<editPopGearUI>()->cancel();
}

void edit::closePopupsHolding(const engine::Group& obj) {
    // Pop-ups that edit some other object stay open, hence the question before each cancel.
    if (configPopup_->holds(obj)) configPopup_->cancel();
    if (auto colour = require<editPopColorUI>(); colour->holds(obj)) colour->cancel();
    if (auto gear = require<editPopGearUI>(); gear->holds(obj)) gear->cancel();
}

void edit::storeLayers(engine::Group* group) {
    if (!group) return;
    // Groups other than the level's root are ignored, so they cannot overwrite the root and its
    // home position.
    if (group != globals().level_display.get() && group->name != "level_display") return;
    state_.stageRoot = engine::ObjRef<engine::Group>(group);
    state_.homeX = group->x;
    state_.homeY = group->y;
    // What a missing file opens with, or what the reader builds 1 ms later.
    files_->markCleanSoon();
}

// With the name "cave", 0 gives "Loaded: cave", 1 adds ", 1 line built nothing" and 3 adds ", 3
// lines built nothing".
std::string loadedText(const std::string& name, int linesBuiltNothing) {
    std::string text = "Loaded: " + name;
    if (linesBuiltNothing == 1) text += ", 1 line built nothing";
    else if (linesBuiltNothing > 1) text += ", " + std::to_string(linesBuiltNothing) + " lines built nothing";
    return text;
}

void edit::levelRead(int linesBuiltNothing) {
    // A read in which every line built something leaves the mode text alone; the clean mark is
    // requested either way.
    if (linesBuiltNothing > 0) updateFocuseText("mode", loadedText(levelName(), linesBuiltNothing));
    files_->markCleanSoon();
}

bool edit::backKey() { return !dead() && files_->backKey(); }

// For a dead editor the callback is neither stored nor called, and false tells the caller so.
bool edit::holdQuit(std::function<void()> quit) { return !dead() && files_->holdQuit(std::move(quit)); }

void edit::storeButtons(engine::DisplayObject* control) {
    if (!control) return;
    controls_.store(*control);
    // Lights 15 degrees as the starting step. This acts on the marks registered so far, so
    // "90degon" has to come after the other three, or a later one would miss being hidden.
    if (control->id == "90degon") rotatePick("15deg");
}

void edit::updateFocuseText(const std::string& kind, const std::string& text) {
    auto chrome = require<loadEditor>();
    if (kind == "mode") {
        chrome->updateObjectText("mode", text);
    } else if (kind == "obj") {
        chrome->updateObjectText("obj", text);
        // The layer text comes from the selected object and not from the argument, so focusObject
        // must be up to date before this call. Layer 3 shows as "Layer(3)"; no selection clears
        // the text.
        const engine::Group* obj = state_.focusObject.get();
        const auto* f = obj ? obj->findData<leveldata::LevelObject>() : nullptr;
        chrome->updateObjectText("layer", f ? "Layer(" + f->layer.toText() + ")" : "");
    }
}

void edit::setTitle(engine::DisplayObject& title, const std::string& text) {
    // A control that is not a text object is left unchanged.
    if (auto* t = dynamic_cast<engine::Text*>(&title)) t->setText(text);
}

std::string edit::levelName() const { return require<loadEditor>()->levelName(); }

} // namespace game::editor
