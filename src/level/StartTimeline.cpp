/*
 * Brings a level from a cleared state to running play through steps chained by timers. begin does
 * the immediate part and schedules load and runUp; runUp schedules hideForCapture and running,
 * which lead on to capture, afterCapture, collisionsCount and hudUp. The steps pass their results
 * through globals(), the level's state and the field records on display groups, not through
 * parameters. load has to read the camera and wire the objects before runUp sorts them into lists.
 * With the editor switch on, begin hands over to editorStart and schedules none of that chain.
 */
#include "level/StartTimeline.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/display/Capture.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "level/LevelDebug.h"
#include "level/LevelMarks.h"
#include "level/LevelSensors.h"
#include "level/LevelTicks.h"
#include "level/MakeLayers.h"
#include "level/ObjectFields.h"
#include "level/PauseControl.h"
#include "level/Wiring.h"
#include "level/level.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/editLoadLevel.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/cleangroup.h"
#include "shell/dmBitmapFont.h"
#include "shell/l_gameMain.h"
#include "shell/l_jointSounds.h"
#include "shell/main.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using engine::ObjRef;

constexpr double kJointSoundMs = 40;
constexpr int kVelocityIterations = 24, kPositionIterations = 10;
// With 32 points to the metre, an object 64 points wide is 2 metres wide to the physics world.
constexpr double kPointsPerMetre = 32, kTimeStep = 1.0 / 30;

// A pausable timer made while the level is paused starts paused, so that a
// pause during the start holds until levelResume.
TimerHandle heldIfPaused(level& l, TimerHandle h) {
    if (l.state().levelPaused) h.pause();
    return h;
}

// Writes the captured background where a resume finds it: a fresh file
// beside the final name in the private temporary folder, renamed over it.
void saveBackground(const engine::DisplayObject& image) {
    // Without a path in the temporary folder the picture simply isn't written; play goes on from
    // the copy in memory.
    const auto path = engine::files::pathFor(main::kBackground, engine::files::Dir::Temporary);
    if (!path) return;
    static constexpr char kAlnum[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string partial = *path + ".";
    // Indices 0 to 35 cover the 26 letters and 10 digits exactly; the array's closing zero byte at
    // 36 stays out of reach.
    for (int i = 0; i < 6; ++i) partial += kAlnum[engine::Engine::current().random().random(0, 35)];
    if (engine::display::save(image, partial) && engine::files::rename(partial, *path)) return;
    // Reached when either the save or the rename failed, so no partial file is left behind under
    // its random name.
    engine::files::remove(partial);
    engine::log("The captured background could not be written");
}

} // namespace

// Returns the root while the level is still empty, since the file is read by a later timer. The
// state is reset before the layers are made, and physics is started by setUp before anything can
// add a body from the level file.
ObjRef<engine::Group> StartTimeline::begin() {
    Globals& g = globals();
    startedAt_ = engine::Engine::current().clock().now();
    g.gameLoading = true;
    resetState();
    menuPosition();
    makeLevelLayers(g.switches.LoadEditor);
    setUp();
    if (g.switches.LoadEditor) {
        // The early return keeps the points group and the play timers out of the editor.
        editorStart();
        return g.level_display;
    }
    pointsGroup();
    // Both delays count from here, so runUp fires whether or not load succeeded; that is why runUp
    // tests refused_ first.
    plainAfter(owner_, kLoadMs, [](level& l) { l.start().load(); });
    plainAfter(owner_, kRunUpMs, [](level& l) { l.start().runUp(); });
    return g.level_display;
}

void StartTimeline::resetState() {
    Globals& g = globals();
    LevelState& s = owner_.state();
    // Goes up with every start, so a number noted during an earlier play no longer matches the
    // current one.
    ++s.playGeneration;
    if (LevelDisplayFields* d = displayFields()) {
        d->GUI_MODE.reset();
        d->levelWon = false;
    }
    s.removeAllEmitterList();
    s.clearAllMovingList();
    s.secondsElapsed = 0;
    if (LevelClockFields* clock = clockFields()) clock->gTimer = 0;
    physics::setGravity(0, 0);
    physics::setScale(kPointsPerMetre);
    g.BackButton = "game_a";
    s.resetPathingSpirits();
    s.lvlGhostExcaped = false;
    s.removeAlltrackedObjects();
    s.friendlyLost = false;
    s.levelRunning = false;
    s.levelStarted = false;
    s.resetActiveSpirits();
    if (auto root = g.level_display) {
        root->x = 0;
        root->y = 0;
        LevelRootFields& r = root->data<LevelRootFields>();
        // Assigning a fresh record drops every mark an earlier play left on the root, such as
        // isTimeFreeze or onCollisionDelay, and the level name is then put back.
        r = LevelRootFields{};
        r.level = s.getLevel();
    }
}

