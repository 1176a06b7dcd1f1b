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
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
    // The level's episode ("1" to "3") and number (1 to 30), from its LevelName.
    virtual std::string getEP() = 0;
    virtual int getLV() = 0;
    // Closes the tutorial overlay (tutorial_dis), clears GUI_MODE and resumes play.
    virtual void tut_resume() = 0;
    // Stops the level's listeners, manager work, emitters and particles.
    virtual void cleanStage() = 0;
    // The level is being played: started, running, neither won nor lost, and
    // no panel, tutorial, freeze or pop-up up. A suspension pauses only then.
    virtual bool isPlaying() { return false; }
    // The level's state as name and value (flags 0 or 1), for scripts and tests.
    virtual std::vector<std::pair<std::string, std::string>> stateLines() { return {}; }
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
    // Builds the score board into the HUD at each level start.
    virtual void createScoreBoard() {}
    // The border sensors' collision listener: a spirit that flies out escapes.
    virtual bool killGhost(engine::Event& /*event*/) { return false; }
    // Releases a dead creature's spirit, once per creature (the spirit bomb's flyers).
    virtual void spawnGhost(const engine::ObjRef<>& /*creature*/) {}
    // The HUD-button sensors' listener: a spirit behind a button fades it.
    virtual bool buttonCollision(engine::Event& /*event*/) { return false; }
    // A flyer's own collision listener.
    virtual bool COL_FLYER_STATIC(engine::Event& /*event*/) { return false; }
    // The touch listener of glass and props that shatter when touched (their
    // myEvent "onTouchKillself" or "TrackVel_TKS"). Without the dispatcher
    // nothing happens.
    virtual bool onTouchKillSelf(engine::Event& /*event*/) { return false; }
    // The spirit bomb's outright kill of a victim (the victim its own cause).
    virtual void killOutright(const engine::ObjRef<>& /*victim*/) {}
    // A flyer the bomb killed: its own 2000 ms death wait, after which its
    // death counts against s_spawndeath unless the damage counted it already
    // (deathCountReg), and it leaves the tracked list.
    virtual void bombedFlyer(const engine::ObjRef<>& /*flyer*/) {}
    // Releases the creature's spirit unless it has released one (noGhost).
    virtual void releaseSpiritOnce(const engine::ObjRef<>& /*creature*/) {}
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
    // What the level runtime calls while it builds an editor level: the
    // chrome for this level name (setLevel and new of loadEditor), the level's
    // groups (level_display becomes the stage root), and the start locks.
    virtual void openEditor(const std::string& /*levelName*/) {}
    virtual void storeLayers(engine::Group* /*group*/) {}
    virtual void lockLayer(int /*layer*/) {}
    // The layer new objects are placed on (getOFFSET "getLayer").
    virtual int editLayer() { return 6; }
    // Selects an object placed from the palette (addObjectToLevel).
    virtual void focuse(engine::Group* /*obj*/) {}
    // The level file has been read in editor mode: how many of its lines
    // built nothing (for the status line).
    virtual void levelRead(int /*linesBuiltNothing*/) {}
    // The back key in an editor level or its test run; true when the editor
    // took it (the quit pop-up, or the way back from a test run).
    virtual bool backKey() { return false; }
    // Quitting from the quit pop-up: true when the editor first asks whether
    // to discard unsaved changes, and then calls quit itself on "Discard".
    virtual bool holdQuit(std::function<void()> /*quit*/) { return false; }
};

// pluseEvents (table PE).
class PulseEvents {
public:
    virtual ~PulseEvents() = default;
    virtual void nilPULS() = 0;
    // Slash input (the runtime touch listener) on or off.
    virtual void slashLineMode(bool /*on*/) {}
    // The collision dispatcher on or off.
    virtual void runtime_onCollision(bool /*on*/) {}
    // The mood timers of a bobble head and of an animated creature.
    virtual void bobbleHead(const engine::ObjRef<>& /*head*/) {}
    virtual void animatStandard(const engine::ObjRef<>& /*creature*/) {}
    // The hop of a bobble head knocked off its body (its hopDir and myforce set).
    virtual void bobbleHeadJump(const engine::ObjRef<>& /*head*/) {}
    // The touch listener of a spirit's halo: draws the spirit's path.
    virtual bool otherTouch(engine::Event& /*event*/) { return false; }
    // A spirit caught while its path is being drawn: the drawing ends as a
    // drop, and slash input, the spirit bar and the touch focus are back.
    virtual void cancelDrag(const engine::ObjRef<>& /*halo*/) {}
};

