/*
 * Carries the run from the command line to the main menu. runGame makes the game context and gives
 * the engine its hooks; the start hook registers the subsystems and calls start, which sets the
 * globals, gets a save into memory and shows the logo. From there timers hand control on, from
 * showLogo to atLanguageTime, then atFrontEndTime, then atFadeTime, with growFill ticking in
 * between. The steps share the logo handles and the globals, and later ones rely on what earlier
 * ones put there. The remaining functions place half-scale text and carry out script commands.
 */
#include "shell/main.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/HitTest.h"
#include "engine/input/InputQueue.h"
#include "engine/net/Http.h"
#include "engine/physics/World.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/ScreenServices.h"
#include "shell/Trace.h"
#include "shell/cleangroup.h"
#include "shell/dmBitmapFont.h"
#include "shell/file.h"
#include "shell/fps.h"
#include "shell/l_gameMain.h"
#include "shell/l_loadLevelData.h"
#include "shell/l_localization.h"
#include "shell/l_saveLevelData.h"
#include "shell/leveldata.h"
#include "shell/music.h"
#include "shell/sound.h"
#include "shell/util.h"

namespace game {
namespace {

namespace d = engine::display;
namespace sys = engine::system;

// The first three delays count from the step before, not from the logo: 1500 + 3000 puts the front
// end at 4500 ms, and 500 more puts the fade at 5000 ms.
constexpr double kLanguageMs = 1500, kFrontEndMs = 3000, kFadeDelayMs = 500, kFadeMs = 120;
constexpr double kDirectLevelMs = 5500;
constexpr double kFillStepMs = 100;
constexpr int kFillSteps = 30;
// One point inside the track, which showLogo draws at 120, 285 with a size of 240 by 15; moving
// the track means moving these too.
constexpr double kFillLeft = 121, kFillTop = 286, kFillHeight = 13;
// 30 steps fill the 238 points inside the track's one-point border.
constexpr double kFillStep = 238.0 / kFillSteps;
// 360 / 5 = 72 frames make a full turn, so the speed follows the frame rate and not the clock.
constexpr double kEyeTurnPerFrame = 5;

} // namespace

void main::start(const DeveloperOptions& options) {
    d::hideStatusBar();
    // This replaces the whole set of switches, so it has to come before setGlobals, which turns
    // gamePhysics on in it.
    globals().switches = buildSwitches(options);
    require<cleangroup>();
    setGlobals(options);
    require<TNT>();
    require<LG>();
    require<dmBitmapFont>();
    require<l_localization>();
    require<leveldata>();
    require<l_loadLevelData>();
    engine::physics::start(true);
    engine::physics::world().setContinuous(false);
    require<file>();
    // Needs setGlobals done first: the level grids take their height from yOffSet.
    createRootGroups();
    initMusicState();
    const DisplayScale scale = chooseDisplayScale(sys::contentScaleX(), sys::model());
    globals().dis_scale = scale.dis_scale;
    globals().img_scale = scale.img_scale;
    reserveAudioChannels();
    if (globals().switches.debugFps) globals().performance = require<fps>()->newOutput();
    // Must follow setGlobals, which empties g_saveData and ep_; the other way round the loaded
    // records would be lost.
    loadOrCreateSave();
    sendReachabilityRequest();
    addListeners();
    showLogo();
    // An editor level wins over a plain level when both are given, and it works without the dev
    // option, which the plain level needs.
    if (!options.editor.empty()) startLevelDirectly(options.editor, true);
    else if (options.dev && !options.level.empty()) startLevelDirectly(options.level);
}

// A developer's jump into one level once the front end stands: straight
// through the level build, so the first level comes without its cut scene.
// In the editor the switch is set again then: the main menu's build sets it
// from the saved editor setting.
void main::startLevelDirectly(const std::string& levelName, bool inEditor) {
    // Counted from start-up, 5500 ms falls after the logo's fade, which begins at 5000 ms and
    // takes 120 ms.
    engine::timer::performWithDelay(kDirectLevelMs, [levelName, inEditor](engine::TimerEvent&) {
        if (inEditor) globals().switches.LoadEditor = true;
        require<l_gameMain>()->CoreScreens("nextlevel", levelName);
    });
}

// Puts the globals back to their start-up values. The options are not read here, as start has
// already turned them into switches.
void main::setGlobals(const DeveloperOptions&) {
    Globals& g = globals();
    g.isNetwork = false;
    g.nextLevel.reset();
    g.STR_.clear();
    g.resetGameData = false;
    g.g_saveData.clear();
    g.ep_.clear();
    g.sVol = SVol{};
    // The simulator counts as English whatever the machine is set to. chooseLanguage later tests
    // this text against the device rules.
    g.lngText = sys::environment() == "simulator" ? "en" : sys::uiLanguage();
    g.gameLoading = false;
    g.BackButton = "main";
    g.BackTween = false;
    // On this one model the level grids sit 10 points higher.
    g.yOffSet = sys::model() == "Kindle Fire" ? -10 : 0;
    g.focus = false;
    g.switches.gamePhysics = true;
    g.gamenetworkEnabled = false;
}

// The menu groups hang under coreMenu_dis, so a change to that parent reaches them all. The three
// level grids are added in episode order, and the list is cleared first so that a second call
// would not leave six.
void main::createRootGroups() {
    Globals& g = globals();
    g.coreMenu_dis = d::newGroup();
    g.coreMenu_dis->name = "coreMenu_dis";
    g.epMenu_dis = d::newGroup(g.coreMenu_dis);
    g.epMenu_dis->name = "epMenu_dis";
    g.mainMenu_dis = d::newGroup(g.coreMenu_dis);
    g.mainMenu_dis->name = "mainMenu_dis";
    g.levelMenu_dis.clear();
    for (int e = 1; e <= 3; ++e) {
        auto grid = d::newGroup(g.coreMenu_dis);
        grid->name = "levelMenu_dis_" + std::to_string(e);
        grid->y = g.yOffSet;
        g.levelMenu_dis.push_back(grid);
    }
}

// createGameData replaces the records and writes over the main file, so it runs only when no save
// file is found.
void main::loadOrCreateSave() {
    require<l_loadLevelData>()->removeUnfinishedSaves();
    if (require<file>()->Exist(kSaveFile, true))
        require<l_loadLevelData>()->loadLevelData();
    else
        require<l_saveLevelData>()->createGameData();
}

// isNetwork has three states: false until an answer comes, true after a good answer on a device,
// and unset after an error. A good answer anywhere else leaves it unchanged.
void main::sendReachabilityRequest() {
    engine::network::request(kReachabilityUrl, "GET", [](const engine::network::Response& r) {
        Globals& g = globals();
        if (r.isError)
            g.isNetwork.reset();
        else if (sys::environment() == "device")
            g.isNetwork = true;
    });
}

// The module holds its listeners, so they reach it weakly: a strong capture
// would keep the module and the listener alive in a cycle.
engine::ListenerHandle main::listener(bool (main::*handler)(engine::Event&)) {
    std::weak_ptr<main> weak = selfAs<main>();
    return engine::makeListener([weak, handler](engine::Event& e) {
        auto self = weak.lock();
        // When the module is gone or dead the event reads as not handled, and the handler is not
        // run.
        return self && !self->dead() && ((*self).*handler)(e);
    });
}

bool main::onSystemEvent(engine::Event& event) {
    systemEvents_.onSystemEvent(event);
    return true;
}

bool main::onResumeDim(engine::Event& event) {
    systemEvents_.onResumeDim(event);
    return false;
}

bool main::onKeyEvent(engine::Event& event) {
    keys_.onKey(event);
    return true;
}

// The listener for onSystemEvent is not among these; atLanguageTime adds it. Without hardware keys
// keyListener_ stays null.
void main::addListeners() {
    auto& runtime = engine::Engine::current().runtime();
    if (sys::hardwareKeys()) {
        keyListener_ = listener(&main::onKeyEvent);
        runtime.addEventListener("key", keyListener_);
    }
    dimListener_ = listener(&main::onResumeDim);
    runtime.addEventListener("system", dimListener_);
}

void main::onUnload() {
    auto& runtime = engine::Engine::current().runtime();
    runtime.removeEventListener("key", keyListener_);
    runtime.removeEventListener("system", dimListener_);
    runtime.removeEventListener("system", systemListener_);
}

void main::showLogo() {
    auto sheet = require<LG>()->getImageSheet("is_lm_virere", false, true);
    logo_ = d::newGroup();
    const double W = sys::viewableWidth(), H = sys::viewableHeight();
    // Without the sheet the screen shows just the track and the fill, and the timeline runs on.
    // eye_ then stays null, which atFadeTime tests.
    if (sheet) {
        auto place = [&](const char* frame, double w, double h, double x, double y) {
            auto img = d::newImageRect(sheet->obj, sheet->frame(frame), w, h, logo_);
            img->x = x;
            img->y = y;
            return img;
        };
        // 240, 160 is the centre of the 480 by 320 content area, so the base, sized to the
        // viewable area, spreads evenly around it.
        place("base", W, H, 240, 160);
        place("logo", 240, 277, 240, 145);
        eye_ = place("virEre_1", 128, 128, 237, 122);
        // The runtime reaches this slot on every frame until atFadeTime takes the eye off its
        // list.
        eye_->slots["enterFrame"] = [eye = eye_](engine::Event&) {
            if (eye) eye->rotation += kEyeTurnPerFrame;
            return false;
        };
        engine::Engine::current().runtime().addEventListener("enterFrame", engine::ObjRef<>(eye_));
    }
    auto track = d::newRect(120, 285, 240, 15, logo_);
    track->setFillColor(20, 20, 20);
    fill_ = d::newRect(kFillLeft, kFillTop, 0, kFillHeight, logo_);
    fill_->setFillColor(255, 255, 255, 190);
    logo_->toFront();
    auto self = selfAs<main>();
    // Unlike the listeners, the timer captures main strongly, so the module lives at least until
    // the step has run.
    engine::timer::performWithDelay(kLanguageMs, [self](engine::TimerEvent&) { self->atLanguageTime(); });
}

void main::atLanguageTime() {
    Globals& g = globals();
    require<l_localization>()->chooseLanguage(g.lngText);
    loadGameFont();
    auto self = selfAs<main>();
    engine::timer::performWithDelay(kFrontEndMs, [self](engine::TimerEvent&) { self->atFrontEndTime(); });
    // 30 ticks of 100 ms take 3000 ms, the same as the front-end delay above, so the bar fills up
    // as the menu comes due. Change one and the other has to follow.
    engine::timer::performWithDelay(kFillStepMs, [self](engine::TimerEvent&) { self->growFill(); }, kFillSteps);
    // Added only now, so that onSystemEvent does not run before the language and font are set up.
    systemListener_ = listener(&main::onSystemEvent);
    engine::Engine::current().runtime().addEventListener("system", systemListener_);
    // The save has been loaded or made by now, so the module that creates one can go.
    unrequire(l_saveLevelData::kName);
}

void main::growFill() {
    // A tick that finds the fill gone does nothing and is not counted.
    if (!fill_) return;
    ++fillSteps_;
    // The platform resizes about the centre, so the fill is moved to keep its
    // left end at the track's inner edge.
    const double width = kFillStep * fillSteps_;
    // Step 1 is about 7.93 wide with x near 124.97; step 30 is 238 wide with x = 121 + 119 = 240,
    // the middle of the track.
    fill_->setWidth(width);
    fill_->x = kFillLeft + width / 2;
}

void main::atFrontEndTime() {
    require<sound>();
    require<l_gameMain>()->CoreScreens("new");
    require<sound>()->loadSounds();
    // Started only on demand, the service would drop the first report of
    // each run, which its reporter never sends again.
    if (auto lb = screenServices().leaderboard.get()) lb->authorize();
    auto self = selfAs<main>();
    engine::timer::performWithDelay(kFadeDelayMs, [self](engine::TimerEvent&) { self->atFadeTime(); });
}

void main::atFadeTime() {
    auto self = selfAs<main>();
    engine::TransitionParams fade;
    fade.alpha = 0;
    fade.time = kFadeMs;
    // The eye leaves the runtime's frame list before its group is cleaned up, so no frame event
    // goes to an object being removed.
    fade.onComplete = [self](engine::DisplayObject&) {
        if (self->eye_) engine::Engine::current().runtime().removeEventListener("enterFrame", engine::ObjRef<>(self->eye_));
        cleanGroup(self->logo_);
    };
    engine::transition::to(logo_, fade);
    // Uses the same test that adds the key listener, and comes before the music so that the menu
    // loop starts at the saved volume.
    if (sys::hardwareKeys()) applySavedVolume();
    playMenuLoop();
    // The level modules the start-up loaded stay unloaded until a level needs them.
    for (const auto* slot : {&screenServices().level.name, &screenServices().pluseEvents.name})
        if (!slot->empty()) unrequire(*slot);
    // The records are in memory now, so the modules that read them can go. Code that needs one
    // later asks again through require, as saveAllData does for file.
    for (const std::string& name : engine::ModuleList<l_loadLevelData, leveldata, file>::names()) unrequire(name);
}

// Sets the master and media volumes alike from the save. A value that is not a number counts as 1,
// a saved 1.7 becomes 1 and -0.2 becomes 0. With no records the volume stays as it is.
void main::applySavedVolume() {
    Globals& g = globals();
    if (g.g_saveData.empty()) return;
    // The saved value comes from a file the player can edit: keep it in 0..1.
    const double v = std::clamp(g.g_saveData[1].soundVol.asNumber().value_or(1), 0.0, 1.0);
    auto& audio = engine::audio::get();
    audio.setMasterVolume(v);
    audio.setMediaVolume(v);
    // The volume takes effect whether or not the box that shows it is loaded.
    if (auto box = screenServices().volUI.get()) box->paintVolumeDots(litDots(v));
}

// A size of 14 is drawn at 28 and shown at 14. The text starts at 0, 0, and its real place comes
// from the anchor stored in its RetinaText data.
engine::ObjRef<engine::Text> newRetinaText(const RetinaTextOptions& o) {
    const double size = o.size ? *o.size * 2 : 40;
    auto text = d::newText(o.text, 0, 0, o.font, size, o.parent);
    text->setTextColor(o.r, o.g, o.b);
    RetinaText& info = text->data<RetinaText>();
    info.defaultX = o.x.value_or(480 / 2.0);
    info.defaultY = o.y.value_or(320 / 2.0);
    info.align = o.align;
    // The anchor and alignment must be stored by now, since updateText places the text from them
    // alone.
    updateText(*text);
    return text;
}

void updateText(engine::Text& text, const std::optional<std::string>& newText) {
    // The text is set before the width is read, because the place depends on the new width.
    if (newText) text.setText(*newText);
    text.xScale = text.yScale = 0.5;
    const RetinaText& info = text.data<RetinaText>();
    // Half of the width as shown: text 200 wide appears 100 wide, so half is 50, and left-aligned
    // at 10 its centre goes to 60.
    const double half = text.width() * 0.5 / 2;
    // Any other alignment leaves x as it was and sets only y.
    if (info.align == "left")
        text.x = info.defaultX + half;
    else if (info.align == "center")
        text.x = info.defaultX;
    else if (info.align == "right")
        text.x = info.defaultX - half;
    text.y = info.defaultY;
}

namespace {

// The first visible object with that id, depth first from the stage.
engine::DisplayObject* visibleWithId(engine::DisplayObject& from, const std::string& id) {
    // A hidden group ends the search of its whole branch, so a visible child inside it is not
    // found.
    if (!from.isVisible) return nullptr;
    if (from.id == id) return &from;
    if (auto* group = dynamic_cast<engine::Group*>(&from))
        for (const auto& child : group->children())
            if (auto* found = visibleWithId(*child, id)) return found;
    return nullptr;
}

// "tapobj ID": a tap at the centre of that object when it can be hit there;
// otherwise a log line, and the run goes on.
void tapObject(engine::Engine& engine, const std::string& id) {
    engine::DisplayObject* target = visibleWithId(engine.stage(), id);
    engine::Point centre;
    if (!target || !engine::display::canTapCentre(engine.stage(), *target, &centre)) {
        engine::log("tapobj " + id + ": nothing to hit");
        return;
    }
    // The tap goes through the input queue, so it meets hit testing as a touch would instead of
    // calling the object's handler directly.
    engine.input().push({.kind = engine::InjectedInput::Kind::Tap, .x = centre.x, .y = centre.y});
}

bool runScriptCommand(engine::Engine& engine, const engine::ScriptCommand& c, std::string& error) {
    if (c.verb == "tapobj") {
        tapObject(engine, c.arg);
        return true;
    }
    // Any verb other than tapobj ends up here, with the argument taken as the file to write the
    // level's state to.
    std::ofstream out(c.arg, std::ios::binary);
    const auto& slot = screenServices().level;
    // With no level loaded the file is still created, but empty.
    if (slot.isLoaded())
        for (const auto& [key, value] : slot.get()->stateLines()) out << key << "=" << value << "\n";
    // The stream remembers a failed open or insertion, so one test at the end covers both.
    if (!out) error = "cannot write state " + c.arg;
    return static_cast<bool>(out);
}

} // namespace

// The hooks hold game by reference, so it is declared first and lives until runApp has returned.
int runGame(const std::vector<std::string>& args, const SubsystemRegistration& registerSubsystems) {
    Game game;
    engine::AppHooks hooks;
    hooks.start = [&](engine::Engine&, const engine::Options& options) {
        // Filling the slots comes before main starts, because start-up reads them; an empty
        // function skips this.
        if (registerSubsystems) registerSubsystems(screenServices());
        if (!options.trace.empty() && !require<Trace>()->writeTo(options.trace))
            engine::log("spiritportal: cannot write the trace to " + options.trace);
        require<main>()->start({.dev = options.dev,
                                .unlock = options.unlock,
                                .level = options.level,
                                .editor = options.editor,
                                .seed = options.seed});
    };
    hooks.command = runScriptCommand;
    hooks.levelStartedAt = [] { return globals().levelNewAt; };
    // The modules' unload hooks cancel timers and drop listeners: run them
    // while the engine still stands.
    hooks.exit = [&](engine::Engine&) { game.modules.clear(); };
    return engine::runApp(args, hooks);
}

} // namespace game
