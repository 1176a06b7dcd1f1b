/*
 * Gives the handlers one view of state that is spread over several components: the marks, the
 * wiring's fields, the run marks and the level record. The find-based readers add no component to
 * an object, and a flag read from several places is true as soon as one of them has it. Setters
 * must therefore reach the copies their reader looks at, or a cleared flag would still read as
 * set. The rest runs timed work through Later, which has to yield the seams again before a
 * callback may use them.
 */
#include "interactions/HandlerSupport.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/display/Group.h"
#include "engine/physics/Body.h"
#include "interactions/ScoreBoard.h"
#include "level/level.h"
#include "leveldata/LevelObject.h"
#include "shell/sound.h"

namespace game::interactions {

namespace physics = engine::physics;
using level::RunMarks;
using level::WiredFields;

namespace {

const leveldata::PlayFields* playOf(const DisplayObject& obj) {
    const auto* r = obj.findData<leveldata::LevelObject>();
    return r ? &r->play : nullptr;
}

} // namespace

WiredFields& wired(DisplayObject& obj) { return obj.data<WiredFields>(); }
const WiredFields* findWired(const DisplayObject& obj) { return obj.findData<WiredFields>(); }

// The spark in the marks wins; the wiring's is used only when that one is empty or gone.
Obj sparkOf(const DisplayObject& obj) {
    if (const auto* m = findMarks(obj); m && m->spark) return m->spark;
    const auto* w = findWired(obj);
    return w ? w->spark : Obj{};
}

Obj bubbleOf(const DisplayObject& gem) {
    const auto* w = findWired(gem);
    return w ? w->bubble : Obj{};
}

Obj headOf(const DisplayObject& body) {
    if (const auto* w = findWired(body); w && w->myHead) return w->myHead;
    const auto* p = playOf(body);
    return p ? p->myHead : Obj{};
}

Obj bodyPartOf(const DisplayObject& head) {
    const auto* w = findWired(head);
    return w ? w->myBody : Obj{};
}

std::string eventOf(const DisplayObject& obj) {
    // An override wins whenever it is set, and the record is read only without one.
    if (const auto* w = findWired(obj); w && w->myEvent) return *w->myEvent;
    return myEvent(obj);
}

bool canBreak(const DisplayObject& link) {
    const auto* m = findMarks(link);
    const auto* p = playOf(link);
    return (m && m->canBreak) || (p && p->canBreak);
}

bool ignoresCannon(const DisplayObject& obj) {
    const auto* w = findWired(obj);
    const auto* p = playOf(obj);
    const auto* t = obj.findData<PointsTextMark>();
    return (w && w->ignoreCannon) || (p && p->ignoreCannon) || (t && t->ignoreCannon);
}

bool isBouncerObj(const DisplayObject& obj) {
    const auto* m = findMarks(obj);
    const auto* w = findWired(obj);
    const auto* p = playOf(obj);
    return (m && m->isBouncer) || (w && w->isBouncer) || (p && p->isBouncer);
}

bool isSpinner(const DisplayObject& obj) {
    const auto* p = playOf(obj);
    return p && p->isSpinner;
}

bool hasDied(const DisplayObject& obj) {
    const auto* m = findMarks(obj);
    const auto* r = obj.findData<RunMarks>();
    return (m && m->HASDIED) || (r && r->HASDIED);
}

void setDied(DisplayObject& obj) {
    marks(obj).HASDIED = true;
    obj.data<RunMarks>().HASDIED = true;
}

bool isAttached(const DisplayObject& obj) {
    const auto* r = obj.findData<RunMarks>();
    const auto* p = playOf(obj);
    return (r && r->isAttached) || (p && p->isAttached);
}

void setAttached(DisplayObject& obj, bool on) {
    obj.data<RunMarks>().isAttached = on;
    // isAttached is true if either copy is, so a release that left the record's copy on would have
    // no effect. An object without a record gets just the run mark.
    if (auto* r = obj.findData<leveldata::LevelObject>()) r->play.isAttached = on;
}

bool isTracked(const DisplayObject& obj) {
    const auto* m = findMarks(obj);
    const auto* r = obj.findData<RunMarks>();
    return (m && m->iSTracked) || (r && r->iSTracked);
}

void setTracked(DisplayObject& obj, bool on) {
    // Both copies take the same value because isTracked joins them with or.
    marks(obj).iSTracked = on;
    obj.data<RunMarks>().iSTracked = on;
}

void setNoGhost(DisplayObject& obj) {
    obj.data<RunMarks>().noGhost = true;
    if (auto* r = obj.findData<leveldata::LevelObject>()) r->play.noGhost = true;
}

void setMoving(DisplayObject& obj) { obj.data<RunMarks>().isMoving = true; }

double contentAlpha(const DisplayObject& obj) {
    double a = obj.alpha;
    // An object at 0.5 in a group at 0.8 gives 0.4, and a single parent at 0 hides it whatever its
    // own alpha is.
    for (const engine::Group* p = obj.parent(); p; p = p->parent()) a *= p->alpha;
    return a;
}

bool isDynamic(const DisplayObject& obj) {
    const auto body = physics::bodyOf(obj);
    // The body is tested first, so an object without a valid one counts as not dynamic.
    return body.isValid() && body.bodyType() == physics::BodyType::Dynamic;
}

engine::Point positionIn(const DisplayObject& obj, const DisplayObject& other) {
    engine::Point p{obj.x, obj.y};
    // Goes through content coordinates, the one space both parents share: (10, 20) in a group
    // shifted right by 100 is (110, 20) on screen, and (60, 20) in a group shifted right by 50.
    // Without a parent the position is taken as content coordinates already.
    if (obj.parent()) p = obj.parent()->localToContent(p);
    return other.parent() ? other.parent()->contentToLocal(p) : p;
}

long randomUpTo(long n) { return engine::Engine::current().random().random(n); }

bool levelPaused(const EventSeams& s) { return s.level.isLevelPaused && s.level.isLevelPaused(); }

void untrackAfter(const SeamsPtr& seams, const Obj& obj, double ms, const std::string& name, bool alsoMoving) {
    if (!obj) return;
    const Later later(seams);
    // The callback has to compare its own handle with the slot, but newTimer returns that handle
    // only after the callback is built; the shared box is filled in afterwards.
    auto handle = std::make_shared<std::optional<TimerHandle>>();
    *handle = tnt()->newTimer(ms, [obj, later, alsoMoving, handle](TimerEvent&) {
        auto s = later.get();
        if (!s || !obj) return;
        setTracked(*obj, false);
        callIf(s->level.removeTrackedObjects, obj);
        if (alsoMoving) callIf(s->level.removeMovingObjects, obj);
        auto& slot = marks(*obj).deathTimer;
        if (slot && *handle && *slot == **handle) slot.reset();
    }, 1, name);
    marks(*obj).deathTimer = *handle;
}

void lightFuse(const SeamsPtr& seams, const Obj& bomb, bool redLook) {
    const Obj spark = sparkOf(*bomb);
    // A bomb without a spark is not lit at all: no sound, no tracking and no timers.
    if (!spark) return;
    auto& m = marks(*bomb);
    spark->isVisible = true;
    callIf(seams->playSound, PlaySoundOptions{.soundName = "bomb_fuse", .object = spark, .volume = 0.5, .loop = -1});
    callIf(seams->level.addTrackedObjects, bomb);
    callIf(seams->level.setBombActive, true);
    const Later later(seams);
    m.timer = tnt()->newTimer(3000, [bomb, later](TimerEvent&) {
        if (auto s = later.get()) callIf(s->handlers.setBomb, bomb);
    }, 1, "bomb");
    if (!redLook) return;
    // Fires 1200 ms before the "bomb" timer, so the red look covers the last stretch of the fuse.
    m.timer2 = tnt()->newTimer(1800, [bomb, later](TimerEvent&) {
        if (auto s = later.get()) callIf(s->handlers.bombRed, bomb);
    }, 1, "bombred");
}

// Stops only the picture and the sound; the timers lightFuse stored in the marks are left as they
// are.
void putFuseOut(const DisplayObject& bomb) {
    Obj spark = sparkOf(bomb);
    if (!spark) return;
    spark->isVisible = false;
    if (auto* carrier = spark->findData<SoundCarrier>(); carrier && carrier->audioC) {
        engine::audio::get().setVolume(*carrier->audioC, 0);
        engine::audio::get().stop(*carrier->audioC);
        // Forgetting the channel keeps a second call from silencing or stopping it again.
        carrier->audioC.reset();
    }
}

void burstAt(const engine::ObjRef<engine::particles::Emitter>& emitter, const DisplayObject& at,
             std::optional<double> rotation) {
    if (!emitter) return;
    emitter->toFront();
    // The place must be in the space of the emitter's own parent, since it is written straight to
    // the emitter's x and y.
    const engine::Point p = positionIn(at, *emitter);
    emitter->x = p.x;
    emitter->y = p.y;
    // Without a rotation the emitter keeps the one it has, which may come from an earlier burst.
    if (rotation) emitter->rotation = *rotation;
    level::particles().start(emitter->name, true);
}

} // namespace game::interactions
