/*
 * Drives the screen switch through its string commands and checks the stage, the runtime
 * listeners, the loaded modules and the time at which each step happens. The fixture registers
 * fake screens in ScreenServices; the switch loads them when it needs them, and they write their
 * calls to one shared log stamped with the frame clock. The fakes build just enough groups and
 * fields for slides, back modes and teardowns to act on. Front-end tests call startFrontEnd first,
 * and level tests then send a load command and advance the clock before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/detail/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "engine/physics/World.h"
#include "engine/timer/Timer.h"
#include "engine/timer/Transition.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/NEXTLVL.h"
#include "shell/TNT.h"
#include "shell/ScreenServices.h"
#include "shell/cleangroup.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_gameMain.h"
#include "shell/sound.h"
#include "support/FreshGame.h"

using namespace game;
using engine::ObjRef;

namespace {

// Every call a fake module receives, with the frame-clock time.
struct Call {
    double time;
    std::string what;
};
// Points at the calls vector of the running fixture, because the fakes are created by the module
// loader and get no reference to the test. It is set in the SwitchTest constructor and cleared in
// its destructor, so record() may run only between the two.
std::vector<Call>* gCalls = nullptr;

// The stamp is the frame clock, which stands still until the test advances the app. Calls made
// directly inside send() therefore carry exactly the time read just before it.
void record(std::string what) { gCalls->push_back({engine::Engine::current().clock().now(), std::move(what)}); }

// Takes the global by reference and fills it only when it is empty, so a second createUI returns
// the group that is already there instead of stacking another one.
ObjRef<Group> groupIn(ObjRef<Group>& global, const char* name) {
    if (!global) {
        global = newCleanGroup();
        global->name = name;
    }
    return global;
}

// newLevel hangs the check listener on enterFrame, and lostCondition hands out the same handle so
// that the switch can take it off again. nilLVL then logs a different text if something still
// listens to enterFrame, which turns the teardown order into something the call log can show.
struct FakeLevel : engine::Module, LevelRuntime {
    static constexpr const char* kName = "level";
    engine::ListenerHandle check = engine::makeListener([](engine::Event&) { return false; });
    void setLevel(const std::string& n) override { record("setLevel " + n); }
    ObjRef<Group> newLevel() override {
        record("new");
        engine::Engine::current().runtime().addEventListener("enterFrame", check);
        return globals().level_display;
    }
    engine::ListenerHandle lostCondition() override { return check; }
    void nilLVL() override {
        // Counts all enterFrame listeners, not just check, so one left by a test would also change
        // the logged text.
        const bool checking = engine::Engine::current().runtime().count("enterFrame") > 0;
        record(checking ? "nilLVL while checking" : "nilLVL");
    }
    void levelPause(bool) override {}
    void levelResume() override {}
    void LevelGUItap(engine::Event&) override {}
    bool getLevelStat() override { return true; }
    std::string getEP() override { return "1"; }
    int getLV() override { return 1; }
    void tut_resume() override {}
    void cleanStage() override {}
};

struct FakeEvents : engine::Module, LevelEvents {
    static constexpr const char* kName = "levelEvents";
    // One handle for the life of the module: a test can register the very listener that
    // onCollision returns.
    engine::ListenerHandle dispatcher = engine::makeListener([](engine::Event&) { return false; });
    engine::ListenerHandle onCollision() override { return dispatcher; }
    void nilEVT() override { record("nilEVT"); }
};

struct FakePulse : engine::Module, PulseEvents {
    static constexpr const char* kName = "pluseEvents";
    void nilPULS() override { record("nilPULS"); }
    void slashLineMode(bool) override {}
};

struct FakeLevelUI : engine::Module, LevelUI {
    static constexpr const char* kName = "l_levelUI";
    ObjRef<Group> createlevelUI() override {
        record("createlevelUI");
        return groupIn(globals().gameUI_dis, "hud");
    }
    void refreshSpiritBar() override {}
};

struct FakeSkillUI : engine::Module, SkillUI {
    static constexpr const char* kName = "l_skillUI";
    void createUI(const std::string& mode) override {
        record("skill " + mode);
        auto skill = groupIn(globals().gameSkill_dis, "gameSkill_dis");
        skill->y = globals().yOffSet;
        // In "game" mode the panel is parked one screen width to the left, the place from which
        // showSkillUI slides it to 0. In other modes x is left as it was.
        if (mode == "game") skill->x = -require<l_gameMain>()->W;
    }
    void skillTap(engine::Event&) override {}
    void updateStats() override {}
};

struct FakeLC : engine::Module, LevelCompleteUI {
    static constexpr const char* kName = "l_levelCompleteUI";
    ObjRef<Group> createUI() override {
        record("LC createUI");
        auto panel = groupIn(globals().gameWin_dis, "panel");
        // Parked one screen height above its place, so that the slide of showCompleteUI has a
        // distance to cover.
        panel->y = -require<l_gameMain>()->H;
        return panel;
    }
    void tallyPoints() override { record("tallyPoints"); }
    void tallyScore() override { record("tallyScore"); }
    void nilLC() override { record("nilLC"); }
};

struct FakeFailUI : engine::Module, LevelFailUI {
    static constexpr const char* kName = "l_levelFailUI";
    void createUI() override {
        record("fail createUI");
        groupIn(globals().gameLost_dis, "gameLost_dis");
    }
};

struct FakeSlider : LevelSlider {
    // Logs page, speed and e in that order. The speed is cut to an int so that the text reads
    // "10000" and not "10000.000000".
    void slideTo(int page, double speed, int e) override {
        record("slideTo " + std::to_string(page) + " " + std::to_string(static_cast<int>(speed)) + " " +
               std::to_string(e));
    }
};

// Builds a back button and a tapping rect with a runtime touch listener, as
// the real menu leaves listeners for the teardown to find.
struct FakeMainMenu : engine::Module, MainMenu {
    static constexpr const char* kName = "l_loadMain_menu";
    engine::ListenerHandle touch = engine::makeListener([](engine::Event&) { return false; });
    // Needs coreMenu_dis and mainMenu_dis to exist already, which is why regenCoreMenu comes
    // before the "new" command.
    ObjRef<Group> loadMenuONE() override {
        record("loadMenuONE");
        Globals& g = globals();
        auto holder = newCleanGroup(g.coreMenu_dis);
        holder->alpha = 0;
        auto button = engine::display::newRect(0, 0, 20, 20, holder);
        auto& f = g.mainMenu_dis->data<MainMenuFields>();
        f.backButton = holder;
        f.buttonObj = f.backbutton = button;
        // The mode sits on the rect and not on its holder; backMode() reads it through buttonObj,
        // which is this same rect.
        button->data<MenuBackMode>().mode = "mainmenu";
        engine::display::newRect(0, 0, 40, 20, g.mainMenu_dis);
        engine::Engine::current().runtime().addEventListener("touch", touch);
        return g.mainMenu_dis;
    }
    void onConfig(engine::Event&) override {}
};

struct FakeEpMenu : engine::Module, EpisodeMenu {
    static constexpr const char* kName = "l_ep_menu";
    void newMenu() override {
        record("ep new");
        engine::display::newRect(0, 0, 40, 20, globals().epMenu_dis);
    }
};

struct FakeLevelMenu : engine::Module, LevelMenu {
    static constexpr const char* kName = "l_ep_level_menu";
    void newGrid(int e) override {
        record("grid " + std::to_string(e));
        // Episodes count from 1 and the vector from 0, so the grid of episode 2 is
        // levelMenu_dis[1] throughout these tests.
        auto gridGroup = globals().levelMenu_dis[e - 1];
        engine::display::newRect(0, 0, 40, 20, gridGroup);
        gridGroup->data<LevelGridFields>()._slider = std::make_shared<FakeSlider>();
        // Removing the spinner is the grid builder's job, not the switch's; the GameToLevel test
        // relies on it when it expects loading to be empty.
        if (auto spinner = globals().loading) cleanGroup(spinner.get());
    }
};

struct FakeVolUI : engine::Module, VolumeUI {
    static constexpr const char* kName = "l_volUI";
    void createUI() override {
        record("vol createUI");
        auto box = newCleanGroup();
        box->alpha = 0;
        globals().vol_dis = box;
    }
    void paintVolumeDots(int) override {}
};

struct FakeCutScene : engine::Module, CutScene {
    static constexpr const char* kName = "l_cutScene_01";
    void createUI() override { record("cutScene createUI"); }
    void onExit(engine::Event&) override {}
};

// Registers every fake before the first command is sent. A provider only tells the switch how to
// get a module, so a fake that no command needs stays unloaded, and tests can use isLoaded to
// prove that a path was not taken.
struct SwitchTest : ::testing::Test, testsupport::FreshGame {
    SwitchTest() {
        gCalls = &calls;
        require<cleangroup>();
        g().g_saveData.push_back(GlobalSaveRecord::fresh());
        ScreenServices& s = screenServices();
        s.level = provide<LevelRuntime, FakeLevel>();
        s.levelEvents = provide<LevelEvents, FakeEvents>();
        s.pluseEvents = provide<PulseEvents, FakePulse>();
        s.levelUI = provide<LevelUI, FakeLevelUI>();
        s.skillUI = provide<SkillUI, FakeSkillUI>();
        s.levelCompleteUI = provide<LevelCompleteUI, FakeLC>();
        s.levelFailUI = provide<LevelFailUI, FakeFailUI>();
        s.mainMenu = provide<MainMenu, FakeMainMenu>();
        s.epMenu = provide<EpisodeMenu, FakeEpMenu>();
        s.levelMenu = provide<LevelMenu, FakeLevelMenu>();
        s.volUI = provide<VolumeUI, FakeVolUI>();
        s.cutScene = provide<CutScene, FakeCutScene>();
        engine::physics::start();
    }
    // The calls vector dies with the fixture, so the pointer must not outlive it.
    ~SwitchTest() override { gCalls = nullptr; }

    // Asks for the module each time instead of keeping a pointer, because "nextlevel" unloads
    // l_gameMain and a kept pointer would show the old instance. The call also loads the module if
    // it is absent, and so do W(), H() and send().
    std::shared_ptr<l_gameMain> sw() { return require<l_gameMain>(); }
    double W() { return sw()->W; }
    double H() { return sw()->H; }
    bool send(const std::string& command, const ScreenArgument& a = {}) { return sw()->CoreScreens(command, a); }

    // What start-up does before "new": the empty front-end groups.
    void startFrontEnd() {
        // Creates the groups that the fake menus draw into; "new" would find nothing to fill
        // without them.
        regenCoreMenu();
        send("new");
    }
    std::string backMode() {
        return g().mainMenu_dis->data<MainMenuFields>().buttonObj->data<MenuBackMode>().mode;
    }
    // Returns the first match only. A test that measures a repeated step has to clear calls
    // beforehand, or it would read the time of the earlier run.
    std::optional<double> timeOf(const std::string& what) const {
        for (const Call& c : calls)
            if (c.what == what) return c.time;
        return std::nullopt;
    }
    std::vector<std::string> callNames() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.what);
        return out;
    }
    std::size_t functionListeners(const std::string& event) {
        auto all = app.engine().runtime().functionListeners();
        return all.count(event) ? all[event].size() : 0;
    }
    engine::audio::RecordingAudio& rec() { return *app.engine().service<engine::audio::Audio>().recording(); }
    std::vector<double> playTimes(const std::string& file) {
        std::vector<double> out;
        for (const auto& c : rec().calls())
            if (c.op == engine::audio::Op::Play && c.sound == file) out.push_back(c.time);
        return out;
    }
    // Empty while a skill slide is under way, so callers compare it with a text or test it for
    // being empty.
    std::optional<std::string> guiMode() { return g().level_display->data<LevelDisplayFields>().GUI_MODE; }

    std::vector<Call> calls;
};

// Each row starts where the row before it ended, so the order of the steps matters. The four
// numbers are the resting places after the slide: "EpToLevels" with 2, for instance, pushes the
// episode group down from 0 to H while the second grid comes from -H to 0.
TEST_F(SwitchTest, FrontEndWalkPlacesGroupsAndBackModes) {
    startFrontEnd();
    EXPECT_EQ(g().epMenu_dis->x, 2.5 * W());
    EXPECT_EQ(g().epMenu_dis->data<EpisodeMenuFields>().Orgin, 2.5 * W());
    EXPECT_EQ(g().levelMenu_dis[1]->y, -H());
    EXPECT_EQ(g().gameSkill_dis->x, -W());
    EXPECT_EQ(backMode(), "mainmenu");
    EXPECT_TRUE(g().vol_dis);

    const struct {
        const char* command;
        ScreenArgument argument;
        double mainX, epX, epY, grid2Y;
        const char* backButton;
        const char* mode;
    } steps[] = {
        {"MainToEp", {}, -W(), 0, 0, -H(), "ep", "epmenu"},
        {"EpToLevels", 2, -W(), 0, H(), 0, "levels", "levelmenu"},
        {"LevelsToEp", 2, -W(), 0, 0, -H(), "ep", "epmenu"},
        {"EpToMain", {}, 0, 2.5 * W(), 0, -H(), "main", "mainmenu"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        // Raised by hand before each command, so that the check after the slide proves that its
        // end lowers the flag again.
        g().BackTween = true;
        send(s.command, s.argument);
        // Stops one frame short: after 19 frames the tween must still exist, and after the 20th it
        // must be gone with the groups exactly in place.
        app.advanceFrames(19);
        EXPECT_TRUE(g().epMenu_dis->tween) << "the slide takes 20 frames";
        app.advanceFrames(1);
        EXPECT_NEAR(g().mainMenu_dis->x, s.mainX, 1e-9);
        EXPECT_NEAR(g().epMenu_dis->x, s.epX, 1e-9);
        EXPECT_NEAR(g().epMenu_dis->y, s.epY, 1e-9);
        EXPECT_NEAR(g().levelMenu_dis[1]->y, s.grid2Y, 1e-9);
        EXPECT_EQ(g().BackButton, s.backButton);
        EXPECT_EQ(backMode(), s.mode);
        EXPECT_FALSE(g().BackTween);
        EXPECT_FALSE(g().epMenu_dis->tween);
        EXPECT_FALSE(g().mainMenu_dis->tween);
    }
}

TEST_F(SwitchTest, MainToEpIgnoredWhileTheCarouselSlides) {
    startFrontEnd();
    send("MainToEp");
    app.advanceFrames(5);
    // Sent again at frame 5. If this started a new 20-frame slide, it would run until frame 25 and
    // the group would not yet be at 0 at frame 20.
    send("MainToEp");
    app.advanceFrames(15);
    EXPECT_NEAR(g().epMenu_dis->x, 0, 1e-9);
    // Goes on to frame 30, past the end that a restarted slide would have had, to show that
    // nothing moves late.
    app.advanceFrames(10);
    EXPECT_NEAR(g().epMenu_dis->x, 0, 1e-9);
    EXPECT_NEAR(g().mainMenu_dis->x, -W(), 1e-9);
}

TEST_F(SwitchTest, BadEpisodeArgumentsMoveNothing) {
    startFrontEnd();
    for (const char* e : {"0", "4", "x", ""}) {
        send("EpToLevels", e);
        // One frame more than a slide takes, so a wrongly accepted episode would have carried the
        // group all the way to H by the time y is read.
        app.advanceFrames(21);
        EXPECT_EQ(g().epMenu_dis->y, 0) << e;
    }
}

TEST_F(SwitchTest, UnknownCommandReturnsTrueAndChangesNothing) {
    startFrontEnd();
    app.advanceFrames(2);
    // The whole display tree is compared as text, so a moved, added or removed object shows up
    // wherever it is. The 25 frames that follow outlast any 20-frame slide the command might have
    // started.
    const std::string before = app.dumpTree();
    const std::size_t callsBefore = calls.size();
    g().BackButton = "main";
    EXPECT_TRUE(send("Main2Ep", "2"));
    app.advanceFrames(25);
    EXPECT_EQ(app.dumpTree(), before);
    EXPECT_EQ(calls.size(), callsBefore);
    EXPECT_EQ(g().BackButton, "main");
    EXPECT_FALSE(g().BackTween);
}

// Fills the front end with one example of each thing a teardown has to decide on. Listeners for
// enterFrame, touch, tap and collision go, while system and key stay; channel 2 plays on, while
// channel 9 is stopped; fonts, sheets and menu modules are dropped, while physics keeps running.
TEST_F(SwitchTest, TeardownFromTheFrontEndLeavesOnlyTheLevelGroups) {
    startFrontEnd();
    auto& runtime = app.engine().runtime();
    int systemCalls = 0;
    auto system = engine::makeListener([&](engine::Event&) { return ++systemCalls > 0; });
    runtime.addEventListener("system", system);
    runtime.addEventListener("key", engine::makeListener([](engine::Event&) { return false; }));
    runtime.addEventListener("enterFrame", engine::makeListener([](engine::Event&) { return false; }));
    runtime.addEventListener("tap", engine::makeListener([](engine::Event&) { return false; }));
    runtime.addEventListener("collision", engine::makeListener([](engine::Event&) { return false; }));
    auto& audio = engine::audio::get();
    auto music = audio.loadSound("GameFX_Level_Win.mp3");
    audio.play(music, {.channel = 2, .loops = -1});
    audio.play(music, {.channel = 9, .loops = -1});
    // Holding the pointer keeps the font module alive after it is unloaded, so its emptied Font
    // table can still be inspected.
    auto font = require<dmBitmapFont>();
    font->Font["FONT1"] = std::make_shared<FontEntry>();
    ASSERT_TRUE(require<LG>()->getImageSheet("is_lm_level_ui"));
    app.advanceFrames(1);
    // The engine or shell may listen to "system" too, so the count is compared with this one and
    // not with a fixed number.
    const std::size_t systemListeners = functionListeners("system");

    // No frame is advanced before the checks. They see the state right after the teardown, when
    // the two level groups exist but the delayed build has not begun.
    send("loadlevel", "ep_1_lvl_2");

    auto& stage = app.stage();
    ASSERT_EQ(stage.numChildren(), 2);
    EXPECT_EQ(stage.child(1)->name, "level_display");
    EXPECT_EQ(stage.child(2)->name, "coreGame_dis");
    for (const char* e : {"enterFrame", "touch", "tap", "collision"}) EXPECT_EQ(functionListeners(e), 0u) << e;
    EXPECT_EQ(functionListeners("system"), systemListeners);
    EXPECT_EQ(functionListeners("key"), 1u);
    // A matching count does not prove that the right listener survived, so an event is sent to see
    // it answer.
    engine::Event ev{.name = "system"};
    runtime.dispatchEvent(ev);
    EXPECT_EQ(systemCalls, 1);
    EXPECT_TRUE(audio.isChannelPlaying(2));
    EXPECT_FALSE(audio.isChannelActive(9));
    EXPECT_TRUE(font->Font.empty());
    EXPECT_FALSE(game.modules.isLoaded("dmBitmapFont"));
    EXPECT_EQ(require<LG>()->cachedSheets(), 0u);
    for (const char* m : {"l_loadMain_menu", "l_ep_menu", "l_ep_level_menu", "l_skillUI", "l_volUI"})
        EXPECT_FALSE(game.modules.isLoaded(m)) << m;
    EXPECT_FALSE(g().mainMenu_dis || g().epMenu_dis || g().coreMenu_dis || g().vol_dis);
    EXPECT_TRUE(g().levelMenu_dis.empty());
    EXPECT_TRUE(engine::physics::world().isStarted());
}

TEST_F(SwitchTest, LoadLevelBuildsTheLevelOnItsTimeline) {
    startFrontEnd();
    const double t0 = app.now();
    send("loadlevel", "ep_2_lvl_5");
    EXPECT_TRUE(g().gameLoading);
    app.advanceMs(100);
    ASSERT_TRUE(timeOf("setLevel ep_2_lvl_5"));
    EXPECT_GE(*timeOf("setLevel ep_2_lvl_5") - t0, 40);
    // A wait ends on a frame, and frames are 33.3 ms apart, so the window runs from 40 ms to 40
    // plus two frames, about 106.7 ms.
    EXPECT_LT(*timeOf("setLevel ep_2_lvl_5") - t0, 40 + 2 * 1000.0 / 30);
    EXPECT_TRUE(game.modules.isLoaded("levelEvents") && game.modules.isLoaded("pluseEvents"));
    EXPECT_TRUE(game.modules.isLoaded("dmBitmapFont"));
    EXPECT_EQ(g().gameUI_dis->alpha, 0);
    // The fake named its group "hud", so this name can only have been set by the switch.
    EXPECT_EQ(g().gameUI_dis->name, "gameUI_dis");
    EXPECT_TRUE(g().loading);
    EXPECT_TRUE(g().vol_dis);
    EXPECT_FALSE(timeOf("cutScene createUI"));
}

// The first level of the first episode goes to the cut scene instead of the level build. The level
// groups are made all the same, the level module is never loaded, and gameLoading stays up.
TEST_F(SwitchTest, FirstLevelShowsTheCutSceneAndNoLevel) {
    startFrontEnd();
    send("loadlevel", "ep_1_lvl_1");
    app.advanceMs(500);
    EXPECT_TRUE(timeOf("cutScene createUI"));
    EXPECT_FALSE(timeOf("new"));
    EXPECT_FALSE(game.modules.isLoaded("level"));
    EXPECT_TRUE(g().level_display && g().coreGame_dis);
    EXPECT_TRUE(g().gameLoading);
}

// A negative xScale mirrors the picture, while contentWidth still reports a positive 84.
TEST_F(SwitchTest, SpinnerIsMirrored84PointsAtTheCentreTurningTwelveFramesASecond) {
    createLoading();
    auto spinner = g().loading;
    ASSERT_TRUE(spinner);
    EXPECT_NEAR(spinner->contentWidth(), 84, 1e-9);
    EXPECT_NEAR(spinner->contentHeight(), 84, 1e-9);
    EXPECT_LT(spinner->xScale, 0);
    EXPECT_GT(spinner->yScale, 0);
    EXPECT_EQ(spinner->x, 240);
    EXPECT_EQ(spinner->y, 160);
    EXPECT_EQ(spinner->sequence(), "play");
    EXPECT_EQ(spinner->numFrames(), 12);
    EXPECT_EQ(spinner->frame(), 1);
    const double start = app.now();
    app.runUntil([&] { return app.now() - start >= 500; }, 1000);
    // At 12 frames a second, 500 ms is 6 steps on from frame 1, which is frame 7; one frame of
    // slack covers the app's own frame raster.
    EXPECT_NEAR(spinner->frame(), 7, 1);
    // 1020 ms is just over 12 steps, so the sequence has wrapped to frame 1. Waiting slightly
    // beyond the full second avoids reading exactly on the change.
    app.runUntil([&] { return app.now() - start >= 1020; }, 1000);
    EXPECT_EQ(spinner->frame(), 1) << "one turn a second";
}

TEST_F(SwitchTest, ClearStageTearsTheLevelDownInOrder) {
    startFrontEnd();
    send("loadlevel", "ep_1_lvl_3");
    app.advanceMs(100);
    require<FakeEvents>();
    // The fake does not register its dispatcher itself, so the test does, to give the teardown a
    // collision listener to remove.
    app.engine().runtime().addEventListener("collision", require<FakeEvents>()->dispatcher);
    // This is the check listener from newLevel. It must be present here, or a plain "nilLVL" in
    // the log would prove nothing about the order.
    ASSERT_EQ(functionListeners("enterFrame"), 1u);
    calls.clear();
    send("clearStage");
    EXPECT_EQ(callNames(), (std::vector<std::string>{"nilLVL", "nilEVT", "nilPULS"}))
        << "the rule check is off before nilLVL; LC was never loaded";
    EXPECT_EQ(functionListeners("collision"), 0u);
    EXPECT_EQ(app.stage().numChildren(), 0);
}

// Follows the change along its timeline: the old level is torn down within the call, curLevel and
// LOADLEVEL change after 240 ms when the switch module is unloaded, and the new level is built
// after 480 ms.
TEST_F(SwitchTest, NextLevelBuildsTheLevel480msLaterWithAFreshSwitch) {
    startFrontEnd();
    send("loadlevel", "ep_1_lvl_4");
    app.advanceMs(100);
    auto& audio = engine::audio::get();
    auto loop = audio.loadSound("GameFX_Level_Win.mp3");
    audio.play(loop, {.channel = 1, .loops = -1});
    audio.play(loop, {.channel = 12, .loops = -1});
    // Gives the old instance some state, so that the empty list at the end shows that the new one
    // did not inherit it.
    sw()->addPhysicsSheet("col_creatures@15x");
    // Keeps the old instance alive on purpose: its address cannot be reused, so comparing pointers
    // later is a sound test for a new one.
    const auto before = sw();
    // The first load already logged "new", and timeOf would return that earlier time.
    calls.clear();
    g().curLevel = "ep_1_lvl_4";
    const double t0 = app.now();

    send("nextlevel", "ep_1_lvl_5");
    EXPECT_TRUE(g().gameLoading);
    EXPECT_TRUE(audio.isChannelPlaying(1));
    EXPECT_FALSE(audio.isChannelActive(12));
    EXPECT_EQ(app.stage().numChildren(), 0);
    app.runUntil([&] { return g().curLevel != "ep_1_lvl_4"; }, 1000);
    EXPECT_EQ(g().curLevel, "ep_1_lvl_5");
    EXPECT_GE(app.now() - t0, 240);
    EXPECT_LT(app.now() - t0, 240 + 1000.0 / 30);
    EXPECT_TRUE(g().LOADLEVEL);
    EXPECT_FALSE(game.modules.isLoaded("l_gameMain"));
    EXPECT_EQ(app.stage().numChildren(), 0) << "the stage stays empty until the build";

    // Reaches about 640 ms after the command, beyond the latest time allowed for the build, 480 ms
    // plus two frames or about 547 ms.
    app.advanceMs(400);
    ASSERT_TRUE(timeOf("new"));
    EXPECT_GE(*timeOf("new") - t0, 480);
    EXPECT_LT(*timeOf("new") - t0, 480 + 2 * 1000.0 / 30);
    EXPECT_FALSE(g().LOADLEVEL);
    EXPECT_FALSE(game.modules.isLoaded("l_gameMain"));
    // This call loads the module again, so the isLoaded check has to come before it.
    EXPECT_NE(sw(), before);
    EXPECT_TRUE(sw()->physicsSheets().empty());
    EXPECT_TRUE(g().level_display && g().gameUI_dis && g().vol_dis);
}

TEST_F(SwitchTest, GameToLevelShowsTheLastEpisodesGridAtItsPage) {
    startFrontEnd();
    send("loadlevel", "ep_2_lvl_7");
    app.advanceMs(100);
    g().g_saveData[1].last_ep = "2";
    // Page 2 of episode 2 should come back as "slideTo 2 10000 2", where the first number is the
    // page and the last the episode.
    g().g_saveData[1].lastSlider_ep_2 = 2;
    calls.clear();
    const double t0 = app.now();
    send("GameToLevel");
    // Far less than the 667 ms of a 20-frame slide, so the groups must have been put in place
    // directly and not moved there.
    app.advanceMs(50);
    EXPECT_NEAR(g().mainMenu_dis->x, -W(), 1e-9);
    EXPECT_EQ(g().epMenu_dis->x, 0);
    EXPECT_EQ(g().epMenu_dis->y, H());
    EXPECT_EQ(g().levelMenu_dis[1]->y, 0);
    EXPECT_EQ(g().levelMenu_dis[0]->y, -H());
    EXPECT_TRUE(timeOf("slideTo 2 10000 2"));
    EXPECT_EQ(g().BackButton, "levels");
    // Differs from the "levelmenu" that EpToLevels leaves, so the back button can tell that the
    // grid was reached from a game.
    EXPECT_EQ(backMode(), "gamelevelmenu");
    EXPECT_FALSE(g().levelMenu_dis[1]->isVisible);
    EXPECT_FALSE(g().loading) << "the grid builder took the spinner away";

    // The grid is placed at once but stays hidden, turns visible near 510 ms and is fully opaque
    // near 750 ms. The second check allows one more frame, since both steps wait for a frame.
    app.runUntil([&] { return g().levelMenu_dis[1]->isVisible; }, 1000);
    EXPECT_NEAR(app.now() - t0, 510, 1000.0 / 30 + 1);
    app.runUntil([&] { return g().levelMenu_dis[1]->alpha == 1; }, 1000);
    EXPECT_NEAR(app.now() - t0, 750, 2 * 1000.0 / 30 + 1);

    g().BackTween = true;
    send("newLevelBack");
    app.advanceFrames(20);
    EXPECT_NEAR(g().levelMenu_dis[1]->y, -H(), 1e-9);
    EXPECT_NEAR(g().epMenu_dis->y, 0, 1e-9);
    EXPECT_EQ(backMode(), "epmenu");
    EXPECT_EQ(g().BackButton, "ep");
    EXPECT_FALSE(g().BackTween);
}

// Both saved values are out of range. Episode 7 has no grid and becomes 1, and it is then the
// slider value of episode 1 that is read, where -3 becomes page 1.
TEST_F(SwitchTest, DamagedLastEpisodeFallsBackToTheFirstGrid) {
    startFrontEnd();
    g().g_saveData[1].last_ep = "7";
    g().g_saveData[1].lastSlider_ep_1 = -3;
    send("GameToLevel");
    app.advanceMs(50);
    EXPECT_EQ(g().levelMenu_dis[0]->y, 0);
    EXPECT_TRUE(timeOf("slideTo 1 10000 1"));
}

// The sender's argument "avatar_nextlevel" ends up as GUI_MODE and raises isSkills, while the
// default mode "avatar" leaves isSkills down. A BackButton of "game_a" survives the slide.
TEST_F(SwitchTest, ShowSkillUIEndsInTheModeOfItsSender) {
    const struct {
        const char* argument;
        const char* backBefore;
        const char* guiMode;
        bool isSkills;
        const char* backAfter;
    } cases[] = {
        {"avatar_nextlevel", "game_a", "avatar_nextlevel", true, "game_a"},
        {"", "game_a", "avatar", false, "game_a"},
        {"", "", "avatar", false, "skills"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.argument) + "/" + c.backBefore);
        regenGameCore();
        regenCoreMenu();
        g().isSkills = false;
        g().BackButton = c.backBefore;
        // Starts from a set mode, so that the empty value seen during the slide proves that the
        // command cleared it.
        g().level_display->data<LevelDisplayFields>().GUI_MODE = "wonlevel";
        send("showSkillUI", c.argument);
        EXPECT_TRUE(g().BackTween);
        EXPECT_FALSE(guiMode());
        EXPECT_EQ(g().gameSkill_dis->x, -W());
        app.advanceFrames(20);
        EXPECT_NEAR(g().gameSkill_dis->x, 0, 1e-9);
        EXPECT_EQ(guiMode(), c.guiMode);
        EXPECT_EQ(g().isSkills, c.isSkills);
        EXPECT_EQ(g().BackButton, c.backAfter);
        EXPECT_FALSE(g().BackTween);
        // Removes the groups of this case so that the next one begins on a clean stage.
        clearAllScreens();
    }
}

// The teardown comes at frame 5 of a 20-frame slide, so the normal end of the slide, which lowers
// BackTween, is cut off. The flag must come down all the same.
TEST_F(SwitchTest, ATeardownDuringTheSkillSlideLeavesTheBackKeyAlive) {
    regenGameCore();
    send("showSkillUI", "avatar_nextlevel");
    app.advanceFrames(5);
    send("nextlevel", "ep_1_lvl_9");
    app.advanceFrames(30);
    EXPECT_FALSE(g().BackTween);
}

// Loads the sounds after the base fixture is set up; only the tests that look at recorded plays
// need them.
struct SwitchSoundTest : SwitchTest {
    SwitchSoundTest() { require<sound>()->loadSounds(); }
};

TEST_F(SwitchSoundTest, ShowLostUISetsTheModeAtOnceAndSoundsLater) {
    regenGameCore();
    const double t0 = app.now();
    send("showLostUI");
    EXPECT_EQ(guiMode(), "lostlevel");
    EXPECT_EQ(g().gameLost_dis->alpha, 1);
    EXPECT_TRUE(playTimes("GameFX_Level_Lost.mp3").empty());
    app.advanceMs(100);
    const auto plays = playTimes("GameFX_Level_Lost.mp3");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_GE(plays[0] - t0, 20) << "the switch's 10 ms and playSound's own 10 ms";
    // Counted on the TNT manager, whose transitions stop with pauseAllTransitions.
    EXPECT_EQ(tnt()->transitionCount(), 1u) << "the panel moves on the pausable clock";
}

TEST_F(SwitchSoundTest, ShowCompleteUITalliesAtOnceAndAnimatesAfterTheSlide) {
    regenGameCore();
    const double t0 = app.now();
    send("showCompleteUI");
    EXPECT_TRUE(timeOf("tallyPoints"));
    EXPECT_EQ(*timeOf("tallyPoints"), t0);
    app.advanceMs(1500);
    EXPECT_NEAR(g().gameWin_dis->y, -10 + g().yOffSet, 1e-9);
    ASSERT_EQ(playTimes("GameFX_Level_Win.mp3").size(), 1u);
    ASSERT_TRUE(timeOf("tallyScore"));
    // The slide takes 20 frames, about 667 ms, and the tally follows 600 ms later, so it is due
    // near 1267 ms, give or take one frame.
    EXPECT_NEAR(*timeOf("tallyScore") - t0, 20 * 1000.0 / 30 + 600, 1000.0 / 30 + 1);
}

TEST_F(SwitchTest, RuntimeEventRegistry) {
    auto& runtime = app.engine().runtime();
    auto a = engine::Listener{engine::makeListener([](engine::Event&) { return false; })};
    auto b = engine::Listener{engine::makeListener([](engine::Event&) { return false; })};
    auto c = engine::Listener{engine::makeListener([](engine::Event&) { return false; })};
    EXPECT_TRUE(sw()->addRuntimeEvents("enterFrame", a));
    EXPECT_TRUE(sw()->addRuntimeEvents("enterFrame", b));
    EXPECT_TRUE(sw()->addRuntimeEvents("touch", c));
    // Event and listener have to match as a pair; a mismatch leaves all three entries in place.
    sw()->removeRuntimeEvent("touch", a);  // not registered under that event
    EXPECT_EQ(sw()->runtimeEvents().size(), 3u);
    sw()->removeRuntimeEvent("touch", c);
    EXPECT_EQ(runtime.count("touch"), 0u);
    EXPECT_EQ(runtime.count("enterFrame"), 2u);
    ASSERT_EQ(sw()->runtimeEvents().size(), 2u);

    // Puts a second event back in the registry, so that removing everything is tested across
    // events and not for enterFrame alone.
    sw()->addRuntimeEvents("touch", c);
    sw()->addPhysicsSheet("col_creatures@15x");
    sw()->removeAllRuntimeEvents();
    EXPECT_EQ(runtime.count("touch") + runtime.count("enterFrame"), 0u);
    EXPECT_TRUE(sw()->runtimeEvents().empty());
    EXPECT_TRUE(sw()->physicsSheets().empty());
}

TEST_F(SwitchTest, PhysicsSheetsAreListedOnceAndUnloadedOnce) {
    struct Table : engine::Module {};
    // The factory runs only when the module is not loaded, so made counts real loads: it reaches 2
    // only if removePhysicSheets truly unloaded the first table.
    int made = 0;
    const auto load = [&] {
        game.modules.requireNamed<Table>("col_creatures@15x", [&] {
            ++made;
            return std::make_shared<Table>();
        });
    };
    load();
    sw()->addPhysicsSheet("col_creatures@15x");
    sw()->addPhysicsSheet("col_creatures@15x");
    ASSERT_EQ(sw()->physicsSheets().size(), 1u);
    sw()->removePhysicSheets();
    EXPECT_FALSE(game.modules.isLoaded("col_creatures@15x"));
    EXPECT_TRUE(sw()->physicsSheets().empty());
    // With the list already empty, a second removal has nothing to unload.
    sw()->removePhysicSheets();
    load();
    EXPECT_EQ(made, 2);
}

TEST_F(SwitchTest, TwentyScreenChangesLeaveNothingBehind) {
    startFrontEnd();
    app.advanceMs(1500);
    auto& runtime = app.engine().runtime();
    auto& timers = app.engine().service<engine::Timers>();
    auto& transitions = app.engine().service<engine::Transitions>();
    // Counts the kinds of things that could pile up from one screen to the next. Two snapshots are
    // equal only if every count agrees.
    const auto snapshot = [&] {
        std::size_t listeners = 0;
        for (const auto& [event, fns] : runtime.functionListeners()) listeners += fns.size();
        return std::vector<std::size_t>{listeners,
                                        static_cast<std::size_t>(app.stage().numChildren()),
                                        timers.active(),
                                        transitions.active(),
                                        require<LG>()->cachedSheets(),
                                        app.findAll([](const engine::DisplayObject&) { return true; }).size()};
    };
    const char* levels[] = {"ep_1_lvl_2", "ep_2_lvl_3", "ep_3_lvl_4"};
    std::optional<std::vector<std::size_t>> inLevel, inMenus;
    for (int i = 0; i < 20; ++i) {
        // A round of four goes from a level to the next level, the lost panel and the menus, and
        // it runs five times. No entry in levels is the first level of episode 1, which would show
        // the cut scene instead of a level.
        SCOPED_TRACE(i);
        switch (i % 4) {
        case 0: send("loadlevel", levels[i % 3]); break;
        case 1: send("nextlevel", levels[(i + 1) % 3]); break;
        case 2: send("showLostUI"); break;
        case 3: send("GameToLevel"); break;
        }
        // Longer than every wait of the switch and startMenuMusic's 1 s.
        app.advanceMs(1500);
        // The lost panel lies over a level and fits neither baseline, so this state is not
        // compared.
        if (i % 4 == 2) continue;
        auto now = snapshot();
        auto& baseline = (i % 4 == 3) ? inMenus : inLevel;
        // The first visit of each kind sets the baseline, and each later one must match it
        // exactly, whatever episode it shows.
        if (!baseline) baseline = now;
        EXPECT_EQ(now, *baseline);
    }
}

} // namespace
