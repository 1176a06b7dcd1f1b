#pragma once
// The pausable manager: every duration it is given runs 1.1 times as long,
// and its timers and transitions pause, resume and cancel together (a level's
// pause stops them all). Pausing never changes when a timer or transition ends
// in manager time: a paused one keeps exactly what it had left.
//
// Handles are values; copies refer to one timer or transition. Once the
// manager is unloaded, a handle's pause, resume and cancel do nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Props.h"
#include "engine/modules/Module.h"
#include "engine/timer/Timer.h"
#include "engine/timer/Transition.h"

namespace game {

class TNT;
class TimerHandle;

struct TimerEvent {
    long count = 0;
    double time = 0;
    std::string name;        // the name given at creation
    engine::Value userData;  // the user data given at creation
    TimerHandle* source = nullptr;
};
using TimerCallback = std::function<void(TimerEvent&)>;

class TimerHandle {
public:
    TimerHandle() = default;
    void pause();
    void resume();
    void cancel();
    bool isValid() const;
    bool isPaused() const;
    // An object held in a cannon keeps its timer paused through resume-all.
    void setCannonLoaded(bool loaded);
    bool isCannonLoaded() const;
    bool operator==(const TimerHandle& o) const { return s_ == o.s_; }

    struct State;

private:
    friend class TNT;
    explicit TimerHandle(std::shared_ptr<State> s) : s_(std::move(s)) {}
    std::shared_ptr<State> s_;
};

class TransitionHandle {
public:
    TransitionHandle() = default;
    void pause();
    void resume();
    void cancel();
    bool isValid() const;
    bool isPaused() const;
    bool operator==(const TransitionHandle& o) const { return s_ == o.s_; }

    struct State;

private:
    friend class TNT;
    explicit TransitionHandle(std::shared_ptr<State> s) : s_(std::move(s)) {}
    std::shared_ptr<State> s_;
};

class TNT : public engine::Module {
public:
    static constexpr const char* kName = "TNT";
    static constexpr double speed = 1.1;

    // count 0 repeats forever.
    TimerHandle newTimer(double durationMs, TimerCallback callback, long count = 1, std::string name = {},
                         engine::Value userData = {});
    // params.time is scaled; onComplete runs once, then the handle is dead.
    TransitionHandle newTransition(const engine::ObjRef<>& target, engine::TransitionParams params,
                                   std::string name = {}, bool isFrom = false);

    void pauseAllTimers();
    void resumeAllTimers();
    void cancelAllTimers();
    void pauseAllTransitions();
    void resumeAllTransitions();
    void cancelAllTransitions();
    // Takes dead handles out of both lists.
    void cleanTimersAndTransitions();
    // Forgets the manager: it is unloaded and its handles answer nothing. Its
    // timers are not cancelled (callers cancel first).
    void nilTNT();
    // Unloading cancels everything the manager still runs.
    void onUnload() override;

    std::size_t timerCount() const { return timers_.size(); }
    std::size_t transitionCount() const { return transitions_.size(); }

private:
    std::vector<TimerHandle> timers_;
    std::vector<TransitionHandle> transitions_;
};

// The loaded manager (loads one when none is).
std::shared_ptr<TNT> tnt();

} // namespace game
