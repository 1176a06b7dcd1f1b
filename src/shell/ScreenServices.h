#pragma once
// What the shell needs of the level and the screens that later subsystems
// own: one interface per module, each in a slot under the module name the
// teardown unloads it by, and the typed fields of their groups that the
// screen switch, the hardware keys and the system events set, read and press.
// This is the shell's only way to reach a later subsystem. Each subsystem
// folder fills its slots once, from the composition root:
//
//     services.level = provide<LevelRuntime, level>();
//
// The shell asks a slot for its module at call time (loading a fresh one
// after a teardown); it never keeps one across a callback. A step whose slot
// is empty is skipped. Tests put fakes in the slots.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // The touch listener of glass and props that shatter when touched (their
    // myEvent "onTouchKillself" or "TrackVel_TKS"). Without the dispatcher
    // nothing happens.
    virtual bool onTouchKillSelf(engine::Event& /*event*/) { return false; }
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

// l_volUI: the volume box the volume keys show.
class VolumeUI {
public:
    virtual ~VolumeUI() = default;
    // Builds vol_dis, transparent, with the dots of the current volume.
    virtual void createUI() = 0;
    // Paints dots 1 to lit green, the rest white; nothing without a box.
    virtual void paintVolumeDots(int lit) = 0;
};

inline constexpr int kVolumeDots = 10;
// The dots a volume lights: its whole tenths (0.3 lights three).
int litDots(double volume);

// l_exitGameUI: the quit pop-up, gameExit while it is open.
class ExitGameUI {
public:
    virtual ~ExitGameUI() = default;
    virtual void createUI() = 0;
    // A tap on one of its buttons, by tapId: "check" quits, "cancel" closes.
    virtual void onbutton(const engine::Event& tap) = 0;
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

// l_gameNetworkUI: the game-network screen in gameNetwork_dis.
class GameNetworkUI {
public:
    virtual ~GameNetworkUI() = default;
    virtual void createUI() = 0;
    virtual void onbutton(const engine::Event& tap) = 0;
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
    bool keptAcrossTeardown = false;           // else every screen teardown unloads it

    explicit operator bool() const { return static_cast<bool>(load); }
    std::shared_ptr<I> get() const { return load ? load() : nullptr; }
    bool isLoaded() const { return load && Game::current().modules.isLoaded(name); }
};

// The slot of a module class T that implements I.
template <class I, engine::NamedModule T>
ServiceSlot<I> provide() {
    Game::current().modules.declare<T>();
    return {T::kName, [] { return std::shared_ptr<I>(require<T>()); }};
}

// The same for a module whose state outlives the screens (a login, a pop-up
// the shell owns).
template <class I, engine::NamedModule T>
ServiceSlot<I> provideKept() {
    ServiceSlot<I> slot = provide<I, T>();
    slot.keptAcrossTeardown = true;
    return slot;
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
    ServiceSlot<ExitGameUI> exitGameUI;             // "l_exitGameUI", kept
    ServiceSlot<CutScene> cutScene;                 // "l_cutScene_01"
    ServiceSlot<Credits> credits;                   // "l_credits"
    ServiceSlot<GameNetworkUI> gameNetworkUI;       // "l_gameNetworkUI"
    ServiceSlot<Leaderboard> leaderboard;           // "l_leaderboard", kept
    ServiceSlot<engine::Module> editLoadLevel;      // loaded with a level; the switch calls nothing of it
    ServiceSlot<EditorHooks> editorHooks;           // "edit"

    // The modules of later subsystems without a slot that every teardown
    // unloads too, so that they start fresh: their own kName, added at
    // registration with unloadAtTeardown<T>().
    std::vector<std::string> teardownModules;

    template <engine::NamedModule T>
    void unloadAtTeardown() {
        Game::current().modules.declare<T>();
        teardownModules.emplace_back(T::kName);
    }
    // What every teardown unloads of the later subsystems: the modules of the
    // filled slots not kept across it, then teardownModules.
    std::vector<std::string> teardownModuleNames() const;
};

inline ScreenServices& screenServices() { return *Game::current().screens; }

// ---- the group fields the switch reads and writes ----

// mainMenu_dis: the back button (buttonObj and backbutton are the same image)
// and the group holding it, which the switch fades; the rating heart.
struct MainMenuFields : engine::Component {
    engine::ObjRef<> backbutton, buttonObj;
    engine::ObjRef<engine::Group> backButton;
    engine::ObjRef<> heartr;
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

// gameSkill_dis: its mode and park position, the controls the back key
// presses and the skill-point counter (a BitmapText).
struct SkillScreenFields : engine::Component {
    std::string mode;  // "mainMenu" or "game"
    double Orgin = 0;
    engine::ObjRef<> nextLvlButton, backbutton, INFOEXIT;
    engine::ObjRef<> SKILLPOINTS;
};

// credits_dis.
struct CreditsFields : engine::Component {
    engine::ObjRef<> backbutton;
};

// cutScene.
struct CutSceneFields : engine::Component {
    engine::ObjRef<> exitBut;
};

// gameExit: the cross (id "cancel") and the tick (id "check").
struct ExitPopupFields : engine::Component {
    engine::ObjRef<> menuButton, replayButton;
};

// gameUI_dis: the pause gear and, during a time freeze, its back control.
struct LevelHudFields : engine::Component {
    engine::ObjRef<> GearBut, FREEZEBACK;
};

// gameWin_dis.
struct LevelCompleteFields : engine::Component {
    engine::ObjRef<> nextLevelBut;
};

// gameLost_dis.
struct LevelFailFields : engine::Component {
    engine::ObjRef<> replayButton;
};

// gameBombUI_dis.
struct BombPopupFields : engine::Component {
    engine::ObjRef<> Button;
};

// The typed fields F of a group, or null when the group or its fields are absent.
template <class F>
F* fieldsOf(const engine::ObjRef<engine::Group>& group) {
    return group ? group->findData<F>() : nullptr;
}

// A control of a group's typed fields, absent when the group, its fields or
// the control are: control(g.gameSkill_dis, &SkillScreenFields::backbutton).
template <class F>
engine::ObjRef<> control(const engine::ObjRef<engine::Group>& group, engine::ObjRef<> F::*field) {
    const F* f = fieldsOf<F>(group);
    return f ? f->*field : engine::ObjRef<>();
}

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
