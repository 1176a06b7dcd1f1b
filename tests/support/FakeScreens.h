/*
 * Lets a test check which calls the code under test made on the screens. A call goes from a fake's
 * override through logCall or logTap to one process-wide pointer, and from there into the log of
 * the FakeScreens object that set it. With no such object alive the pointer is null and the record
 * is dropped silently, though the fakes still return their answers. So a test creates FakeScreens
 * first, calls install() on the slots, runs its code and then reads the log. Taps and named calls
 * go into separate lists, so their order relative to each other is not kept.
 */
#pragma once
// Recording fakes of every screen-service interface, under the real modules'
// names, for tests of one subsystem that reach the others through the
// screen services. Each fake writes what it was asked into the ScreenLog of
// the current FakeScreens; install() puts the fakes into the empty slots
// (or all of them), so a test keeps the real module where it has one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "engine/modules/Module.h"
#include "shell/FakeTap.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"

namespace testsupport {

// router is the label the fake passes in, id is what game::tapId makes of the event, and buttonId
// is the id of the event's own target, empty when the event has none.
struct TapRecord {
    std::string router, id, buttonId;
};

// What the fake screens were asked to do: taps (with the id a FakeTap names)
// and every other call by name.
struct ScreenLog {
    std::vector<TapRecord> taps;
    std::vector<std::string> calls;

