/*
 * Binds the table of outside calls to the running level, the interaction marker and the sound
 * player, and supplies two timers tied to that table's life. The level is looked up inside each
 * call, so one table stays usable as levels come and go.
 */
#include "interactions/PulseCalls.h"

#include "interactions/levelEvents.h"
#include "level/LevelMarks.h"
#include "level/level.h"
#include "shell/Game.h"

namespace game::interactions {

namespace {

// Wraps fn so that it receives the current level as its first argument; with no level the call is
// dropped silently.
template <class Fn>
auto onLevel(Fn fn) {
    return [fn](auto&&... args) {
        if (auto l = level::current()) fn(*l, args...);
    };
}

} // namespace

PulseCalls defaultPulseCalls() {
    PulseCalls c;
    c.getLevelStat = [] {
        auto l = level::current();
        return l && l->getLevelStat();
    };
    c.isLevelPaused = [] {
        auto l = level::current();
        return l && l->isLevelPaused();
    };
    c.onCollisionDelay = [] {
        const level::LevelRootFields* root = level::rootFields();
        return root && root->onCollisionDelay;
    };
    c.addDynamicSpawn = onLevel([](level::level& l, const engine::ObjRef<>& o) { l.state().addDynamicSpawn(o); });
    c.subSpiritlist = onLevel([](level::level& l, const engine::ObjRef<>& o) { l.state().subSpiritlist(o); });
    // Without a level the answer is empty, which callers can tell apart from a count of 0.
    c.getPathingSpirits = []() -> std::optional<int> {
        auto l = level::current();
        return l ? l->state().getPathingSpirits() : std::nullopt;
    };
    c.levelResume = onLevel([](level::level& l) { l.levelResume(); });
    c.raiseInterAct = [](double ms) {
        if (screenServices().levelEvents.isLoaded()) require<levelEvents>()->scoreBoard().raiseInterAct(ms);
    };
    c.playSound = [](PlaySoundOptions o) { require<sound>()->playSound(std::move(o)); };
    return c;
}

engine::TimerHandle plainLater(const CallsPtr& calls, double ms, std::function<void()> fn) {
    // A strong copy would let a pending timer keep calls alive, and the check below would then
    // always pass.
    std::weak_ptr<PulseCalls> token = calls;
    return engine::timer::performWithDelay(ms, [token, fn = std::move(fn)](engine::TimerEvent&) {
        if (token.lock()) fn();
    });
}

TimerHandle pausableLater(const CallsPtr& calls, double ms, std::function<void()> fn, std::string name) {
    std::weak_ptr<PulseCalls> token = calls;
    return tnt()->newTimer(ms, [token, fn = std::move(fn)](TimerEvent&) {
        if (token.lock()) fn();
    }, 1, std::move(name));
}

} // namespace game::interactions