// Notes in the save record which episode, level and grid page were last played. Nothing is stored
// when there is no save data.
void StartTimeline::menuPosition() {
    Globals& g = globals();
    if (g.g_saveData.empty()) return;
    const LevelState& s = owner_.state();
    const int page = levelPage(s.getLV());
    GlobalSaveRecord& record = g.g_saveData[1];
    SaveField* sliders[] = {&record.lastSlider_ep_1, &record.lastSlider_ep_2, &record.lastSlider_ep_3,
                            &record.lastSlider_ep_4, &record.lastSlider_ep_5};
    const std::optional<double> episode = SaveField(s.getEP()).asNumber();
    record.last_ep = episode.value_or(0);
    record.last_complete = s.getLV();
    // Episodes count from 1 and the array from 0, so episode 3 writes sliders[2], lastSlider_ep_3.
    // An episode that isn't a number, or lies outside 1 to 5, touches no slider, though
    // last_ep_slider is still set.
    if (episode && *episode >= 1 && *episode <= 5) *sliders[static_cast<int>(*episode) - 1] = page;
    record.last_ep_slider = page;
}

void StartTimeline::setUp() {
    // countWisp adds to these rows and hudUp pays them out, so values left from an earlier play
    // would be counted again.
    owner_.state().wispTally = {};
    physics::setVelocityIterations(kVelocityIterations);
    physics::setPositionIterations(kPositionIterations);
    Globals& g = globals();
    // Tests the switch and the world itself, because either may be off without the other;
    // afterwards both say that physics runs.
    if (!g.switches.gamePhysics || !physics::isRunning()) {
        g.switches.gamePhysics = true;
        physics::start();
    }
}

void StartTimeline::pointsGroup() {
    Globals& g = globals();
    // On a replay the old group is emptied first, and the point texts are let go while that group
    // still stands.
    if (g.points_dis) {
        owner_.ticks().clearPointTexts();
        cleanGroup(g.points_dis);
    }
    g.points_dis = newCleanGroup();
    g.points_dis->name = "points_dis";
    // The pause panel's level label: "2-17" for level 17 of episode 2.
    if (LevelHudFields* hud = hudFields(); hud && hud->levelText)
        if (auto label = hud->levelText.as<BitmapText>())
            label->setText(owner_.state().getEP() + "-" + std::to_string(owner_.state().getLV()));
}

// Ends the start for good: timers and transitions are cancelled, and refused_ stops runUp and
// running should they still be called. As runUp schedules the capture steps, its early return
// keeps those from happening too.
void StartTimeline::refuse(const std::string& why) {
    refused_ = true;
    engine::log("level " + owner_.state().getLevel() + " " + why);
    tnt()->cancelAllTimers();
    tnt()->cancelAllTransitions();
    require<l_gameMain>()->CoreScreens("GameToLevel");
}

void StartTimeline::load() {
    const std::string name = owner_.state().getLevel();
    const leveldata::LevelLoadReport report = require<leveldata::editLoadLevel>()->loadLevel(name, false, false);
    // The loader is released before the checks below, so a refused level lets go of it as well;
    // the report is a local copy and stays valid.
    unrequire(leveldata::editLoadLevel::kName);
    unrequire("editorData");
    const leveldata::LevelCamera* cam = leveldata::CAM();
    // Both refusals come before the root is moved or any object is wired, so nothing below needs
    // to be undone.
    if (!report.found) return refuse("file NOT found");
    if (!cam) return refuse("has no camera");
    Globals& g = globals();
    g.level_display->x = cam->x;
    g.level_display->y = cam->y;
    // Needs the objects that loadLevel has just built, and comes before runUp, which reads the
    // wiring marks.
    owner_.wiring().wireObjects(false);
    if (auto events = screenServices().levelEvents.get()) events->createScoreBoard();
    plainAfter(owner_, kZoomMs, [](level& l) { l.ticks().zoomToCam(1); });
    LevelRootFields& root = *rootFields();
    root.ORG_s_spawndeath = cam->s_spawndeath;
    root.ORG_s_eventCount = cam->s_eventCount;
    debugText(&PerformanceOutput::count,
              "Count: " + engine::numToText(leveldata::LevelCamera::count(cam->s_spawndeath)));
    makeBorderSensors(owner_);
    if (g.gameUI_dis) g.gameUI_dis->toFront();
    unrequire("edit");
}