    void tap(const char* router, engine::Event& e) {
        taps.push_back({router, game::tapId(e), e.target ? e.target->id : ""});
        // An expectation rather than an assertion: a tap whose count is not 1 fails the running
        // test, but it has already been recorded and the test goes on.
        EXPECT_EQ(e.numTaps, 1);
    }
    void call(std::string what) { calls.push_back(std::move(what)); }
};

// The static inside an inline function is one pointer for the whole program, whichever source file
// includes this header. It is returned by reference so that FakeScreens can set and clear it.
inline ScreenLog*& currentScreenLog() {
    static ScreenLog* log = nullptr;
    return log;
}
// The caller has already built the text by the time the pointer is tested, so a call without a log
// costs only the string.
inline void logCall(std::string what) {
    if (auto* log = currentScreenLog()) log->call(std::move(what));
}
inline void logTap(const char* router, engine::Event& e) {
    if (auto* log = currentScreenLog()) log->tap(router, e);
}

// Some overrides log and some only answer: lostCondition, getLevelStat, getEP, getLV and isPlaying
// leave no entry, so a test cannot count those queries in the log.
struct FakeLevel : engine::Module, game::LevelRuntime {
    static constexpr const char* kName = "level";
    void setLevel(const std::string& n) override { logCall("setLevel " + n); }
    engine::ObjRef<engine::Group> newLevel() override {
        logCall("newLevel");
        // Hands back whatever group the globals hold at that moment instead of making one, so a
        // test whose code uses the result must put a level display there first.
        return game::globals().level_display;
    }
    engine::ListenerHandle lostCondition() override { return {}; }
    void nilLVL() override { logCall("nilLVL"); }
    // The flag is left out of the entry: levelPause(true) and levelPause(false) read the same in
    // the log.
    void levelPause(bool) override { logCall("levelPause"); }
    void levelResume() override { logCall("levelResume"); }
    void LevelGUItap(engine::Event& e) override { logTap("LevelGUItap", e); }
    bool getLevelStat() override { return false; }
    std::string getEP() override { return ep; }
    int getLV() override { return lv; }
    // Plain public fields, so a test can change the answers between calls. The episode is text and
    // the level a number, as the interface returns them.
    std::string ep = "1";  // what getEP and getLV answer
    int lv = 1;
    // Does what the overlays rely on: the overlay gone, GUI_MODE cleared.
    void tut_resume() override {
        logCall("tut_resume");
        auto& g = game::globals();
        // removeSelf has to come before the reset, which gives up the reference the overlay is
        // reached through. Without an overlay this step is skipped and the rest still runs.
        if (g.tutorial_dis) g.tutorial_dis->removeSelf();
        g.tutorial_dis.reset();
        // GUI_MODE is cleared only when the level display yields its fields; otherwise the call is
        // just logged.
        if (auto* f = game::fieldsOf<game::LevelDisplayFields>(g.level_display)) f->GUI_MODE.reset();
    }
    void cleanStage() override { logCall("cleanStage"); }
    bool isPlaying() override { return playing; }
    bool playing = true;  // as a level in play answers a suspension
};

struct FakeLevelEvents : engine::Module, game::LevelEvents {
    static constexpr const char* kName = "levelEvents";
    engine::ListenerHandle onCollision() override { return {}; }
    void nilEVT() override { logCall("nilEVT"); }
    void createScoreBoard() override { logCall("createScoreBoard"); }
    // An object named "imp" gives "killOutright imp". A null object gives "killOutright " with the
    // space kept, so an expected text must end in that space too. The two overrides below build
    // their entries the same way.
    void killOutright(const engine::ObjRef<>& o) override { logCall("killOutright " + (o ? o->name : "")); }
    void bombedFlyer(const engine::ObjRef<>& o) override { logCall("bombedFlyer " + (o ? o->name : "")); }
    void releaseSpiritOnce(const engine::ObjRef<>& o) override { logCall("releaseSpiritOnce " + (o ? o->name : "")); }
};

struct FakePulseEvents : engine::Module, game::PulseEvents {
    static constexpr const char* kName = "pluseEvents";
    void nilPULS() override { logCall("nilPULS"); }
    // The flag picks one of two whole texts, so switching on and switching off can be told apart
    // in the log.
    void slashLineMode(bool on) override { logCall(on ? "slashLineMode on" : "slashLineMode off"); }
    void runtime_onCollision(bool on) override { logCall(on ? "runtime_onCollision on" : "runtime_onCollision off"); }
};

struct FakeLevelUI : engine::Module, game::LevelUI {
    static constexpr const char* kName = "l_levelUI";
    engine::ObjRef<engine::Group> createlevelUI() override {
        logCall("createlevelUI");
        // A new, empty group on each call, unlike FakeLevel::newLevel, so the caller can fill it
        // or remove it without touching the globals.
        return engine::display::newGroup();
    }
    void refreshSpiritBar() override { logCall("refreshSpiritBar"); }
};

struct FakeSkill : engine::Module, game::SkillUI {
    static constexpr const char* kName = "l_skillUI";
    // Several fakes have a createUI, and they all write into the same list. The word in front of
    // the name tells whose it was; here the mode follows as well, as in "skill createUI " plus the
    // mode.
    void createUI(const std::string& mode) override { logCall("skill createUI " + mode); }
    void skillTap(engine::Event& e) override { logTap("skillTap", e); }
    void updateStats() override { logCall("updateStats"); }
};

struct FakeTutorial : engine::Module, game::Tutorial {
    static constexpr const char* kName = "l_tutorial";
    void createSlashUI() override { logCall("createSlashUI"); }
    void createDragUI() override { logCall("createDragUI"); }
    void createGlassUI() override { logCall("createGlassUI"); }
    void createCannonUI() override { logCall("createCannonUI"); }
};

struct FakeLevelComplete : engine::Module, game::LevelCompleteUI {
    static constexpr const char* kName = "l_levelCompleteUI";
    engine::ObjRef<engine::Group> createUI() override {
        logCall("LC createUI");
        return engine::display::newGroup();
    }
    void tallyPoints() override { logCall("tallyPoints"); }
    void tallyScore() override { logCall("tallyScore"); }
    void nilLC() override { logCall("nilLC"); }
};

struct FakeLevelFail : engine::Module, game::LevelFailUI {
    static constexpr const char* kName = "l_levelFailUI";
    void createUI() override { logCall("fail createUI"); }
};

struct FakeMenu : engine::Module, game::MainMenu {
    static constexpr const char* kName = "l_loadMain_menu";
    engine::ObjRef<engine::Group> loadMenuONE() override {
        logCall("loadMenuONE");
        // The menu group already in the globals, not a new one; the caller gets whatever the test
        // left there.
        return game::globals().mainMenu_dis;
    }
    void onConfig(engine::Event& e) override { logTap("onConfig", e); }
};

struct FakeEpisodeMenu : engine::Module, game::EpisodeMenu {
    static constexpr const char* kName = "l_ep_menu";
    void newMenu() override { logCall("ep newMenu"); }
};

struct FakeLevelMenu : engine::Module, game::LevelMenu {
    static constexpr const char* kName = "l_ep_level_menu";
    // The episode is part of the text: newGrid(2) is logged as "newGrid 2".
    void newGrid(int episode) override { logCall("newGrid " + std::to_string(episode)); }
};

struct FakeVolume : engine::Module, game::VolumeUI {
    static constexpr const char* kName = "l_volUI";
    void createUI() override { logCall("vol createUI"); }
    void paintVolumeDots(int lit) override { logCall("paintVolumeDots " + std::to_string(lit)); }
};

struct FakeExitPopup : engine::Module, game::ExitGameUI {
    static constexpr const char* kName = "l_exitGameUI";
    void createUI() override { logCall("exit createUI"); }
    // The event is const here while logTap takes a mutable one, so this tap lands among the calls
    // as text with its id. It makes no TapRecord, and its tap count is not checked.
    void onbutton(const engine::Event& e) override { logCall("exit onbutton " + game::tapId(e)); }
};

struct FakeCredits : engine::Module, game::Credits {
    static constexpr const char* kName = "l_credits";
    void createUI(bool inGame) override { logCall(inGame ? "credits createUI inGame" : "credits createUI"); }
    // The label names the screen and not the method, since a bare "onTap" would not say where the
    // tap went. Look for "creditsTap" in the router field.
    void onTap(engine::Event& e) override { logTap("creditsTap", e); }
};

struct FakeSpiritBomb : engine::Module, game::SpiritBombUI {
    static constexpr const char* kName = "l_spiritBombUI";
    void createUI() override { logCall("spiritBomb createUI"); }
};

struct FakeCutScene : engine::Module, game::CutScene {
    static constexpr const char* kName = "l_cutScene_01";
    void createUI() override { logCall("cutScene createUI"); }
    void onExit(engine::Event& e) override { logTap("cutSceneExit", e); }
};

struct FakeGameNetwork : engine::Module, game::GameNetworkUI {
    static constexpr const char* kName = "l_gameNetworkUI";
    void createUI() override { logCall("gameNetwork createUI"); }
    void onbutton(const engine::Event& e) override { logCall("gameNetwork onbutton " + game::tapId(e)); }
};

struct FakeLeaderboard : engine::Module, game::Leaderboard {
    static constexpr const char* kName = "l_leaderboard";
    void authorize() override { logCall("authorize"); }
    void unlockAchie(const std::string& name, double progress) override {
        // numToText writes the progress because std::to_string would turn 50.0 into "50.000000".
        // The score below goes the same way, while its episode is a whole number and needs no such
        // care.
        logCall("unlockAchie " + name + " " + engine::numToText(progress));
    }
    void updateHighScore(int episode, double score) override {
        logCall("updateHighScore " + std::to_string(episode) + " " + engine::numToText(score));
    }
    void getLeaderboards() override { logCall("getLeaderboards"); }
    void getAchievements() override { logCall("getAchievements"); }
    void getFriends(const std::string& message) override { logCall("getFriends " + message); }
    void getFriendsBasic() override { logCall("getFriendsBasic"); }
    void resetAllAchievements() override { logCall("resetAllAchievements"); }
};

// The log the fakes write to while this lives; install() fills the slots.
class FakeScreens {
public:
    // Takes over the pointer from any earlier object, and the destructor sets it to null instead
    // of restoring that one. Keep one FakeScreens alive at a time, or the outer one stops
    // recording when the inner one ends.
    FakeScreens() { currentScreenLog() = &log; }
    ~FakeScreens() { currentScreenLog() = nullptr; }
    // No copies, because the global pointer refers to the log inside this very object.
    FakeScreens(const FakeScreens&) = delete;
    FakeScreens& operator=(const FakeScreens&) = delete;