// l_levelUI: the HUD.
class LevelUI {
public:
    virtual ~LevelUI() = default;
    // Builds the HUD into gameUI_dis (made when absent) and returns it.
    virtual engine::ObjRef<engine::Group> createlevelUI() = 0;
    // Moves the spirit bar's limit to the current skill_power (after power
    // was bought in the level); nothing without a bar.
    virtual void refreshSpiritBar() = 0;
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

// l_tutorial (table V): the overlays of the tutorial levels, in tutorial_dis.
class Tutorial {
public:
    virtual ~Tutorial() = default;
    virtual void createSlashUI() = 0;
    virtual void createDragUI() = 0;
    virtual void createGlassUI() = 0;
    virtual void createCannonUI() = 0;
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
    // Builds credits_dis; inGame when it follows the last level.
    virtual void createUI(bool inGame) = 0;
    virtual void onTap(engine::Event& event) = 0;
};

// l_spiritBombUI: the pop-up that asks whether to drop a spirit bomb, in
// gameBombUI_dis; its buttons hand their taps to the level's LevelGUItap.
class SpiritBombUI {
public:
    virtual ~SpiritBombUI() = default;
    virtual void createUI() = 0;
};

// l_gameNetworkUI: the game-network screen in gameNetwork_dis.
class GameNetworkUI {
public:
    virtual ~GameNetworkUI() = default;
    virtual void createUI() = 0;
    virtual void onbutton(const engine::Event& tap) = 0;
};

// l_leaderboard: the game network, reached only while the player has it on.
class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    virtual void authorize() = 0;
    // name: a key of the achievement table (Latin-1, as its reporters pass it).
    virtual void unlockAchie(const std::string& name, double progress) = 0;
    virtual void updateHighScore(int episode, double score) = 0;
    virtual void getLeaderboards() = 0;
    virtual void getAchievements() = 0;
    virtual void getFriends(const std::string& message) = 0;
    virtual void getFriendsBasic() = 0;
    virtual void resetAllAchievements() = 0;
};

