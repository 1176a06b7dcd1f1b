#pragma once
// What the screen switch needs of the level and the screens that other
// subsystems own: one interface per module, each in a slot under the module
// name the teardown unloads it by, and the fields of their groups that the
// switch sets and reads. A module registers itself once at start-up:
//
//     screenServices().level = provide<LevelRuntime, level>();
//
// The switch asks a slot for its module at call time (loading a fresh one
// after a teardown); it never keeps one across a callback. A step whose slot
// is empty is skipped.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/runtime/Event.h"
#include "shell/Game.h"

namespace game {

// level (table lvl): builds, runs, pauses and tears down a level.
class LevelRuntime {
public:
    virtual ~LevelRuntime() = default;
    virtual void setLevel(const std::string& levelName) = 0;
    // lvl.new: builds and starts the level chosen by setLevel; returns level_display.
    virtual engine::ObjRef<engine::Group> newLevel() = 0;
    // The per-frame rule check, removed before nilLVL.
    virtual engine::ListenerHandle lostCondition() = 0;
    virtual void nilLVL() = 0;
    virtual void levelPause(bool fxOnly = false) = 0;
    virtual void levelResume() = 0;
    virtual void LevelGUItap(engine::Event& event) = 0;
    virtual bool getLevelStat() = 0;
    // Takes the reset copies of a built object for replay and lists it. The
    // level reader calls it once an object's position, rotation and fields are
    // set; a runtime without replay ignores it.
    virtual void addResetObject(const engine::ObjRef<>& /*obj*/) {}
};

// levelEvents (table EVT): the collision dispatcher.
class LevelEvents {
public:
    virtual ~LevelEvents() = default;
    virtual engine::ListenerHandle onCollision() = 0;
    virtual void nilEVT() = 0;
    // A kill bar's collision listener: kills what touches it. Without the
    // dispatcher nothing is killed.
    virtual bool killObject(engine::Event& /*event*/) { return false; }
};

// edit: the listeners the level reader puts on editor objects, looked up when
// the event fires.
class EditorHooks {
public:
    virtual ~EditorHooks() = default;
    // The tap that selects an object for editing.
    virtual bool pickObject(engine::Event& event) = 0;
    // The touch of a move box (drags the object) or a move circle (turns it).
    virtual bool objTouch(engine::Event& event) = 0;
};

// pluseEvents (table PE).
class PulseEvents {
public:
    virtual ~PulseEvents() = default;
    virtual void nilPULS() = 0;
};

// l_levelUI: the HUD.
class LevelUI {
public:
    virtual ~LevelUI() = default;
    // Builds the HUD into gameUI_dis (made when absent) and returns it.
    virtual engine::ObjRef<engine::Group> createlevelUI() = 0;
};

// l_skillUI: the skill screen.
class SkillUI {
public:
    virtual ~SkillUI() = default;
    // mode "mainMenu" or "game" (which parks it at x -W).
    virtual void createUI(const std::string& mode) = 0;
    virtual void skillTap(engine::Event& event) = 0;
    virtual void updateStats() = 0;
};

// l_levelCompleteUI (table LC).
class LevelCompleteUI {
public:
    virtual ~LevelCompleteUI() = default;
    // Builds gameWin_dis one screen height above the view and returns it.
    virtual engine::ObjRef<engine::Group> createUI() = 0;
    // Computes the result and writes the save file.
    virtual void tallyPoints() = 0;
    virtual void tallyScore() = 0;
    virtual void nilLC() = 0;
};

// l_levelFailUI: builds gameLost_dis at y 0.
class LevelFailUI {
public:
    virtual ~LevelFailUI() = default;
    virtual void createUI() = 0;
};

// l_loadMain_menu.
class MainMenu {
public:
    virtual ~MainMenu() = default;
    // Builds the main menu into mainMenu_dis and returns it.
    virtual engine::ObjRef<engine::Group> loadMenuONE() = 0;
    virtual void onConfig(engine::Event& event) = 0;
};

// l_ep_menu: builds the carousel into epMenu_dis.
class EpisodeMenu {
public:
    virtual ~EpisodeMenu() = default;
    virtual void newMenu() = 0;
};

// l_ep_level_menu: builds episode e's grid into levelMenu_dis[e] and sets its _slider.
class LevelMenu {
public:
    virtual ~LevelMenu() = default;
    virtual void newGrid(int episode) = 0;
};

// slider_lvl, held by each grid.
class LevelSlider {
public:
    virtual ~LevelSlider() = default;
    // speed in points per second.
    virtual void slideTo(int page, double speed, int episode) = 0;
};

// l_volUI: builds vol_dis, transparent.
class VolumeUI {
public:
    virtual ~VolumeUI() = default;
    virtual void createUI() = 0;
};

// l_cutScene_01 (table V): ends by sending "nextlevel" "ep_1_lvl_1".
class CutScene {
public:
    virtual ~CutScene() = default;
    virtual void createUI() = 0;
    virtual void onExit(engine::Event& event) = 0;
};

// l_credits (table V).
class Credits {
public:
    virtual ~Credits() = default;
    virtual void onTap(engine::Event& event) = 0;
};

// l_leaderboard.
class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    virtual void authorize() = 0;
};