    // Puts a fake into every slot that is empty (every slot with all = true).
    void install(game::ScreenServices& s, bool all = false) {
        // Each line pairs an interface with the fake that implements it. A new screen service
        // needs its fake above and a line here, or its slot stays as it was. The fakes keep no
        // link to this object; they write to whichever log is current when they are called.
        put<game::LevelRuntime, FakeLevel>(s.level, all);
        put<game::LevelEvents, FakeLevelEvents>(s.levelEvents, all);
        put<game::PulseEvents, FakePulseEvents>(s.pluseEvents, all);
        put<game::LevelUI, FakeLevelUI>(s.levelUI, all);
        put<game::SkillUI, FakeSkill>(s.skillUI, all);
        put<game::Tutorial, FakeTutorial>(s.tutorial, all);
        put<game::LevelCompleteUI, FakeLevelComplete>(s.levelCompleteUI, all);
        put<game::LevelFailUI, FakeLevelFail>(s.levelFailUI, all);
        put<game::MainMenu, FakeMenu>(s.mainMenu, all);
        put<game::EpisodeMenu, FakeEpisodeMenu>(s.epMenu, all);
        put<game::LevelMenu, FakeLevelMenu>(s.levelMenu, all);
        put<game::VolumeUI, FakeVolume>(s.volUI, all);
        put<game::ExitGameUI, FakeExitPopup>(s.exitGameUI, all);
        put<game::CutScene, FakeCutScene>(s.cutScene, all);
        put<game::Credits, FakeCredits>(s.credits, all);
        put<game::SpiritBombUI, FakeSpiritBomb>(s.spiritBombUI, all);
        put<game::GameNetworkUI, FakeGameNetwork>(s.gameNetworkUI, all);
        put<game::Leaderboard, FakeLeaderboard>(s.leaderboard, all);
    }

    // Public so that tests can read it directly, and clear it between steps.
    ScreenLog log;

private:
    template <class I, class T>
    static void put(game::ServiceSlot<I>& slot, bool all) {
        // With all false a filled slot keeps its module, so a test sets up its real modules before
        // install(). With all true they are replaced.
        if (all || !slot) slot = game::provide<I, T>();
    }
};

} // namespace testsupport
