/*
 * Switches between the front end, a running level and the panels over it. CoreScreens picks a
 * handler by command name; the menu moves slide groups that are already built, while the handlers
 * that load or leave a level first tear down through clearAllScreens and build in a later timer
 * run. The group handles in the globals are the shared state: the teardown empties them, and
 * regenCoreMenu or regenGameCore makes the new groups that the builders fill. BackButton,
 * BackTween and the back mode change hands when a menu slide completes.
 */
#include "shell/l_gameMain.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "assets/GlyphPack.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/display/Display.h"
#include "engine/display/PictureCache.h"
#include "engine/physics/World.h"
#include "engine/timer/Timer.h"
#include "engine/timer/Transition.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/NEXTLVL.h"
#include "shell/ScreenServices.h"
#include "shell/TNT.h"
#include "shell/Trace.h"
#include "shell/cleangroup.h"
#include "shell/dmBitmapFont.h"
#include "shell/file.h"
#include "shell/fps.h"
#include "shell/l_jointSounds.h"
#include "shell/l_loadLevelData.h"
#include "shell/l_saveLevelData.h"
#include "shell/leveldata.h"
#include "shell/l_localization.h"
#include "shell/music.h"
#include "shell/particleKit.h"
#include "shell/sound.h"

namespace game {

using engine::ObjRef;

namespace {

// loadLevel sends this level to the cut scene instead of building it.
constexpr const char* kFirstLevel = "ep_1_lvl_1";
constexpr double kContentCentreX = 240, kContentCentreY = 160;
constexpr double kSpinnerSize = 84;

// The shell's modules every teardown unloads, so that they start fresh; the
// screen services name the later subsystems'.
using ShellTeardownModules = engine::ModuleList<l_jointSounds, particleKit, TNT, fps, file, leveldata, l_loadLevelData,
                                        l_saveLevelData, dmBitmapFont, l_localization>;

constexpr const char* kTornDownEvents[] = {"enterFrame", "touch", "tap", "collision"};

Globals& G() { return globals(); }

void after(double ms, std::function<void()> fn) {
    engine::timer::performWithDelay(ms, [fn = std::move(fn)](engine::TimerEvent&) { fn(); });
}

void fade(const ObjRef<>& obj, double alpha, double ms) {
    if (obj) engine::transition::to(obj, {.alpha = alpha, .time = ms});
}

// The frame-stepped slide, its result kept in the group's tween.
void slide(const ObjRef<>& obj, std::optional<double> x, std::optional<double> y,
           std::function<void()> onComplete = {}) {
    // Without an object onComplete is never called, so a caller that has set state for the slide
    // must undo it itself, as showSkillUI does with BackTween.
    if (!obj) return;
    // The tween doubles as a busy mark: mainToEp does nothing while the episode group has one.
    obj->tween = require<LG>()->_translate(obj, x, y, l_gameMain::kSlideMs, std::move(onComplete));
}

ObjRef<Group> grid(int e) {
    const auto& grids = G().levelMenu_dis;
    // Episodes count from 1 and the vector from 0, so episode 1 is grids[0]. Any other number, or
    // a call between a teardown and regenCoreMenu, gives an empty handle that slide and fade
    // accept.
    return e >= 1 && e <= static_cast<int>(grids.size()) ? grids[e - 1] : ObjRef<Group>();
}

ObjRef<Group> backButtonGroup() {
    auto* f = G().mainMenu_dis ? G().mainMenu_dis->findData<MainMenuFields>() : nullptr;
    return f ? f->backButton : ObjRef<Group>();
}

void setBackMode(const std::string& mode) {
    auto* f = G().mainMenu_dis ? G().mainMenu_dis->findData<MainMenuFields>() : nullptr;
    if (f && f->buttonObj) f->buttonObj->data<MenuBackMode>().mode = mode;
}

void setGuiMode(std::optional<std::string> mode) {
    if (auto level = G().level_display) level->data<LevelDisplayFields>().GUI_MODE = std::move(mode);
}

// last_ep comes from the save file: anything but episode 1 to 3 means 1.
int lastEpisode() {
    if (G().g_saveData.empty()) return 1;
    const double e = G().g_saveData[1].last_ep.num();
    // The range is tested before the cast, so NaN or a huge number never reaches it. A stored 2.7
    // gives 2, while 3.5 gives 1.
    return e >= 1 && e <= 3 ? static_cast<int>(e) : 1;
}

int rememberedPage(int e) {
    if (G().g_saveData.empty()) return 1;
    const GlobalSaveRecord& r = G().g_saveData[1];
    const SaveField* pages[] = {&r.lastSlider_ep_1, &r.lastSlider_ep_2, &r.lastSlider_ep_3, &r.lastSlider_ep_4,
                                &r.lastSlider_ep_5};
    // The index is not checked, so e must be from 1 to 5; rebuildFrontEnd passes lastEpisode's
    // result, which is 1 to 3. A page below 1 becomes 1, but there is no upper limit here.
    return std::max(1, static_cast<int>(pages[e - 1]->num()));
}

// Asking isLoaded first keeps the teardown and delayed callbacks from loading a screen's module
// merely to address it.
template <class I>
std::shared_ptr<I> loadedOnly(const ServiceSlot<I>& slot) {
    return slot.isLoaded() ? slot.get() : nullptr;
}

void markUnloaded(const std::string& name) {
    auto m = Game::current().modules.requireNamed<engine::Module>(name, [] { return nullptr; });
    if (m) m->markDead();
}

void removeFunctionListeners() {
    auto& runtime = engine::Engine::current().runtime();
    // Each listed function is taken off all four torn events, whichever event it was found under.
    // A registration for any other event stays.
    for (const auto& [event, fns] : runtime.functionListeners())
        for (const auto& fn : fns)
            for (const char* torn : kTornDownEvents) runtime.removeEventListener(torn, fn);
}

void destroyChildren(const ObjRef<Group>& group) {
    if (!group) return;
    // Counting down keeps the lower indexes valid while cleanGroup takes children away.
    for (long i = group->numChildren(); i >= 1; --i) cleanGroup(group->child(i));
}

void clearScreenGlobals() {
    Globals& g = G();
    // The table, not this loop, decides which handles are emptied: a new group handle in Globals
    // needs a row with clearedByTeardown set to be reset here.
    for (const GroupGlobal& row : kGroupGlobals)
        if (row.clearedByTeardown) (g.*row.field).reset();
    g.loading.reset();
    g.levelMenu_dis.clear();
    g.mDelayTimer = {};  // dropped, not cancelled: the playlist guards its own steps
    g.focus = false;
    g.lvlGhostExcaped = false;
    g.performance.reset();
    // A slide the teardown cut short never completes, and would leave the back key dead.
    g.BackTween = false;
}

} // namespace

std::vector<std::string> teardownModuleNames() {
    // The later subsystems' modules go first: their unload hooks may still
    // reach shell modules (TNT's timers), which must not be made afresh.
    std::vector<std::string> names = screenServices().teardownModuleNames();
    ShellTeardownModules::declare(Game::current().modules);
    const auto shell = ShellTeardownModules::names();
    names.insert(names.end(), shell.begin(), shell.end());
    return names;
}

std::vector<std::string> unknownModules(const engine::ModuleRegistry& modules, const std::vector<std::string>& names) {
    std::vector<std::string> unknown;
    // The result keeps the order and any repeats of the given names; empty means the registry
    // knows them all.
    for (const std::string& name : names)
        if (!modules.knows(name)) unknown.push_back(name);
    return unknown;
}

std::optional<int> ScreenArgument::episode() const {
    // The whole text must match, so "", "01" and "10" give nothing, and CoreScreens then drops the
    // move. For "2" the character difference gives 2.
    if (text == "1" || text == "2" || text == "3") return text[0] - '0';
    return std::nullopt;
}

// ---- the machinery ----

void clearAllScreens() {
    // Display objects go first, then listeners and sound, then the modules, and the globals last.
    // Callers must fetch what they need from a module or a group handle before this call.
    Globals& g = G();
    auto& stage = engine::Engine::current().stage();
    if (g.gameNetwork_dis) {
        destroyChildren(g.gameNetwork_dis);
        g.gameNetwork_dis.reset();
    }
    destroyChildren(g.epMenu_dis);
    destroyChildren(g.gameSkill_dis);
    for (const auto& grid : g.levelMenu_dis) destroyChildren(grid);
    destroyChildren(g.mainMenu_dis);
    destroyChildren(g.coreMenu_dis);
    // This sweep takes the top-level objects that the menu groups above do not hold.
    for (long i = stage.numChildren(); i >= 1; --i) cleanGroup(stage.child(i));

    removeFunctionListeners();
    // Channels 1 to 4 are left alone, so what plays there carries on across the screen change.
    for (int ch = 5; ch <= 32; ++ch) engine::audio::get().stop(ch);
    if (g.moverSound) {
        engine::audio::get().dispose(g.moverSound);
        g.moverSound.reset();
    }
    // Physics stands still while the modules unload and is started again at the end, so the next
    // screen finds it running.
    engine::physics::stop();

    // The handle is fetched before the loop, because afterwards the registry no longer has the
    // module to give.
    auto font = Game::current().modules.loaded<dmBitmapFont>();
    for (const std::string& name : teardownModuleNames()) require<LG>()->unrequire(name);
    if (font) font->Font.clear();  // a callback may still hold the unloaded module
    clearScreenGlobals();

    // The loop above unloads through LG, so LG itself can go only after it; the next line asks for
    // it anew.
    unrequire(LG::kName);
    require<LG>()->cleanimageSheets();
    // The pictures stay decoded for the next screen: a replay or the next
    // level loads the same sheets.
    engine::graphics::screenEnded();
    engine::physics::start();
}

void regenCoreMenu() {
    Globals& g = G();
    const auto named = [](ObjRef<Group> group, const char* name) {
        group->name = name;
        return group;
    };
    g.coreMenu_dis = named(newCleanGroup(), "coreMenu_dis");
    g.epMenu_dis = named(newCleanGroup(g.coreMenu_dis), "epMenu_dis");
    g.mainMenu_dis = named(newCleanGroup(g.coreMenu_dis), "mainMenu_dis");
    // Emptied first so that the three pushes land at indexes 0 to 2, where grid(1) to grid(3)
    // look. Without this a second call would append, and grid would go on giving the old groups.
    g.levelMenu_dis.clear();
    for (const char* name : {"levelMenu_dis_1", "levelMenu_dis_2", "levelMenu_dis_3"})
        g.levelMenu_dis.push_back(named(newCleanGroup(g.coreMenu_dis), name));
    g.gameSkill_dis = named(newCleanGroup(g.coreMenu_dis), "gameSkill_dis");
}

void regenGameCore() {
    Globals& g = G();
    g.level_display = newCleanGroup();
    g.level_display->name = "level_display";
    g.bground_dis = newCleanGroup(g.level_display);
    g.bground_dis->name = "bground_dis";
    g.ground_dis = newCleanGroup(g.level_display);
    g.ground_dis->name = "ground_dis";
    g.coreGame_dis = newCleanGroup();
    g.coreGame_dis->name = "coreGame_dis";
    // This group holds the place until buildHud swaps in the HUD's own; without a level UI it
    // stays.
    g.gameUI_dis = newCleanGroup(g.coreGame_dis);
    g.gameUI_dis->name = "gameUI_dis";
}

void createLoading() {
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    if (!sheet) return;
    engine::SpriteSequence play{.name = "play", .time = 1000, .loopCount = 0};
    // Twelve frames in 1000 ms give about 83 ms each. The names are padded to two digits:
    // loading_09, then loading_10.
    for (int i = 1; i <= 12; ++i) {
        const std::string frame = (i < 10 ? "loading_0" : "loading_") + std::to_string(i);
        play.frames.push_back(sheet->frame(frame));
    }
    auto spinner = engine::display::newSprite(sheet->obj, {play});
    spinner->setFrame(1);
    spinner->alpha = 1;
    // The factor brings the frame to kSpinnerSize whatever its own size: from a scale of 1, a
    // frame 120 wide and high ends at -0.7 across and 0.7 down. The minus sign mirrors it left to
    // right.
    spinner->xScale *= -kSpinnerSize / spinner->width();
    spinner->yScale *= kSpinnerSize / spinner->height();
    spinner->x = kContentCentreX;
    spinner->y = kContentCentreY;
    spinner->play();
    G().loading = spinner;
}

void loadGameFont() {
    // The pack follows the language, but the key is "FONT1" either way, so users such as boxText
    // need not know the language. Each teardown drops the font, so every screen that draws bitmap
    // text needs this call again first.
    const std::string pack = assets::glyphPackFor(G().langID);
    require<dmBitmapFont>()->loadFontSheet("FONT1", pack, pack, 20);
}

void newDebugDisplay() {
    // The teardown unloads fps and resets the shared output, so both the level and the front end
    // call this again while building.
    if (!G().switches.debugFps) return;
    G().performance = require<fps>()->newOutput();
    if (auto group = require<fps>()->getGroup()) group->alpha = 1;
}

void loadLevelModules(bool withEditorLoader) {
    ScreenServices& s = screenServices();
    // The results are dropped on purpose: get is called only so that the modules are loaded before
    // startLevel uses them. Services that are not set are skipped.
    if (s.level) s.level.get();
    if (s.levelEvents) s.levelEvents.get();
    if (s.pluseEvents) s.pluseEvents.get();
    require<particleKit>();
    require<TNT>();
    if (s.levelUI) s.levelUI.get();
    if (withEditorLoader && s.editLoadLevel) s.editLoadLevel.get();
    loadGameFont();
}

void buildHud() {
    auto& levelUI = screenServices().levelUI;
    if (!levelUI) return;
    if (auto hud = levelUI.get()->createlevelUI()) {
        G().gameUI_dis = hud;
        hud->name = "gameUI_dis";
        hud->alpha = 0;
    }
}

// ---- the switch ----

l_gameMain::l_gameMain() {
    // The size is read once, when the module is made; the parking places and slides below are
    // reckoned from it.
    const auto& view = engine::Engine::current().viewport();
    W = view.viewableWidth();
    H = view.viewableHeight();
}

bool l_gameMain::CoreScreens(const std::string& command, const ScreenArgument& argument) {
    using Handler = std::function<void(l_gameMain&, const ScreenArgument&)>;
    static const std::map<std::string, Handler> commands = {
        {"new", [](l_gameMain& m, const ScreenArgument&) { m.newFrontEnd(); }},
        {"MainToEp", [](l_gameMain& m, const ScreenArgument&) { m.mainToEp(); }},
        {"EpToMain", [](l_gameMain& m, const ScreenArgument&) { m.epToMain(); }},
        {"EpToLevels",
         [](l_gameMain& m, const ScreenArgument& a) {
             if (auto e = a.episode()) m.epToLevels(*e);
         }},
        {"LevelsToEp",
         [](l_gameMain& m, const ScreenArgument& a) {
             if (auto e = a.episode()) m.levelsToEp(*e);
         }},
        {"newLevelBack", [](l_gameMain& m, const ScreenArgument&) { m.newLevelBack(); }},
        {"loadlevel", [](l_gameMain& m, const ScreenArgument& a) { m.loadLevel(a.text); }},
        {"nextlevel", [](l_gameMain& m, const ScreenArgument& a) { m.nextLevel(a.text); }},
        {"GameToLevel", [](l_gameMain& m, const ScreenArgument&) { m.gameToLevel(); }},
        {"clearStage", [](l_gameMain& m, const ScreenArgument&) { m.clearStage(); }},
        {"showCompleteUI", [](l_gameMain& m, const ScreenArgument&) { m.showCompleteUI(); }},
        {"showSkillUI", [](l_gameMain& m, const ScreenArgument& a) { m.showSkillUI(a.text); }},
        {"showLostUI", [](l_gameMain& m, const ScreenArgument&) { m.showLostUI(); }},
    };
    trace("screen", argument.text.empty() ? command : command + " " + argument.text);
    // The handler may unload this module: hold it until the command is done.
    auto self = selfAs<l_gameMain>();
    // An unknown command is traced and otherwise ignored, and the caller gets true even then.
    if (auto it = commands.find(command); it != commands.end()) it->second(*self, argument);
    return true;
}

void l_gameMain::regenGameCore() { game::regenGameCore(); }

void l_gameMain::newFrontEnd() {
    // Unlike rebuildFrontEnd this does not call regenCoreMenu, so the menu groups should exist by
    // now; a missing one merely goes without its placement.
    Globals& g = G();
    ScreenServices& s = screenServices();
    if (s.mainMenu) s.mainMenu.get()->loadMenuONE();
    if (s.epMenu) s.epMenu.get()->newMenu();
    if (auto ep = g.epMenu_dis) {
        ep->isVisible = true;
        // Menus wait outside the view: the episodes to the right (at 1200 for a W of 480), the
        // level grids above and the skill screen to the left. Orgin records the episodes' place so
        // that epToMain can slide them back to it.
        ep->x = 2.5 * W;
        ep->data<EpisodeMenuFields>().Orgin = 2.5 * W;
    }
    for (int e = 1; e <= 3; ++e) {
        if (s.levelMenu) s.levelMenu.get()->newGrid(e);
        if (auto gr = grid(e)) {
            gr->isVisible = true;
            gr->y = -H;
        }
    }
    if (s.skillUI) s.skillUI.get()->createUI("mainMenu");
    if (auto skill = g.gameSkill_dis) {
        skill->x = -W;
        skill->data<SkillScreenFields>().Orgin = -W;
    }
    if (s.volUI) s.volUI.get()->createUI();
}

void l_gameMain::mainToEp() {
    Globals& g = G();
    if (g.epMenu_dis && g.epMenu_dis->tween) return;
    slide(g.mainMenu_dis, -W, std::nullopt);
    slide(g.epMenu_dis, 0, std::nullopt, [] {
        setBackMode("epmenu");
        if (G().epMenu_dis) G().epMenu_dis->tween = false;
        fade(backButtonGroup(), 1, 600);
        G().BackTween = false;
        // The play button's flash hands the back key to the carousel before this
        // slide ends; a press in between finds no back mode yet and loses it.
        G().BackButton = "ep";
    });
}

void l_gameMain::epToMain() {
    Globals& g = G();
    fade(backButtonGroup(), 0, 120);
    slide(g.mainMenu_dis, 0, std::nullopt);
    const double origin = g.epMenu_dis ? g.epMenu_dis->data<EpisodeMenuFields>().Orgin : 2.5 * W;
    slide(g.epMenu_dis, origin, std::nullopt, [] {
        setBackMode("mainmenu");
        if (G().epMenu_dis) G().epMenu_dis->tween = false;
        // This catches a button whose fade-out has not taken hold by the end of the slide.
        if (auto b = backButtonGroup(); b && b->alpha > 0.5) b->alpha = 0;
        G().BackButton = "main";
        G().BackTween = false;
    });
}

void l_gameMain::epToLevels(int e) {
    Globals& g = G();
    // Both groups travel downwards: the grid comes in from -H while the episodes leave to H.
    // levelsToEp runs the same way back, so both must name the same episode.
    slide(grid(e), std::nullopt, 1.5 * g.yOffSet);
    slide(g.epMenu_dis, std::nullopt, H, [] {
        if (G().epMenu_dis) G().epMenu_dis->tween = false;
        G().BackButton = "levels";
        G().BackTween = false;
        setBackMode("levelmenu");
    });
}

void l_gameMain::levelsToEp(int e) {
    slide(grid(e), std::nullopt, -H);
    slide(G().epMenu_dis, std::nullopt, 0, [] {
        G().BackTween = false;
        G().BackButton = "ep";
        setBackMode("epmenu");
    });
}

void l_gameMain::newLevelBack() {
    // The command carries no episode, so the grid is found through lastEpisode, the same lookup
    // rebuildFrontEnd used to bring it into view.
    slide(grid(lastEpisode()), std::nullopt, -H);
    slide(G().epMenu_dis, std::nullopt, 0, [] {
        setBackMode("epmenu");
        G().BackButton = "ep";
        G().BackTween = false;
    });
}

void l_gameMain::loadLevel(const std::string& levelName) {
    clearAllScreens();
    game::regenGameCore();
    G().gameLoading = true;
    // The build is spread over two timer runs, modules first and startLevel 20 ms later. The
    // captured self keeps this module alive until then, and levelName is copied because the
    // caller's string may be gone. For the first level the chain ends at the cut scene.
    after(20, [self = selfAs<l_gameMain>(), levelName] {
        newDebugDisplay();
        if (levelName == kFirstLevel) {
            if (auto& cut = screenServices().cutScene) cut.get()->createUI();
            return;
        }
        game::loadLevelModules(true);
        after(20, [self, levelName] { self->startLevel(levelName); });
    });
}

void l_gameMain::startLevel(const std::string& levelName) {
    ScreenServices& s = screenServices();
    createLoading();
    if (s.volUI) s.volUI.get()->createUI();
    buildHud();
    if (s.level) {
        auto lvl = s.level.get();
        // newLevel takes no name, so setLevel has to come first.
        lvl->setLevel(levelName);
        lvl->newLevel();
    }
}

void l_gameMain::nextLevel(const std::string& levelName) {
    G().gameLoading = true;
    clearStage();
    // curLevel changes only after the teardown, just before LOADLEVEL reads the new level in.
    after(NEXTLVL::kBuildDelayMs, [self = selfAs<l_gameMain>(), levelName] {
        G().curLevel = levelName;
        require<NEXTLVL>()->LOADLEVEL(levelName);
    });
}

void l_gameMain::gameToLevel() {
    clearStage();
    stopAll();
    after(10, [self = selfAs<l_gameMain>()] { self->rebuildFrontEnd(); });
}

void l_gameMain::rebuildFrontEnd() {
    Globals& g = G();
    ScreenServices& s = screenServices();
    regenCoreMenu();
    createLoading();
    // The teardown unloaded these modules and the font, so they come back before the menus are
    // built; otherwise the menus' bitmap texts would find no "FONT1" and stay empty.
    require<l_localization>();
    require<TNT>();
    loadGameFont();
    // Each menu built later can cover the spinner, so this is called again after each building
    // step.
    const auto spinnerToFront = [&g] {
        if (g.loading) g.loading->toFront();
    };
    if (s.mainMenu) s.mainMenu.get()->loadMenuONE();
    if (auto menu = g.mainMenu_dis) {
        menu->name = "mainMenu_dis";
        menu->isVisible = true;
        // The menus are put where a walk from main menu to episodes to levels would have left
        // them: main menu at -W, episodes at x 0 and y H, one grid in view. The ordinary slides
        // back therefore work from here.
        menu->x = -W;
    }
    spinnerToFront();
    if (s.epMenu) s.epMenu.get()->newMenu();
    if (auto ep = g.epMenu_dis) {
        ep->name = "epMenu_dis";
        ep->isVisible = true;
        ep->data<EpisodeMenuFields>().Orgin = 2.5 * W;
        ep->y = H;
        ep->x = 0;
    }
    spinnerToFront();
    const int e = lastEpisode();
    if (s.skillUI) s.skillUI.get()->createUI("mainMenu");
    if (auto skill = g.gameSkill_dis) {
        skill->x = -W;
        skill->data<SkillScreenFields>().Orgin = -W;
    }
    spinnerToFront();
    for (int i = 1; i <= 3; ++i) {
        if (s.levelMenu) s.levelMenu.get()->newGrid(i);
        if (auto gr = grid(i)) {
            gr->isVisible = true;
            gr->y = -H;
        }
    }
    const int page = rememberedPage(e);
    auto shown = grid(e);
    // All three grids were just parked at -H; only the last played episode's is brought into view.
    if (shown) shown->y = 0;
    fade(backButtonGroup(), 1, 1000);
    newDebugDisplay();
    if (shown)
        if (auto* f = shown->findData<LevelGridFields>(); f && f->_slider) f->_slider->slideTo(page, 10000, e);
    g.BackButton = "levels";
    setBackMode("gamelevelmenu");
    if (shown) {
        shown->isVisible = false;
        // The grid stays hidden for 500 ms and then fades in over 240 ms. The handle is tested
        // again because another screen change may have removed the grid during the wait.
        after(500, [shown] {
            if (!shown) return;
            shown->isVisible = true;
            shown->alpha = 0;
            fade(shown, 1, 240);
        });
    }
    // Without it the volume keys would find no box until the next level.
    if (s.volUI) s.volUI.get()->createUI();
    startMenuMusic();
    engine::physics::start();
}

void l_gameMain::clearStage() {
    ScreenServices& s = screenServices();
    auto& runtime = engine::Engine::current().runtime();
    // All this must precede clearAllScreens, which unloads the modules that hand out these
    // listeners. In each block the listener is fetched and taken off the runtime before the module
    // is told to shut down.
    if (auto lvl = loadedOnly(s.level)) {
        if (auto check = lvl->lostCondition()) runtime.removeEventListener("enterFrame", check);
        lvl->nilLVL();
    }
    if (auto kit = Game::current().modules.loaded<particleKit>()) {
        runtime.removeEventListener("enterFrame", kit->kit().enterFrameListener());
        kit->onUnload();
    }
    if (auto evt = loadedOnly(s.levelEvents)) {
        if (auto dispatcher = evt->onCollision()) runtime.removeEventListener("collision", dispatcher);
        evt->nilEVT();
    }
    if (auto pe = loadedOnly(s.pluseEvents)) pe->nilPULS();
    if (auto manager = Game::current().modules.loaded<TNT>()) manager->nilTNT();
    if (auto lc = loadedOnly(s.levelCompleteUI)) lc->nilLC();
    if (s.levelUI.isLoaded()) markUnloaded(s.levelUI.name);
    clearAllScreens();
}

void l_gameMain::showCompleteUI() {
    Globals& g = G();
    ScreenServices& s = screenServices();
    if (!s.levelCompleteUI) return;
    auto lc = s.levelCompleteUI.get();
    g.gameWin_dis = lc->createUI();
    if (g.gameWin_dis) g.gameWin_dis->name = "gameWin_dis";
    // The points are tallied before the panel slides in, the score 600 ms after the slide has
    // ended. If createUI gives no group, the slide does not start, and neither the win sound nor
    // the score follows.
    lc->tallyPoints();
    if (auto kit = Game::current().modules.loaded<particleKit>()) kit->kit().freeze();
    slide(g.gameWin_dis, std::nullopt, -10 + g.yOffSet, [] {
        require<sound>()->playSound({.soundName = "winLevel", .volume = G().sVol.gameEvent});
        after(600, [] {
            // The panel is looked up afresh, so if the player has left the level in the meantime
            // the tally is dropped.
            if (auto panel = loadedOnly(screenServices().levelCompleteUI)) panel->tallyScore();
        });
    });
}

void l_gameMain::showSkillUI(const std::string& argument) {
    Globals& g = G();
    ScreenServices& s = screenServices();
    if (s.skillUI) s.skillUI.get()->createUI("game");
    // The mode is empty while the screen slides in, and BackTween marks the slide as under way.
    // Only on arrival is the mode set, to "avatar_nextlevel" for that argument and to "avatar" for
    // any other.
    setGuiMode(std::nullopt);
    g.BackTween = true;
    slide(g.gameSkill_dis, 0, std::nullopt, [nextLevel = argument == "avatar_nextlevel"] {
        Globals& gl = G();
        gl.BackTween = false;
        if (nextLevel) {
            setGuiMode("avatar_nextlevel");
            gl.isSkills = true;
            return;
        }
        setGuiMode("avatar");
        // A back key already set to "game_a" keeps that value.
        if (gl.BackButton != "game_a") gl.BackButton = "skills";
    });
    // Without a skill screen no slide would ever hand the back key back.
    if (!g.gameSkill_dis) g.BackTween = false;
}

void l_gameMain::showLostUI() {
    Globals& g = G();
    after(10, [] { require<sound>()->playSound({.soundName = "tryAgain", .volume = G().sVol.gameEvent}); });
    setGuiMode("lostlevel");
    if (auto& fail = screenServices().levelFailUI) fail.get()->createUI();
    // The panel is picked up from the globals after createUI; without one, only the sound and the
    // mode take effect.
    if (auto panel = g.gameLost_dis) {
        panel->alpha = 1;
        tnt()->newTransition(panel, {.y = 0.0, .alpha = 1.0, .time = 250});
    }
}

// ---- the registries ----

bool l_gameMain::addRuntimeEvents(const std::string& eventName, const engine::Listener& listener) {
    // The entry is recorded whatever the runtime answers, so the list may hold a listener that was
    // refused, or the same one twice.
    runtimeEvents_.push_back({eventName, listener});
    auto& runtime = engine::Engine::current().runtime();
    return listener.fn ? runtime.addEventListener(eventName, listener.fn)
                       : runtime.addEventListener(eventName, listener.object);
}

namespace {
void unregister(const RuntimeEventEntry& e) {
    auto& runtime = engine::Engine::current().runtime();
    // This makes the same choice as addRuntimeEvents, function before object, so a listener is
    // removed by the handle it was added with.
    if (e.func.fn) runtime.removeEventListener(e.name, e.func.fn);
    else runtime.removeEventListener(e.name, e.func.object);
}
} // namespace

void l_gameMain::removeRuntimeEvent(const std::string& eventName, const engine::Listener& listener) {
    // The predicate also unregisters, so each matching entry leaves the runtime and the list
    // together, duplicates included.
    std::erase_if(runtimeEvents_, [&](const RuntimeEventEntry& e) {
        if (e.name != eventName || !e.func.sameAs(listener)) return false;
        unregister(e);
        return true;
    });
}

void l_gameMain::removeAllRuntimeEvents() {
    for (const auto& e : runtimeEvents_) unregister(e);
    runtimeEvents_.clear();
    // The physics sheets go along with the events, so a caller that wants to keep them must remove
    // its events one by one.
    removePhysicSheets();
}

void l_gameMain::addPhysicsSheet(const std::string& moduleName) {
    const bool listed = std::any_of(physicsSheets_.begin(), physicsSheets_.end(),
                                    [&](const PhysicsSheetEntry& e) { return e.name == moduleName; });
    // A name is listed once however often it is added, so removePhysicSheets unloads it once.
    if (!listed) physicsSheets_.push_back({moduleName});
}

void l_gameMain::removePhysicSheets() {
    for (const auto& e : physicsSheets_) require<LG>()->unrequire(e.name);
    physicsSheets_.clear();
}

} // namespace game
