#pragma once
// The game's shared globals under their own names, one struct per game
// context (tests make a fresh context per case, so nothing is static).
// clearByName() resets the global that unloading a module of that name clears.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/audio/Source.h"
#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/timer/Timer.h"
#include "shell/SaveRecords.h"
#include "shell/TNT.h"

namespace game {

class PerformanceOutput;

using engine::Group;
using engine::ObjRef;

// Developer switches; all off in a shipped build.
struct BuildSwitches {
    bool useTester = false;
    bool useEditor = false;
    bool LoadEditor = false;
    bool unlockAllLevels = false;
    bool screenshot = false;
    bool debugFps = false;
    bool forceLang = false;
    std::optional<int> forcedLang;
    bool debugCannons = false;
    bool gamePhysics = true;  // cleared and set again as a level pauses and resumes physics
    // --dev with --seed: each level start restarts the random source from it
    // and the level's name (shell/LevelStart.h).
    std::optional<std::uint64_t> levelSeed;
};

// Channel volumes by category (0 to 1), fixed at start-up.
struct SVol {
    double gameMusic = 0.8;  // the playlist's channels
    double Collision = 0.8, joints = 0.3, movers = 1, gears = 0.25, collect = 1, gameEvent = 0.5, gametouch = 1,
           ui = 0.3;
};

// One row of the in-game playlist.
struct PlaylistRow {
    std::string track;
    int c = 0;               // its channel
    engine::audio::Sound l;  // the stream of its last load
    int s = 0;               // the channel its last play took
};

struct Globals {
    // ---- screens and input guards ----
    std::string BackButton;  // "" when no screen owns the back key
    bool BackTween = false;
    bool gameLoading = false;
    bool focus = false;
    bool drawSlash = false;  // slash mode: finger moves leave cutting segments
    bool isSkills = false;
    std::string curLevel;  // the LevelName being loaded or played
    std::optional<double> levelNewAt;  // the frame time of the latest level start (the level sets it)
    // Published while NEXTLVL waits to build the next level; its run clears it.
    std::function<void(const std::string&)> LOADLEVEL;
    // The end of a bomb's fuse, published by the interactions while they are loaded.
    std::function<void(const engine::ObjRef<>&)> setBomb;

    // ---- display scale and language ----
    std::string dis_scale;  // "" or "@15x"
    double img_scale = 1;
    double yOffSet = 0;
    int langID = 1;
    std::vector<std::string> STR_;  // texts by string-table line (index 0 = line 1)

    BuildSwitches switches;

    // ---- start-up ----
    std::vector<std::string> buildType{"ios", "GogglePlay", "B&N", "Amazon"};  // the stores a build can target
    int BT = 4;                          // buildType[BT] is this build's store
    std::optional<bool> isNetwork = false;  // the reachability answer; absent after an error
    std::string lngText;                 // the device's UI language, the input of the language choice
    bool resetGameData = false;          // set by the developer reset: the exit then skips the save
    std::optional<std::string> nextLevel;
    std::optional<TimerHandle> rTimer;   // "ratingTrue": set while the rate reward waits
    bool gamenetworkEnabled = false;     // set once the game network was started this run
    bool lvlGhostExcaped = false;        // a spirit escaped in this play; every teardown clears it
    // The impact-sound throttle: one entry per request of the last 600 ms of
    // manager time (only its length counts); emptied at level start and replay.
    std::vector<int> max_cList;

    // ---- save records: filled at start-up, written by saveAllData ----
    SaveList<GlobalSaveRecord> g_saveData;  // g_saveData[1] is the global record
    EpisodeSaves ep_;                       // ep_["2"][17]: episode 2, level 17