void StartTimeline::runUp() {
    if (refused_) return;
    LevelState& s = owner_.state();
    // Sorts the resettable objects into two independent lists: an object can be tracked, moving,
    // both or neither.
    for (const ObjRef<>& obj : s.getResetObject()) {
        const std::string e = myEvent(*obj);
        if (e == "TrackVel" || e == "TrackVel_TKS") {
            obj->data<RunMarks>().iSTracked = true;
            s.addTrackedObjects(obj);
        }
        const std::string type = objType(*obj);
        const physics::Body body = physics::bodyOf(*obj);
        const bool dynamic = body.isValid() && body.bodyType() == physics::BodyType::Dynamic;
        // findData may give null, unlike data; an object without wiring fields counts as no mover.
        const WiredFields* w = obj->findData<WiredFields>();
        // The type name alone isn't enough. A "dynamic" object whose body is static stays out of
        // the moving list, and so does one that is attached or driven as a mover.
        if ((type == "spawn" || type == "dynamic") && dynamic && !obj->data<RunMarks>().isAttached &&
            !(w && w->isMover)) {
            obj->data<RunMarks>().isMoving = false;
            s.addAllMovinglist(obj);
        }
    }
    owner_.ticks().startParticleTick();
    // Adds a flat 1000 first; hudUp later adds the wisp tally and works out the star thresholds
    // from the sum.
    if (LevelDisplayFields* d = displayFields()) d->lvlPointValue += 1000;
    s.clearDynamicSpawnList();
    for (const char* leftover : {"epMenu_dis", "buttonScroller", "g", "levelMenu_dis", "mainMenu_dis", "coreMenu_dis"})
        require<LG>()->unrequire(leftover);
    // Asks for the screens module only if it is loaded, so that clearing up doesn't load it.
    if (auto screens = Game::current().modules.loaded<l_gameMain>()) screens->removePhysicSheets();
    unrequire("slider_lvl");
    if (const leveldata::LevelCamera* cam = leveldata::CAM()) {
        debugText(&PerformanceOutput::timeB, "TimeB:" + cam->s_timebonus.toText());
        // The result panel's time allowance.
        if (LevelDisplayFields* d = displayFields()) d->camTimeBonus = cam->s_timebonus.toText();
    }
    if (globals().switches.screenshot) screenshotLabel();
    physics::setTimeStep(kTimeStep);
    owner_.setRuleCheck(true);
    globals().switches.gamePhysics = true;
    if (auto points = globals().points_dis) points->toFront();
    // Delays count from this step, not from begin: 800 + 120 hides the texts at 920, and 800 +
    // 1000 starts the running step at 1800.
    plainAfter(owner_, kHideMs, [](level& l) { l.start().hideForCapture(); });
    plainAfter(owner_, kRunMs, [](level& l) { l.start().running(); });
}

