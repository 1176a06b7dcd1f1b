#pragma once
// The level editor's controller (table edit). It runs inside a level built in
// editor mode: the level's layer groups are the document and every chrome
// control and every placed object calls back into it. The class is thin: it
// holds the state and the control registry and owns one part per concern
// (tools, selection, layer panel, command dispatcher).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/ControlRegistry.h"
#include "editor/EditorState.h"
#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/modules/Module.h"
#include "leveldata/CatalogueRow.h"
#include "shell/ScreenServices.h"

namespace game::editor {

class Tools;
class Selection;
class LayerPanel;
class Dispatcher;
class unloadStage;
class LevelFiles;
class LevelList;
class TilePopup;
class HandMode;
class ConfigPopup;
struct ListRow;

// What "loadEditor" and "Level editor tools" do that the editor calls by name
// and that lives outside this module (or is not built yet): a seam, so tests
// record the calls.
class EditorOutside {
public:
    virtual ~EditorOutside() = default;
    // The joint and motor pop-up for one end ("linkA", "linkB") of obj.
    virtual void openJointPopup(engine::Group* obj, const std::string& which);
    // The level writer for this level; true when the file was written.
    virtual bool save(const std::string& levelName);
    // The saved level played as the game plays it (the test run).
    virtual void playSaved(const std::string& levelName);
    // Shows (1) or hides (0) the level's camera guide.
    virtual void toggleCam(int shown);
    // A pending gear or link target pick completed with this object (the
    // links and gears of "Level editor tools").
    virtual void completeGearPick(engine::Group& target);
    virtual void completeLinkPick(engine::Group& target);
    // loadObj of "Level editor tools": an editor object built from a
    // catalogue row, or a copy of an object; null when nothing was built.
    virtual engine::Group* loadObj(const leveldata::CatalogueRow& entry);
    virtual engine::Group* loadDupe(engine::Group& source);
    virtual bool dupeObject(engine::Group& source);
    // Puts a placed object at the view centre on the edit layer and selects it.
    virtual void addObjectToLevel(engine::Group& obj);
};

// The layer the writer saves for a placed object; a camera keeps its saved
// fields on its camera record, so it gets the layer there too.
void setObjectLayer(engine::Group& obj, int layer);

// MODE after a level is read: "Loaded: NAME", and how many lines built nothing.
std::string loadedText(const std::string& name, int linesBuiltNothing);

class edit : public engine::Module, public EditorHooks {
public:
    static constexpr const char* kName = "edit";

    edit();
    ~edit() override;

    // ---- EditorHooks ----
    bool pickObject(engine::Event& event) override;
    bool objTouch(engine::Event& event) override;
    void openEditor(const std::string& levelName) override;
    void storeLayers(engine::Group* group) override;
    void lockLayer(int layer) override;
    int editLayer() override { return state_.editLayer; }
    void focuse(engine::Group* obj) override;
    void levelRead(int linesBuiltNothing) override;
    bool backKey() override;
    bool holdQuit(std::function<void()> quit) override;

    // ---- state and registry ----
    // Back to the initial values of a fresh editor (every visit starts so).
    void reset();
    // Makes the root sprite group "editr_edrt"; called by new of loadEditor.
    void init();
    engine::ObjRef<engine::Group> getSprite() const { return sprite_; }
    void storeButtons(engine::DisplayObject* control);
    // "right": the "layer-1" button; "getLayer": editLayer; others nothing.
    engine::DisplayObject* getOFFSETright() const { return controls_.find("layer-1"); }
    TileState& getOFFSETisTile() { return state_.tile; }
    std::optional<int> getOFFSETgetLayer() const { return state_.editLayer; }

    void buttonPick(const std::string& tool);
    void rotatePick(const std::string& stepId);
    void toggleLayerBtn(const std::string& id);
    void toggleScroller() { state_.popupOpen = !state_.popupOpen; }
    void updateFocuseText(const std::string& kind, const std::string& text);
    // The layer panel's title text.
    void setTitle(engine::DisplayObject& title, const std::string& text);
    // The level being edited (the "LVL" line's name).
    std::string levelName() const;
    void removeFocuse();
    void unlockLayer(int layer);
    bool tochLayer(engine::Event& event);
    bool tapCb(engine::Event& event);
    // The link buttons' joint pop-up and the object list: not built yet.
    bool linkSettings(engine::Event& event);
    bool loadObjects(engine::Event& event);
    void tapFromBar(const ListRow& row);
    void placeFromPalette(const leveldata::CatalogueRow& entry);
    // A button of the editor's pop-ups, drawn from its frame ("x.png").
    engine::DisplayObject* popupButton(engine::Group& into, const std::string& frameFile);
    // The sheet of that name at the art's resolution (name + dis_scale),
    // through the sprite-sheet grabber; null when it cannot be read.
    const engine::GrabbedSheet* grabbedSheet(const std::string& name);

    EditorState& state() { return state_; }
    const ControlRegistry& controls() const { return controls_; }
    Tools& tools() { return *tools_; }
    Selection& selection() { return *selection_; }
    LayerPanel& layers() { return *layers_; }
    Dispatcher& dispatcher() { return *dispatcher_; }
    unloadStage& unload() { return *unload_; }
    LevelFiles& files() { return *files_; }
    LevelList& levelList() { return *levelList_; }
    EditorOutside& outside() { return *outside_; }
    TilePopup& tilePopup() { return *tilePopup_; }
    HandMode& hand() { return *hand_; }
    ConfigPopup& configPopup() { return *configPopup_; }
    // Cancels every open pop-up (tile, behaviour, colour, joint): nothing is written.
    void closePopups();
    // Cancels the pop-ups that edit this object (before it is deleted).
    void closePopupsHolding(const engine::Group& obj);
    void setOutside(std::unique_ptr<EditorOutside> o) { outside_ = std::move(o); }

private:
    EditorState state_;
    ControlRegistry controls_;
    engine::ObjRef<engine::Group> sprite_;
    std::unique_ptr<Tools> tools_;
    std::unique_ptr<Selection> selection_;
    std::unique_ptr<LayerPanel> layers_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<unloadStage> unload_;
    std::unique_ptr<LevelFiles> files_;
    std::unique_ptr<LevelList> levelList_;
    std::unique_ptr<EditorOutside> outside_;
    std::unique_ptr<TilePopup> tilePopup_;
    std::unique_ptr<HandMode> hand_;
    std::unique_ptr<ConfigPopup> configPopup_;
};

} // namespace game::editor