    // ---- front-end groups ----
    ObjRef<Group> coreMenu_dis, mainMenu_dis, epMenu_dis, gameSkill_dis, help_dis;
    std::vector<ObjRef<Group>> levelMenu_dis;  // one per episode
    // ---- level groups ----
    ObjRef<Group> level_display, bground_dis, ground_dis, fground_dis, points_dis, coreGame_dis, gameUI_dis;
    // The editor's back layers 1 to 4 and its own top group (layer 8, named "GUI_dis").
    ObjRef<Group> color_dis, clouds_dis, moutains_dis, hills_dis, GUI_dis;
    // ---- pop-ups ----
    ObjRef<Group> gameWin_dis, gameLost_dis, gameBombUI_dis, tutorial_dis, vol_dis, credits_dis, gameNetwork_dis,
        gameExit, cutScene;
    ObjRef<Group> newBackGround;
    ObjRef<engine::Sprite> loading;  // the loading spinner

    // ---- music and audio channels ----
    SVol sVol;
    engine::audio::Sound menuMusic;      // the menu loop's stream
    int menuMusic2 = 0;                  // the channel the menu loop last played on
    engine::TimerHandle mDelayTimer;     // the pending playlist step
    int playlistRun = 0;                 // only the step armed last may run, even once its handle is dropped
    std::array<PlaylistRow, 10> gamePlaylist;
    int playlistIndex = 1;               // the current row, 1 to 10
    engine::audio::Sound moverSound;     // the mover loop's stream
    engine::audio::Source myMoverSnd;    // the mover loop's play

    // ---- debug performance display (with debugFps on) ----
    std::shared_ptr<PerformanceOutput> performance;
    ObjRef<Group> fpsDis;

    // Resets the global of that name; unknown names do nothing. Returns
    // whether the name was known.
    bool clearByName(std::string_view name);
    // Takes the loading spinner off the screen, if it is up.
    void removeLoading();
};

// Every group global by name: clearByName and the screen switch's teardown
// read this one table, so a new group is added in one place.
struct GroupGlobal {
    std::string_view name;
    ObjRef<Group> Globals::*field;
    bool clearedByTeardown;  // reset by every screen teardown
};

inline constexpr GroupGlobal kGroupGlobals[] = {
    {"coreMenu_dis", &Globals::coreMenu_dis, true},
    {"mainMenu_dis", &Globals::mainMenu_dis, true},
    {"epMenu_dis", &Globals::epMenu_dis, true},
    {"gameSkill_dis", &Globals::gameSkill_dis, true},
    {"help_dis", &Globals::help_dis, false},
    {"level_display", &Globals::level_display, true},
    {"bground_dis", &Globals::bground_dis, true},
    {"ground_dis", &Globals::ground_dis, true},
    {"fground_dis", &Globals::fground_dis, true},
    {"color_dis", &Globals::color_dis, true},
    {"clouds_dis", &Globals::clouds_dis, true},
    {"moutains_dis", &Globals::moutains_dis, true},
    {"hills_dis", &Globals::hills_dis, true},
    {"GUI_dis", &Globals::GUI_dis, true},
    {"points_dis", &Globals::points_dis, true},
    {"coreGame_dis", &Globals::coreGame_dis, true},
    {"gameUI_dis", &Globals::gameUI_dis, true},
    {"gameWin_dis", &Globals::gameWin_dis, true},
    {"gameLost_dis", &Globals::gameLost_dis, true},
    {"gameBombUI_dis", &Globals::gameBombUI_dis, true},
    {"tutorial_dis", &Globals::tutorial_dis, true},
    {"vol_dis", &Globals::vol_dis, true},
    {"credits_dis", &Globals::credits_dis, true},
    // The teardown empties and drops it itself, before the stage is cleared.
    {"gameNetwork_dis", &Globals::gameNetwork_dis, false},
    // Left set, a quit pop-up closed by the teardown would block every menu tap.
    {"gameExit", &Globals::gameExit, true},
    {"cutScene", &Globals::cutScene, true},
    {"newBackGround", &Globals::newBackGround, true},
    {"fpsDis", &Globals::fpsDis, true},
};

} // namespace game
