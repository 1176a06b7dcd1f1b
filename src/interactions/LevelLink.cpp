/*
 * Fills a LevelCalls table with small functions that pass each call on to the level, its state,
 * the root fields or the camera. The target is looked up anew at each call and not captured, so
 * one table keeps working when the level is replaced. Questions asked with no target fall back to
 * false, 0, an empty string or no value, and commands are dropped.
 */
#include "interactions/LevelLink.h"

#include <cmath>

#include "leveldata/LevelCamera.h"
#include "level/LevelMarks.h"
#include "level/LevelSeams.h"
#include "level/level.h"

namespace game::interactions {

namespace {

// fn(state) on the loaded level; nothing without one.
template <class Fn>
void onState(Fn fn) {
    // The level stays held in l while fn runs, so fn may use the state reference but must not keep
    // it.
    if (auto l = level::current()) fn(l->state());
}

// Wraps a LevelState method that takes one object and returns nothing. Just the member pointer is
// captured, so the wrapper does not depend on a particular level. Methods of another shape need
// their own lambda below.
ObjFn stateCall(void (level::LevelState::*member)(const engine::ObjRef<>&)) {
    return [member](const Obj& obj) { onState([&](level::LevelState& s) { (s.*member)(obj); }); };
}

} // namespace

LevelCalls levelLink() {
    LevelCalls c;
    c.getLevelStat = [] {
        auto l = level::current();
        return l && l->getLevelStat();
    };
    // This flag sits in the root fields, not in the level's state, so it depends on rootFields()
    // and not on current().
    c.onCollisionDelay = [] {
        const auto* root = level::rootFields();
        return root && root->onCollisionDelay;
    };
    // Without a level the generation reads 0, so a caller comparing generations has to allow for
    // that value.
    c.playGeneration = [] {
        auto l = level::current();
        return l ? l->state().playGeneration : 0;
    };
    c.addTrackedObjects = stateCall(&level::LevelState::addTrackedObjects);
    c.removeTrackedObjects = stateCall(&level::LevelState::removeTrackedObjects);
    c.removeMovingObjects = stateCall(&level::LevelState::removeMovingObjects);
    c.addDynamicSpawn = stateCall(&level::LevelState::addDynamicSpawn);
    c.addActiveSpirits = stateCall(&level::LevelState::addActiveSpirits);
    c.subSpiritlist = stateCall(&level::LevelState::subSpiritlist);
    // The object is accepted to fit the table's signature and then ignored; the state's method
    // takes no argument.
    c.subActiveSpirits = [](const Obj&) { onState([](level::LevelState& s) { s.subActiveSpirits(); }); };
    c.forceRemoveObjects = [](const Obj& obj) { onState([&](level::LevelState& s) { s.forceRemoveObjects(obj); }); };
    c.addEmitterList = [](const Obj& emitter, const std::string& name) {
        onState([&](level::LevelState& s) { s.addEmitterList(emitter, name); });
    };
    // No value differs from a count of zero: it says that there is no count to give.
    c.getPathingSpirits = []() -> std::optional<int> {
        auto l = level::current();
        return l ? l->state().getPathingSpirits() : std::nullopt;
    };
    c.canTimeFreeze = [] {
        auto l = level::current();
        return l && l->state().canTimeFreeze();
    };
    c.addResetObject = [](const Obj& obj) {
        if (auto l = level::current()) l->addResetObject(obj);
    };
    c.levelPause = [](bool fxOnly) {
        if (auto l = level::current()) l->levelPause(fxOnly);
    };
    c.levelName = []() -> std::string {
        auto l = level::current();
        return l ? l->state().getLevel() : std::string{};
    };
    c.EventMover = [](bool on) { onState([&](level::LevelState& s) { s.EventMover(on); }); };
    c.stopMover = [](const Obj& obj) { onState([&](level::LevelState& s) { s.stopMoverCheck(obj.get()); }); };
    c.setBombActive = [](bool on) {
        if (auto* root = level::rootFields()) root->bombActive = on;
    };
    c.setCannonLoaded = [](bool on) {
        if (auto* root = level::rootFields()) root->cannonLoaded = on;
    };
    c.isLevelPaused = [] {
        auto l = level::current();
        return l && l->isLevelPaused();
    };
    c.addMovingObjects = [](const Obj& obj, const std::string& name) {
        onState([&](level::LevelState& s) { s.addMovingObjects(obj, name); });
    };
    c.addAllMovinglist = stateCall(&level::LevelState::addAllMovinglist);
    // Goes through the level's seams and not through current(), so this call does not ask whether
    // a level is loaded.
    c.GAMEOVER = [] { callIf(level::seams().GAMEOVER); };
    // The spawn-death count lives on the camera record. A missing camera reads as 0.0, just like a
    // count of zero.
    c.getSpawnDeath = [] {
        const auto* cam = leveldata::CAM();
        return cam ? leveldata::LevelCamera::count(cam->s_spawndeath) : 0.0;
    };
    c.setSpawnDeath = [](double v) {
        // A NaN or infinite count is dropped and the stored one stays, so later reads get a usable
        // number.
        if (auto* cam = leveldata::CAM(); cam && std::isfinite(v)) cam->s_spawndeath = leveldata::LevelValue::number(v);
    };
    c.friendHit = [] {
        const auto* cam = leveldata::CAM();
        return cam && cam->friendHit;
    };
    // This can only raise the flag; no call in this table lowers it again.
    c.setFriendHit = [] {
        if (auto* cam = leveldata::CAM()) cam->friendHit = true;
    };
    return c;
}

} // namespace game::interactions
