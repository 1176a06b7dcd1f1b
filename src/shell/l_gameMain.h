#pragma once
// The screen switch and what it stands on. Every move between screens that
// involves more than one screen module goes through CoreScreens. Entering or
// leaving a level tears every screen down (clearAllScreens) and rebuilds the
// next set on short timers; the front-end screens slide in 20 frame steps.
//
// The switch runs inside handlers of modules that its teardown unloads, this
// one included: its callbacks hold the instance strongly and reach every other
// module through the registry at call time. The two registries live as long
// as the loaded instance, so every level reached through "nextlevel" (which
// unloads this module) starts with both empty.
#include <optional>
#include <string>
#include <vector>

#include "engine/modules/Module.h"
#include "engine/runtime/Event.h"

namespace game {

// The argument of a screen command: a LevelName, an episode, "avatar_nextlevel".
struct ScreenArgument {
    std::string text;
    ScreenArgument() = default;
    ScreenArgument(std::string s) : text(std::move(s)) {}
    ScreenArgument(const char* s) : text(s ? s : "") {}
    ScreenArgument(int episode) : text(std::to_string(episode)) {}
    // The episode it names when that is 1, 2 or 3.
    std::optional<int> episode() const;
};

// A listener registered on the runtime through addRuntimeEvents.
struct RuntimeEventEntry {
    std::string name;  // the event
    engine::Listener func;
};

// A loaded shape-table module, by its name with the resolution suffix.
struct PhysicsSheetEntry {
    std::string name;
};

class l_gameMain : public engine::Module {
public:
    static constexpr const char* kName = "l_gameMain";
    static constexpr double kSlideMs = 600;

    l_gameMain();

    // "new", "MainToEp", "EpToMain", "EpToLevels", "LevelsToEp",
    // "newLevelBack", "loadlevel", "nextlevel", "GameToLevel", "clearStage",
    // "showCompleteUI", "showSkillUI", "showLostUI"; any other command does
    // nothing. Always true. Senders of "loadlevel", "nextlevel" and
    // "GameToLevel" call it as the last step of their handler.
    bool CoreScreens(const std::string& command, const ScreenArgument& argument = {});

    void regenGameCore();

    // Registers the listener on the runtime and remembers it; the runtime's answer.
    bool addRuntimeEvents(const std::string& eventName, const engine::Listener& listener);
    // Unregisters and forgets every entry of that event and listener.
    void removeRuntimeEvent(const std::string& eventName, const engine::Listener& listener);
    // Unregisters and forgets every entry, then removePhysicSheets.
    void removeAllRuntimeEvents();
    const std::vector<RuntimeEventEntry>& runtimeEvents() const { return runtimeEvents_; }

    // Lists a shape-table module once.
    void addPhysicsSheet(const std::string& moduleName);
    // Unloads every listed module and empties the list.
    void removePhysicSheets();
    const std::vector<PhysicsSheetEntry>& physicsSheets() const { return physicsSheets_; }

    // The visible screen in content points, read when the module loads.
    double W = 480, H = 320;

private:
    void newFrontEnd();
    void mainToEp();
    void epToMain();
    void epToLevels(int e);
    void levelsToEp(int e);
    void newLevelBack();
    void loadLevel(const std::string& levelName);
    void startLevel(const std::string& levelName);
    void nextLevel(const std::string& levelName);
    void gameToLevel();
    void rebuildFrontEnd();
    void clearStage();
    void showCompleteUI();
    void showSkillUI(const std::string& argument);
    void showLostUI();

    std::vector<RuntimeEventEntry> runtimeEvents_;
    std::vector<PhysicsSheetEntry> physicsSheets_;
};

// The machinery the switch and NEXTLVL share.

// Leaves nothing of the previous screens: no display object; no function
// listener of the per-frame, touch, tap or collision event; nothing on
// channels 5 to 32; no screen or level module; no font; no cached sheet.
// Listeners of other events and the music on channels 1 to 4 survive.
void clearAllScreens();

// The modules every teardown unloads: the shell's, then those the later
// subsystems registered.
std::vector<std::string> teardownModuleNames();
// The names in the list that are no module the registry knows.
std::vector<std::string> unknownModules(const engine::ModuleRegistry& modules, const std::vector<std::string>& names);
// The empty front-end groups, on top of the stage.
void regenCoreMenu();
// The empty level groups: level_display (bground_dis, ground_dis) and above
// it coreGame_dis (gameUI_dis).
void regenGameCore();
// The loading spinner at the centre of the content area, turning.
void createLoading();
// The bitmap font "FONT1" from the glyph pack of the language.
void loadGameFont();
// A new debug display in performance, shown (with debugFps on).
void newDebugDisplay();
// The level HUD into gameUI_dis, transparent until the level fades it in.
void buildHud();
// Loads the modules a level needs, the font module with them, and the font.
void loadLevelModules(bool withEditorLoader);

} // namespace game
