/*
 * Runs one level from start to drop by handing each concern to a part it owns: the start timeline,
 * wiring, portal, pause, ticks and replay. The parts reach each other through the level and share
 * its LevelState. Some calls go on to optional hooks in seams() and do nothing when the hook is
 * not set. Delayed work is wrapped by plainAfter or pausableAfter, which ask gone() before
 * running, so nilLVL or onUnload silences what is still pending.
 */
#include "level/level.h"

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "level/CatcherPortal.h"
#include "level/LevelMarks.h"
#include "level/LevelSeams.h"
#include "level/LevelTicks.h"
#include "level/PauseControl.h"
#include "level/Replay.h"
#include "level/RuleCheck.h"
#include "level/StartTimeline.h"
#include "level/Wiring.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "level/ObjectFields.h"
#include "shell/Game.h"
#include "shell/LevelStart.h"
#include "shell/Trace.h"

namespace game::level {
namespace {

constexpr const char* kCreatures[] = {"blue_box_1",    "grey_bomb",     "simple_1",      "purp_jumper",   "red_box_1",
                                      "yellow_bull_1", "clinger_green", "bobble_head_1", "flyer_yellow_1"};

// The order decides when an object has several kinds: one with both a tap and a collision handler
// is recorded as "tap".
std::optional<std::string> listenerKind(const engine::DisplayObject& obj) {
    for (const char* kind : {"tap", "touch", "collision"})
        if (obj.hasEventListener(kind) || obj.slots.count(kind)) return std::string(kind);
    return std::nullopt;
}

std::optional<leveldata::LevelValue> copied(const leveldata::LevelValue& v) {
    if (v.isAbsent()) return std::nullopt;
    return v;
}

} // namespace

LevelSeams& seams() { return require<levelSeams>()->seams; }

// The parts receive the level while it is still being constructed. state_ is declared before them
// and is ready, but a part's constructor must not ask for a part declared after its own.
level::level()
    : start_(std::make_unique<StartTimeline>(*this)),
      wiring_(std::make_unique<Wiring>(*this)),
      portal_(std::make_unique<CatcherPortal>(*this)),
      pause_(std::make_unique<PauseControl>(*this)),
      ticks_(std::make_unique<LevelTicks>(*this)),
      replay_(std::make_unique<Replay>(*this)) {}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their full
// types to delete them.
level::~level() = default;

// The level name is read from the state, so setLevel has to come first.
engine::ObjRef<engine::Group> level::newLevel() {
    trace("level", "new " + state_.getLevel());
    markLevelStart(state_.getLevel());
    if (auto rules = Game::current().modules.loaded<RuleCheck>()) rules->levelStarted();
    return start_->begin();
}

engine::ListenerHandle level::lostCondition() {
    return seams().lostCondition ? seams().lostCondition() : engine::ListenerHandle();
}

void level::nilLVL() {
    // From here on gone() is true and stays true, since nothing sets the flag back.
    dropped_ = true;
    state_.EventMover(false);
}

void level::onUnload() {
    dropped_ = true;
    state_.EventMover(false);
}

void level::levelPause(bool fxOnly) {
    trace("level", fxOnly ? "pause fxOnly" : "pause");
    pause_->levelPause(fxOnly);
}

void level::levelResume() {
    trace("level", "resume");
    pause_->levelResume();
}
void level::tut_resume() { pause_->tut_resume(); }

void level::LevelGUItap(engine::Event& event) {
    if (seams().LevelGUItap) seams().LevelGUItap(event);
}

void level::cleanStage() {
    if (seams().cleanStage) seams().cleanStage();
}

void level::setRuleCheck(bool on) {
    ruleCheckOn_ = on;
    if (seams().setRuleCheck) seams().setRuleCheck(on);
}

// Display fields that are absent count as neither won nor in GUI mode, so the state alone decides
// then.
bool level::isPlaying() {
    if (gone() || !state_.levelStarted || !state_.levelRunning || state_.levelPaused || state_.friendlyLost)
        return false;
    const LevelDisplayFields* d = displayFields();
    return !(d && (d->levelWon || d->GUI_MODE));
}

// Records the object's present position, looks, fields, body and handler as what a reset returns
// to. A second call overwrites the copies with the values of that moment, so call it while the
// object is in its starting condition.
void level::addResetObject(const engine::ObjRef<>& obj) {
    if (!obj) return;
    ResetCopies& c = obj->data<ResetCopies>();
    c.resetX = obj->x;
    c.resetY = obj->y;
    c.resetRot = obj->rotation;
    if (const auto* f = obj->findData<leveldata::LevelObject>()) {
        c.resetmyEvent = copied(f->myEvent);
        c.resetmyReact = copied(f->myReact);
        c.resetmyValue = copied(f->myValue);
        c.resetmyHealth = copied(f->myHealth);
    }
    c.resetScaleX = obj->xScale;
    c.resetScaleY = obj->yScale;
    c.resetAlpha = obj->alpha;
    const engine::physics::Body body = engine::physics::bodyOf(*obj);
    // Without a valid body the type stays empty and resetSensor is false.
    c.resetBody = body.isValid() ? std::optional<std::string>(engine::physics::bodyTypeName(body.bodyType()))
                                 : std::nullopt;
    c.resetSensor = body.isValid() && body.isSensor();
    c.resetEventName = listenerKind(*obj);
    c._hasEvent = c.resetEventName.has_value();
    c.isCreature = false;
    // Names must match whole: "purp_jumper" is a creature, "purp_jumper_2" is not.
    for (const char* name : kCreatures) c.isCreature = c.isCreature || obj->name == name;
    MotionMarks& m = obj->data<MotionMarks>();
    // An old position would be measured against the new one; wireChild sets both again for objects
    // with a "TrackVel" event.
    m.lastX.reset();
    m.lastY.reset();
    state_.appendResetRow(obj);
}

engine::ObjRef<engine::Group> level::getLayer(int n) const { return leveldata::layerGroup(n); }

void level::toggleCam(int n) const {
    // Any number other than 1 hides the camera group.
    if (leveldata::LevelCamera* cam = leveldata::CAM(); cam && cam->group) cam->group->isVisible = n == 1;
}

engine::ObjRef<> level::findObjectByUuid(const std::string& id) const {
    if (auto ground = globals().ground_dis)
        for (const auto& child : ground->children())
            if (!child->isRemoved() && uuid(*child) == id) return engine::ObjRef<>(child);
    return {};
}

// The generation is taken when the step is scheduled. A step planned in generation 3 is skipped if
// the state says 4 when it fires, and a repeating timer is checked anew at each run.
engine::TimerHandle plainAfter(level& l, double ms, std::function<void(level&)> fn, long iterations) {
    // A replay's attempt does not run the plain steps of the attempt before it.
    return engine::timer::performWithDelay(
        ms,
        [self = l.selfAs<level>(), fn = std::move(fn), generation = l.state().playGeneration](engine::TimerEvent&) {
            if (!self->gone() && self->state().playGeneration == generation) fn(*self);
        },
        iterations);
}

// Only gone() is checked, not the play generation, so a timer that must not reach into a replay
// has to be cancelled by its owner.
TimerHandle pausableAfter(level& l, double ms, std::function<void(level&)> fn, long count, std::string name) {
    return tnt()->newTimer(
        ms,
        [self = l.selfAs<level>(), fn = std::move(fn)](TimerEvent&) {
            if (!self->gone()) fn(*self);
        },
        count, std::move(name));
}

// A dropped level can still be loaded, so it is reported as null too.
std::shared_ptr<level> current() {
    auto l = Game::current().modules.loaded<level>();
    return l && !l->gone() ? l : nullptr;
}

} // namespace game::level