// The developer's level picture: the level labelled with its number, saved
// to the documents as screen_NAME.png a moment later.
void StartTimeline::screenshotLabel() {
    const leveldata::LevelCamera* cam = leveldata::CAM();
    auto root = globals().level_display;
    if (!cam || !root) return;
    const LevelState& s = owner_.state();
    BitmapTextOptions o;
    o.fontName = "FONT1";
    o.text = s.getEP() + "-" + std::to_string(s.getLV());
    // Places the label half a screen left of the camera and 30 above the lower edge: with W 480, H
    // 320 and the camera at (240, 160) it sits at (0, 290).
    o.x = cam->x - s.W / 2;
    o.y = cam->y + s.H / 2 - 30;
    o.charSpacing = 1;
    o.rWidth = 80;
    o.rHeight = 24;
    o.rFlowX = "center";
    o.rFlowY = "center";
    o.parent = root;
    engine::ObjRef<> label = require<dmBitmapFont>()->newText(o);
    // The label's handle is copied into the timer, while the root is looked up again when it
    // fires, as it may be gone by then.
    plainAfter(owner_, kScreenshotMs, [label](level& l) {
        const auto path = engine::files::pathFor("screen_" + l.state().getLevel() + ".png", engine::files::Dir::Documents);
        if (auto group = globals().level_display; group && path && !engine::display::save(*group, *path))
            engine::log("The level picture could not be written");
        // Removed whether or not the picture was saved, so the label never stays in play.
        if (label) label->removeSelf();
    });
}

namespace {

// The score text stays out of the captured backdrop: a "0" held in the
// picture would show through the score and behind the result panel.
void showScoreText(bool shown) {
    if (auto* board = fieldsOf<ScoreBoardFields>(globals().gameUI_dis); board && board->score_board)
        board->score_board->isVisible = shown;
}

} // namespace

// Hides what must not be in the picture and leaves 240 ms for the screen to be drawn without it.
// afterCapture shows the same three things again.
void StartTimeline::hideForCapture() {
    Globals& g = globals();
    showScoreText(false);
    if (g.fpsDis) g.fpsDis->isVisible = false;
    if (g.loading) g.loading->isVisible = false;
    plainAfter(owner_, kCaptureMs, [](level& l) { l.start().capture(); });
}

// A failed capture leaves an earlier newBackGround in place, and both timers at the end are still
// set, so the spinner and score come back and collisions start to count.
void StartTimeline::capture() {
    Globals& g = globals();
    ObjRef<engine::Image> image = engine::display::captureScreen();
    g.gameLoading = false;
    if (image) {
        // The file is written only where a suspend pauses the level.
        if (engine::system::suspendPausesLevel()) saveBackground(*image);
        // The picture stands in a group of its own, as the resume's restored one does.
        auto holder = engine::display::newGroup();
        holder->insert(image);
        // The image is placed by its centre: with a screen origin of -44 and W 568, x is -44 + 284
        // = 240.
        image->x = engine::system::screenOriginX() + owner_.state().W / 2;
        image->y = engine::system::screenOriginY() + owner_.state().H / 2;
        holder->toBack();
        holder->name = "newBackGround";
        // The earlier picture goes only once its replacement is in place.
        if (g.newBackGround) g.newBackGround->removeSelf();
        g.newBackGround = holder;
    }
    plainAfter(owner_, 1, [](level& l) { l.start().afterCapture(); });
    plainAfter(owner_, kCollisionDelayMs, [](level& l) { l.start().collisionsCount(); });
}

void StartTimeline::afterCapture() {
    Globals& g = globals();
    if (g.loading) g.loading->isVisible = true;
    if (g.fpsDis) g.fpsDis->isVisible = true;
    showScoreText(true);
    if (g.ground_dis) {
        engine::TransitionParams fade;
        fade.alpha = 1;
        fade.time = kFadeMs;
        tnt()->newTransition(g.ground_dis, fade);
    }
    if (auto back = g.bground_dis) {
        // Runs from the last child to the first, because each removal moves the later children
        // down one index. With three children it removes 3, 2, 1 and skips none.
        for (long i = back->numChildren(); i >= 1; --i)
            if (engine::DisplayObject* child = back->child(i)) child->removeSelf();
        back->removeSelf();
    }
    g.bground_dis.reset();
    // Comes last, when the removed background objects no longer need their image sheets.
    require<LG>()->cleanimageSheets();
}

// Scheduled from capture, so it lands at 1160 + 1000 = 2160. Without a root there is no delay mark
// to clear.
void StartTimeline::collisionsCount() {
    globals().BackButton = "game_a";
    if (LevelRootFields* root = rootFields()) root->onCollisionDelay = false;
}

// A pause holds back just the slash input; the level is still marked as running and the HUD step
// still follows.
void StartTimeline::running() {
    if (refused_) return;
    if (!owner_.state().levelPaused)
        if (auto pe = screenServices().pluseEvents.get()) pe->slashLineMode(true);
    owner_.state().levelRunning = true;
    plainAfter(owner_, kHudMs, [](level& l) { l.start().hudUp(); });
}

