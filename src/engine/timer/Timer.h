#pragma once
// Plain timers on the frame clock. A timer made at frame time t0 with delay d
// is due at t0 + d and fires in the first frame whose time reaches that, never
// in the frame that made it (so 1 ms means the next frame) and at most once
// per frame. Equal due times fire in creation order. A repeating timer's next
// due time is its previous one plus the period, or now plus the period after
// a stall, so a stall causes no burst.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Props.h"

namespace engine {

class Engine;
class TimerHandle;

struct TimerEvent {
    long count = 0;     // 1 at the first firing
    double time = 0;    // frame clock, ms
    std::string name;   // the handle's name
    TimerHandle* source = nullptr;
};

using TimerFn = std::function<void(TimerEvent&)>;

struct TimerRecord;

// A timer's handle. Copies refer to the same timer. A default handle, or one
// whose timer has ended or was cancelled, is not valid, and every operation on
// it does nothing.
class TimerHandle {
public:
    TimerHandle() = default;
    bool isValid() const;
    bool isPaused() const;
    // Game fields the timer carries.
    std::string name() const;
    void setName(const std::string& n);
    Props* props();
    bool operator==(const TimerHandle& o) const { return rec_ == o.rec_; }
    explicit operator bool() const { return isValid(); }

private:
    friend class Timers;
    explicit TimerHandle(std::shared_ptr<TimerRecord> r) : rec_(std::move(r)) {}
    std::shared_ptr<TimerRecord> rec_;
};

// The timers of one engine (an engine service).
class Timers {
public:
    explicit Timers(Engine& e);
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // iterations 0 repeats forever.
    TimerHandle performWithDelay(double delayMs, TimerFn fn, long iterations = 1);
    // Stops the timer; returns the ms it had left (0 when not valid).
    double cancel(const TimerHandle& h);
    // Keeps the time left; resume re-arms at now + that time. Both return the
    // ms left.
    double pause(const TimerHandle& h);
    double resume(const TimerHandle& h);
    void cancelAll();
    std::size_t active() const;

private:
    void fireDue();
    Engine& engine_;
    std::vector<std::shared_ptr<TimerRecord>> timers_;
    long serial_ = 0;
    int hook_ = 0;
};

namespace timer {
// Shorthands on the current engine.
TimerHandle performWithDelay(double delayMs, TimerFn fn, long iterations = 1);
double cancel(const TimerHandle& h);
double pause(const TimerHandle& h);
double resume(const TimerHandle& h);
} // namespace timer

} // namespace engine
