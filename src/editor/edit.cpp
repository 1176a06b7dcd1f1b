#include "editor/edit.h"

#include "editor/Dispatcher.h"
#include "editor/LayerPanel.h"
#include "editor/Selection.h"
#include "editor/Tools.h"
#include "editor/loadEditor.h"
#include "editor/unloadStage.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/Text.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"

namespace game::editor {

void EditorOutside::notBuilt(const std::string& operation) { engine::log(operation + ": not built yet"); }

bool EditorOutside::save(const std::string& levelName) {
    notBuilt("editSave " + levelName);
    return false;
}

void EditorOutside::toggleCam(int /*shown*/) { notBuilt("toggleCam"); }

edit::edit()
    : tools_(std::make_unique<Tools>(*this)), selection_(std::make_unique<Selection>(*this)),
      layers_(std::make_unique<LayerPanel>(*this)), dispatcher_(std::make_unique<Dispatcher>(*this)),
      unload_(std::make_unique<unloadStage>(*this)),
      outside_(std::make_unique<EditorOutside>()) {}

edit::~edit() = default;

bool edit::pickObject(engine::Event& event) { return !dead() && selection_->pickObject(event); }
bool edit::objTouch(engine::Event& event) { return !dead() && selection_->objTouch(event); }
void edit::focuse(engine::Group* obj) { selection_->focuse(obj); }
void edit::removeFocuse() { selection_->removeFocuse(); }
void edit::lockLayer(int layer) { layers_->lockLayer(layer); }
void edit::unlockLayer(int layer) { layers_->unlockLayer(layer); }
bool edit::tochLayer(engine::Event& event) { return !dead() && layers_->tochLayer(event); }
bool edit::tapCb(engine::Event& event) { return !dead() && dispatcher_->tapCb(event); }
bool edit::linkSettings(engine::Event& /*event*/) {
    outside_->notBuilt("linkSettings");
    return false;
}

bool edit::loadObjects(engine::Event& /*event*/) {
    outside_->notBuilt("loadObjects");
    return false;
}

void edit::buttonPick(const std::string& tool) { tools_->buttonPick(tool); }
void edit::rotatePick(const std::string& stepId) { tools_->rotatePick(stepId); }
void edit::toggleLayerBtn(const std::string& id) { tools_->toggleLayerBtn(id); }

void edit::openEditor(const std::string& levelName) {
    auto chrome = require<loadEditor>();
    chrome->setLevel(levelName);
    chrome->build();
}

void edit::reset() {
    state_ = EditorState{};
    controls_.clear();
    tools_->reset();
    dispatcher_ = std::make_unique<Dispatcher>(*this);
    if (sprite_) sprite_->removeSelf();
    sprite_ = {};
}

void edit::init() {
    reset();
    sprite_ = engine::display::newGroup();
    sprite_->name = "editr_edrt";
}

void edit::storeLayers(engine::Group* group) {
    if (!group) return;
    if (group != globals().level_display.get() && group->name != "level_display") return;
    state_.stageRoot = engine::ObjRef<engine::Group>(group);
    state_.homeX = group->x;
    state_.homeY = group->y;
}

void edit::storeButtons(engine::DisplayObject* control) {
    if (!control) return;
    controls_.store(*control);
    if (control->id == "90degon") rotatePick("15deg");
}

void edit::updateFocuseText(const std::string& kind, const std::string& text) {
    auto chrome = require<loadEditor>();
    if (kind == "mode") {
        chrome->updateObjectText("mode", text);
    } else if (kind == "obj") {
        chrome->updateObjectText("obj", text);
        const engine::Group* obj = state_.focusObject.get();
        const auto* f = obj ? obj->findData<leveldata::LevelObject>() : nullptr;
        chrome->updateObjectText("layer", f ? "Layer(" + f->layer.toText() + ")" : "");
    }
}

void edit::setTitle(engine::DisplayObject& title, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(&title)) t->setText(text);
}

std::string edit::levelName() const { return require<loadEditor>()->levelName(); }

} // namespace game::editor