void StartTimeline::hudUp() {
    Globals& g = globals();
    LevelState& s = owner_.state();
    g.removeLoading();
    if (g.gameUI_dis) {
        engine::TransitionParams fade;
        fade.alpha = 1;
        fade.time = kFadeMs;
        engine::transition::to(g.gameUI_dis, fade);
    }
    if (auto pe = screenServices().pluseEvents.get()) pe->runtime_onCollision(true);
    // A level without a catcher has no shimmer.
    if (GroundFields* ground = groundFields(); ground && ground->Emitter) particles().start("E1");
    // The joint sounds are polled every kJointSoundMs only when the image scale differs from 1.
    // The timer is kept on the root, held from the outset if the level is paused.
    if (g.img_scale != 1)
        rootFields()->jointTimer = heldIfPaused(
            owner_, pausableAfter(owner_, kJointSoundMs, [](level&) { require<l_jointSounds>()->playJointSounds(); },
                                  0, "playJointSounds"));
    owner_.ticks().startClock();
    // The clock is started first and then stopped, so a paused start has a timer ready to resume.
    if (LevelClockFields* clock = clockFields(); clock && s.levelPaused) clock->timer.pause();
    s.levelStarted = true;
    // Comes after the clock and levelStarted are set, because it may pause the level again.
    tutorial();
    LevelDisplayFields* d = displayFields();
    if (!d) return;
    // With the 1000 from runUp and a tally worth 150, the point value becomes 1150 before the
    // thresholds are taken from it.
    for (const TallyRow& row : s.wispTally) d->lvlPointValue += row.value;
    debugText(&PerformanceOutput::threeStar, starThresholds(d->lvlPointValue));
}

void StartTimeline::tutorial() {
    using Build = void (Tutorial::*)();
    const std::string& name = owner_.state().getLevel();
    // Picks a member function by level name: "ep_1_lvl_7" gives createGlassUI, while a name
    // outside the three gives null and play starts without a pause.
    const Build build = name == "ep_1_lvl_1"   ? &Tutorial::createSlashUI
                        : name == "ep_1_lvl_7" ? &Tutorial::createGlassUI
                        : name == "ep_2_lvl_1" ? &Tutorial::createCannonUI
                                               : nullptr;
    if (!build) return;
    owner_.levelPause(true);
    if (auto tutorials = screenServices().tutorial.get()) ((*tutorials).*build)();
    if (auto hud = globals().gameUI_dis) hud->isVisible = false;
}

// The editor opens over the level as a file holds it, with no timers of play.
// The editor comes in through its hooks: the chrome for this level, the
// level's groups (level_display becomes the stage root), and once the file is
// read the start locks of layers 1 to 5 and 7.
void StartTimeline::editorStart() {
    const std::string name = owner_.state().getLevel();
    Globals& g = globals();
    engine::input::setMultitouch(true);
    if (auto hooks = screenServices().editorHooks.get()) {
        hooks->openEditor(name);
        for (const auto& group : {g.level_display, g.ground_dis, g.fground_dis, g.GUI_dis}) hooks->storeLayers(group.get());
    }
    // The editor chrome is already open at this point, so a missing file leaves it standing with
    // nothing loaded.
    const auto path = leveldata::levelPath(name);
    if (!path || !engine::files::exists(*path)) {
        engine::log("file NOT found");
        return;
    }
    // The name is captured by value, because the timer fires after this function's locals are
    // gone.
    plainAfter(owner_, 1, [name](level& l) {
        const leveldata::LevelLoadReport report = require<leveldata::editLoadLevel>()->loadLevel(name, true, false);
        if (auto hooks = screenServices().editorHooks.get()) {
            for (const int layer : {1, 2, 3, 4, 5, 7}) hooks->lockLayer(layer);
            hooks->levelRead(leveldata::linesBuiltNothing(report));
        }
        // A file without a camera is accepted here, where load would refuse it; only the zoom is
        // skipped.
        if (leveldata::CAM()) l.ticks().zoomToCam(1);
    });
}

} // namespace game::level