// Keys of the achievement table that the in-level screens report. The table
// spells them in Latin-1, so the accented one is written in bytes here and
// nowhere typed in again.
namespace achievement {
inline constexpr const char* Dejavu = "D\xE9j\xE0vu";
inline constexpr const char* RelicHunter = "RelicHunter";
inline constexpr const char* TheAdventurer = "TheAdventurer";
inline constexpr const char* TheWarrior = "TheWarrior";
inline constexpr const char* TheAscended = "TheAscended";
inline constexpr const char* WillOWhisperer = "WillOWhisperer";
inline constexpr const char* TheSpiritcollector = "TheSpiritcollector";
inline constexpr const char* ScytheJourneyman = "ScytheJourneyman";
inline constexpr const char* ScytheArtisan = "ScytheArtisan";
inline constexpr const char* ScytheMaster = "ScytheMaster";
} // namespace achievement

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
    ServiceSlot<Tutorial> tutorial;                 // "l_tutorial"
    ServiceSlot<LevelCompleteUI> levelCompleteUI;   // "l_levelCompleteUI"
    ServiceSlot<LevelFailUI> levelFailUI;           // "l_levelFailUI"
    ServiceSlot<MainMenu> mainMenu;                 // "l_loadMain_menu"
    ServiceSlot<EpisodeMenu> epMenu;                // "l_ep_menu"
    ServiceSlot<LevelMenu> levelMenu;               // "l_ep_level_menu"
    ServiceSlot<VolumeUI> volUI;                    // "l_volUI"
    ServiceSlot<ExitGameUI> exitGameUI;             // "l_exitGameUI", kept
    ServiceSlot<CutScene> cutScene;                 // "l_cutScene_01"
    ServiceSlot<Credits> credits;                   // "l_credits"
    ServiceSlot<SpiritBombUI> spiritBombUI;         // "l_spiritBombUI"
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
// and the group holding it, which the switch fades; the rating heart (heart
// the group, its busy flag in its tween; heartb the large heart, heartr the
// red one, heartFlash the flash over it); the developer panel's labels; and
// canMove, set while a level is being started from a grid (the level pagers
// freeze), cleared by the next front-end build with the group.
struct MainMenuFields : engine::Component {
    engine::ObjRef<> backbutton, buttonObj;
    engine::ObjRef<engine::Group> backButton;
    engine::ObjRef<engine::Group> heart;
    engine::ObjRef<> heartb, heartr, heartFlash;
    engine::ObjRef<> editON, editOFF, levelLock, levelUnLock, RESTART, lang_txt;
    std::string ORGLOCK;  // "locked" or "unlocked": the level lock the panel was built with
    bool canMove = false;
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
// presses, the counters (BitmapTexts), the bars and the staged-state faces.
struct SkillScreenFields : engine::Component {
    std::string mode;  // "mainMenu" or "game"
    double Orgin = 0;
    engine::ObjRef<> nextLvlButton, backbutton, INFOEXIT;
    engine::ObjRef<> SKILLPOINTS;
    // Power, speed and time: "37/100"; each bar's x is orgX at 1000.
    std::array<engine::ObjRef<>, 3> trackText, BAR;
    std::array<double, 3> barOrgX{};
    engine::ObjRef<> BOMBPOINTS;
    std::array<engine::ObjRef<>, 4> PLUS;  // power, speed, time, bombs
    engine::ObjRef<engine::Group> RESET_DIS, BKBUTGRP, NLEVELGRP;
    engine::ObjRef<> MENUARROW, MENUCHECK, ARROW, CHECK;
};

// credits_dis.
struct CreditsFields : engine::Component {
    engine::ObjRef<> backbutton;
};

// gameNetwork_dis.
struct GameNetworkFields : engine::Component {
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

// gameUI_dis as the HUD (l_levelUI) builds it: what the router, the rule
// check, the touch input and the result panel show, hide and move. The spirit
// bar and the edge glows stand on the stage, outside the group, so that they
// stay visible while the group is hidden; these are only handles to them.
struct LevelHudFields : engine::Component {
    engine::ObjRef<> GearBut;     // the gear's group, the back key's "pause_in"
    engine::ObjRef<> FREEZEBACK;  // during a time freeze, its back control
    engine::ObjRef<engine::Group> GEAR, REPLAY, timefreeze_dis, slider_left;
    engine::ObjRef<> gear, gearStop;                   // the gear's icon and stop mark
    engine::ObjRef<> myRec;                            // the slide-out's backing, 20 x 54 when closed
    std::array<engine::ObjRef<engine::Group>, 5> GEAROBJECTS;  // sound, music, level menu, skills, bomb
    engine::ObjRef<> buttonimage, offObj;              // the sound button's icon and off mark
    engine::ObjRef<> myOff;                            // the music button's off mark
    engine::ObjRef<> replayImage, replayBase, replayStop;  // the replay's icon (myImage), base, stop mark
    engine::ObjRef<> freezePlate;                      // the time freeze's plate (myImage)
    engine::ObjRef<engine::Group> bombText, FT_TEXT, levelText;  // bitmap texts
    engine::ObjRef<> screen_overlay;
    engine::ObjRef<engine::Group> SB_DISGROUP, SB_IMAGECOLOR;
    engine::ObjRef<> SB_ARROW;
    double resetX = 0;  // SB_IMAGECOLOR's x at the limit, where a finished path puts it back
    double orGX = 0;    // SB_ARROW's left edge, from which each path step is sized
    std::array<engine::ObjRef<>, 4> BORDER;  // BORDER[1] to [4]: top, bottom, left, right
    engine::ObjRef<> TFExitDis;              // the time-freeze exit group
    engine::ObjRef<> b_emit, thebomb;        // the spirit bomb's trail emitter and the bomb
    engine::ObjRef<> B_E1;                   // the spirit bomb's burst emitter
    engine::ObjRef<> catcher;                // written by the level: the ring spirits fly to
    bool hasFocuse = false;                  // a spirit's path is being drawn
};

// gameUI_dis: the level clock and the bomb flag of the level runtime.
struct LevelClockFields : engine::Component {
    double gTimer = 0;  // seconds played; the win stops it
    TimerHandle timer;  // the manager timer that ticks it
    bool bombMoving = false;
};

// One gem slot of the gem box, a group on the stage.
struct GemSlotFields : engine::Component {
    engine::ObjRef<engine::Group> number;  // the count's bitmap text, "0" at first
    std::optional<double> count;           // the count as the gem box keeps it; else read from number
    std::optional<double> myValue;         // the points of one gem, set by the first gem
    int myIndex = 1;                       // 1 to 5
    std::string color;                     // the colour of the gems it holds, "" while unused
    // Its five icons, in the colour order blue, green, orange, purp, red.
    std::array<engine::ObjRef<>, 5> icons;
};

// gameUI_dis: the score board of the object interactions.
struct ScoreBoardFields : engine::Component {
    double score = 0;                           // the points of this play
    engine::ObjRef<engine::Group> score_board;  // its bitmap text
    double orgX = 0, orgY = 0, orgXS = 1, orgYS = 1;
    engine::ObjRef<engine::Group> SEXCAPE;      // the escaped-spirit counter, hidden until one escapes
    // GEMBOX: five slots, currentNum of them in use; TimeFreezeValue absent until a gem lands.
    std::array<engine::ObjRef<engine::Group>, 5> GEMBOX;
    int currentNum = 0;
    std::optional<double> TimeFreezeValue;
};

// gameWin_dis.
struct LevelCompleteFields : engine::Component {
    engine::ObjRef<> nextLevelBut;
};

// gameLost_dis.
struct LevelFailFields : engine::Component {
    engine::ObjRef<> replayButton, menuButton;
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
template <class F, class T>
engine::ObjRef<T> control(const engine::ObjRef<engine::Group>& group, engine::ObjRef<T> F::*field) {
    const F* f = fieldsOf<F>(group);
    return f ? f->*field : engine::ObjRef<T>();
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
    double lvlPointValue = 0;            // the points the level offers; the star thresholds
    double wispCount = 0, spiritCount = 0;  // counted in this play
    // CAM's s_timebonus, the par time in seconds or "f"; absent without a camera.
    std::optional<std::string> camTimeBonus;
    bool lvl1Played = false;  // set by the drag tutorial
};

} // namespace game
