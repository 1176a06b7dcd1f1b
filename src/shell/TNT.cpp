/*
 * Wraps the engine's timers and transitions in handles that share one state block with the
 * manager's lists, so they can be controlled singly or all together. Finishing or cancelling sets
 * shouldRemove, and the handle leaves its list at a later walk or cleanTimersAndTransitions.
 * Pausing, resuming or cancelling through a handle does nothing once the manager is destroyed or
 * dead. Durations are multiplied by speed at creation, so a later change of speed does not reach
 * what already runs.
 */
#include "shell/TNT.h"

#include "engine/Engine.h"
#include "shell/Game.h"

namespace game {

using engine::Engine;

struct TimerHandle::State {
    // Weak, because the manager's list holds this state: a strong pointer back would keep both
    // alive for good.
    std::weak_ptr<TNT> manager;
    engine::TimerHandle t;
    TimerCallback callback;
    // 0 means the callback wrapper never ends the timer by counting.
    long count = 1;
    long counter = 0;
    std::string name;
    engine::Value userData;
    bool paused = false;
    bool shouldRemove = false;
    // Makes resumeAllTimers pass this timer over; a direct resume() still starts it.
    bool cannonLoaded = false;

    bool managerGone() const {
        auto m = manager.lock();
        return !m || m->dead();
    }
};

struct TransitionHandle::State {
    std::weak_ptr<TNT> manager;
    engine::TransitionHandle t;
    bool paused = false;
    bool shouldRemove = false;