// A module behind an interface, by name.
template <class I>
struct ServiceSlot {
    std::string name;
    std::function<std::shared_ptr<I>()> load;  // the loaded instance, else a fresh one

    explicit operator bool() const { return static_cast<bool>(load); }
    std::shared_ptr<I> get() const { return load ? load() : nullptr; }
    bool isLoaded() const { return load && Game::current().modules.isLoaded(name); }
};

// The slot of a module class T that implements I.
template <class I, engine::NamedModule T>
ServiceSlot<I> provide() {
    return {T::kName, [] { return std::shared_ptr<I>(require<T>()); }};
}

struct ScreenServices {
    ServiceSlot<LevelRuntime> level;                // "level"
    ServiceSlot<LevelEvents> levelEvents;           // "levelEvents"
    ServiceSlot<PulseEvents> pluseEvents;           // "pluseEvents"
    ServiceSlot<LevelUI> levelUI;                   // "l_levelUI"
    ServiceSlot<SkillUI> skillUI;                   // "l_skillUI"
    ServiceSlot<LevelCompleteUI> levelCompleteUI;   // "l_levelCompleteUI"
    ServiceSlot<LevelFailUI> levelFailUI;           // "l_levelFailUI"
    ServiceSlot<MainMenu> mainMenu;                 // "l_loadMain_menu"
    ServiceSlot<EpisodeMenu> epMenu;                // "l_ep_menu"
    ServiceSlot<LevelMenu> levelMenu;               // "l_ep_level_menu"
    ServiceSlot<VolumeUI> volUI;                    // "l_volUI"
    ServiceSlot<CutScene> cutScene;                 // "l_cutScene_01"
    ServiceSlot<Credits> credits;                   // "l_credits"
    ServiceSlot<Leaderboard> leaderboard;           // "l_leaderboard"
    ServiceSlot<engine::Module> editLoadLevel;      // loaded with a level; the switch calls nothing of it
    ServiceSlot<EditorHooks> editorHooks;           // "edit"
};

inline ScreenServices& screenServices() { return *Game::current().screens; }

// ---- the group fields the switch reads and writes ----

// mainMenu_dis: the back button (buttonObj and backbutton are the same image)
// and the group holding it, which the switch fades.
struct MainMenuFields : engine::Component {
    engine::ObjRef<> backbutton, buttonObj;
    engine::ObjRef<engine::Group> backButton;
};

// On the back button: "mainmenu", "epmenu", "levelmenu" or "gamelevelmenu".
struct MenuBackMode : engine::Component {
    std::string mode = "mainmenu";
};

// epMenu_dis.
struct EpisodeMenuFields : engine::Component {
    int cEP = 1;      // the episode whose grid is shown
    double Orgin = 0;  // where the carousel parks
};

// gameSkill_dis.
struct SkillScreenFields : engine::Component {
    std::string mode;  // "mainMenu" or "game"
    double Orgin = 0;
};

// levelMenu_dis[e].
struct LevelGridFields : engine::Component {
    std::shared_ptr<LevelSlider> _slider;
};

// level_display.
struct LevelDisplayFields : engine::Component {
    // Absent while playing, else "paused", "turorial", "avatar",
    // "avatar_nextlevel", "ftime", "wonlevel", "lostlevel", "spiritBomb" or
    // "credits_ingame".
    std::optional<std::string> GUI_MODE;
    bool levelWon = false;  // set once the level is won
};

} // namespace game