    bool managerGone() const {
        auto m = manager.lock();
        return !m || m->dead();
    }
};

namespace {
// Walks a handle list from last to first, taking dead handles out and applying
// act to the others; no user code runs, so the list cannot change meanwhile.
template <class Handle, class Dead, class Act>
void walk(std::vector<Handle>& list, Dead isDead, Act act) {
    for (auto it = list.rbegin(); it != list.rend();) {
        if (isDead(*it)) {
            // A reverse iterator refers to the element before its base. With a, b, c and b erased,
            // erase returns the position of c, and the new reverse iterator refers to a, the next
            // one to visit.
            it = decltype(it)(list.erase(std::next(it).base()));
            continue;
        }
        act(*it);
        ++it;
    }
}

engine::Timers& timers() { return Engine::current().service<engine::Timers>(); }
engine::Transitions& transitions() { return Engine::current().service<engine::Transitions>(); }

void cancelTimer(TimerHandle::State& s) {
    timers().cancel(s.t);
    s.shouldRemove = true;
    // Releases whatever the callback captured; the timer closure tests for this null before
    // calling.
    s.callback = nullptr;
}
} // namespace

// ---- timers ------------------------------------------------------------------

void TimerHandle::pause() {
    if (!s_ || s_->managerGone() || s_->shouldRemove) return;
    timers().pause(s_->t);
    s_->paused = true;
}

void TimerHandle::resume() {
    if (!s_ || s_->managerGone() || !s_->paused) return;
    s_->paused = false;
    timers().resume(s_->t);
}

void TimerHandle::cancel() {
    if (!s_ || s_->managerGone()) return;
    cancelTimer(*s_);
}

bool TimerHandle::isValid() const { return s_ && !s_->shouldRemove; }
bool TimerHandle::isPaused() const { return s_ && s_->paused; }
void TimerHandle::setCannonLoaded(bool loaded) {
    if (s_) s_->cannonLoaded = loaded;
}
bool TimerHandle::isCannonLoaded() const { return s_ && s_->cannonLoaded; }

TimerHandle TNT::newTimer(double durationMs, TimerCallback callback, long count, std::string name,
                          engine::Value userData) {
    auto s = std::make_shared<TimerHandle::State>();
    s->manager = selfAs<TNT>();
    s->callback = std::move(callback);
    // A negative count becomes 0.
    s->count = std::max(0L, count);
    s->name = std::move(name);
    s->userData = std::move(userData);
    // The closure holds the state until the platform timer ends or is
    // cancelled, so a forgotten manager's timers still run out.
    s->t = timers().performWithDelay(durationMs * speed, [st = s](engine::TimerEvent& e) {
        if (!st->callback) {
            cancelTimer(*st);
            return;
        }
        TimerHandle h(st);
        // The event points at a local handle, so a callback that wants to keep it must copy the
        // handle, not the pointer.
        TimerEvent ev{e.count, e.time, st->name, st->userData, &h};
        auto cb = st->callback;  // the callback may cancel its own handle
        cb(ev);
        // Counted after the callback returns, so the handle is still valid during the last firing.
        // With count 3, the third call brings counter to 3 and cancels.
        if (st->count != 0 && ++st->counter >= st->count) cancelTimer(*st);
    }, s->count);
    TimerHandle h(s);
    timers_.push_back(h);
    return h;
}

void TNT::pauseAllTimers() {
    // A timer past its last firing is dead and is taken out, not paused.
    walk(timers_, [](TimerHandle& h) { return h.s_->shouldRemove || !h.s_->t.isValid(); },
         [](TimerHandle& h) { h.pause(); });
}

void TNT::resumeAllTimers() {
    walk(timers_, [](TimerHandle& h) { return h.s_->shouldRemove; },
         [](TimerHandle& h) {
             if (!h.s_->cannonLoaded) h.resume();
         });
}

void TNT::cancelAllTimers() {
    // Goes straight to the state instead of through cancel(), so the manager check does not apply
    // here.
    for (auto it = timers_.rbegin(); it != timers_.rend(); ++it) cancelTimer(*it->s_);
    timers_.clear();
}

// ---- transitions -------------------------------------------------------------

void TransitionHandle::pause() {
    if (!s_ || s_->managerGone() || s_->shouldRemove || s_->paused) return;
    // The engine has already let this transition go, so it is only marked; a later walk or
    // clean-up takes it out of the list.
    if (!s_->t.isValid()) {
        s_->shouldRemove = true;
        return;
    }
    transitions().pause(s_->t);
    s_->paused = true;
}

void TransitionHandle::resume() {
    if (!s_ || s_->managerGone() || s_->shouldRemove || !s_->paused) return;
    s_->paused = false;
    transitions().resume(s_->t);
}

void TransitionHandle::cancel() {
    if (!s_ || s_->managerGone()) return;
    transitions().cancel(s_->t);
    s_->shouldRemove = true;
}

bool TransitionHandle::isValid() const { return s_ && !s_->shouldRemove; }
bool TransitionHandle::isPaused() const { return s_ && s_->paused; }

TransitionHandle TNT::newTransition(const engine::ObjRef<>& target, engine::TransitionParams params, std::string,
                                    bool isFrom) {
    auto s = std::make_shared<TransitionHandle::State>();
    s->manager = selfAs<TNT>();
    params.time *= speed;
    auto done = std::move(params.onComplete);
    // The closure does not keep the state alive; if no handle is left when the transition ends,
    // there is nothing to mark.
    std::weak_ptr<TransitionHandle::State> weak = s;
    params.onComplete = [done, weak](engine::DisplayObject& o) {
        // The caller's onComplete runs before the mark is set, so the handle still reports valid
        // inside it.
        if (done) done(o);
        if (auto st = weak.lock()) st->shouldRemove = true;
    };
    s->t = isFrom ? transitions().from(target, std::move(params)) : transitions().to(target, std::move(params));
    // If the engine gives back no valid transition, the returned handle is invalid from the start.
    if (!s->t.isValid()) s->shouldRemove = true;
    TransitionHandle h(s);
    transitions_.push_back(h);
    return h;
}

void TNT::pauseAllTransitions() {
    walk(transitions_, [](TransitionHandle& h) { return h.s_->shouldRemove; },
         [](TransitionHandle& h) { h.pause(); });
}

void TNT::resumeAllTransitions() {
    walk(transitions_, [](TransitionHandle& h) { return h.s_->shouldRemove; },
         [](TransitionHandle& h) { h.resume(); });
}

void TNT::cancelAllTransitions() {
    for (auto it = transitions_.rbegin(); it != transitions_.rend(); ++it) it->cancel();
    transitions_.clear();
}

// Goes by the mark alone, whereas pauseAllTimers also asks the engine's handle.
void TNT::cleanTimersAndTransitions() {
    std::erase_if(timers_, [](const TimerHandle& h) { return h.s_->shouldRemove; });
    std::erase_if(transitions_, [](const TransitionHandle& h) { return h.s_->shouldRemove; });
}

void TNT::nilTNT() {
    // Must come before the unload: onUnload returns early on a dead manager, which leaves timers
    // and transitions running.
    markDead();
    // Dropping it from the registry unloads it; the lists stay as they are.
    auto keep = selfAs<TNT>();
    // The comparison spares a different manager loaded in the meantime, and keep holds this object
    // alive until the method returns.
    if (Game::current().modules.loaded<TNT>() == keep) Game::current().modules.unrequire(kName);
}

void TNT::onUnload() {
    if (dead()) return;  // nilTNT leaves its timers running
    cancelAllTimers();
    cancelAllTransitions();
}

std::shared_ptr<TNT> tnt() { return Game::current().modules.require<TNT>(); }

} // namespace game
