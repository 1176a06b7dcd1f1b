/*
 * Runs callbacks once the frame clock reaches their due time. performWithDelay stores a shared
 * record and returns a handle to it, and the engine's timer phase calls fireDue, which collects
 * the due records, sorts them and calls them. Cancelling one timer only marks its record done and
 * drops its callback; the next fireDue removes it from the list. Callbacks can therefore cancel or
 * add timers while the due ones are being walked.
 */
#include "engine/timer/Timer.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

struct TimerRecord {
    double due = 0;
    double period = 0;
    long iterations = 1;  // 0 = forever
    long count = 0;
    long madeInFrame = 0;
    long lastFiredFrame = -1;
    long serial = 0;
    bool done = false;
    bool paused = false;
    double remaining = 0;  // while paused
    TimerFn fn;
    std::string name;
    Props props;
};

namespace {
// Frame times are products of a frame count and a fraction of a ms; allow for
// the rounding so that "100 ms" is due on the frame at 100 ms.
constexpr double kEpsilon = 1e-6;
} // namespace

bool TimerHandle::isValid() const { return rec_ && !rec_->done; }
bool TimerHandle::isPaused() const { return isValid() && rec_->paused; }
std::string TimerHandle::name() const { return rec_ ? rec_->name : std::string(); }
void TimerHandle::setName(const std::string& n) {
    if (rec_) rec_->name = n;
}
Props* TimerHandle::props() { return rec_ ? &rec_->props : nullptr; }

Timers::Timers(Engine& e) : engine_(e) {
    hook_ = engine_.addPhaseHook(Phase::Timers, [this] { fireDue(); });
}

Timers::~Timers() {
    // The hook's lambda holds this, so it has to go before the object does.
    engine_.removePhaseHook(hook_);
    cancelAll();
}

TimerHandle Timers::performWithDelay(double delayMs, TimerFn fn, long iterations) {
    auto r = std::make_shared<TimerRecord>();
    const double d = std::max(0.0, delayMs);
    r->due = engine_.clock().now() + d;
    r->period = d;
    // A negative count becomes 0 and so repeats forever, like 0 itself.
    r->iterations = std::max(0L, iterations);
    r->madeInFrame = engine_.clock().frame();
    r->serial = ++serial_;
    r->fn = std::move(fn);
    timers_.push_back(r);
    return TimerHandle(r);
}

double Timers::cancel(const TimerHandle& h) {
    if (!h.isValid()) return 0;
    TimerRecord& r = *h.rec_;
    // An overdue timer has 0 ms left, not a negative time.
    const double left = r.paused ? r.remaining : std::max(0.0, r.due - engine_.clock().now());
    r.done = true;
    r.fn = nullptr;  // releases what the callback captured
    return left;
}

double Timers::pause(const TimerHandle& h) {
    if (!h.isValid()) return 0;
    TimerRecord& r = *h.rec_;
    if (!r.paused) {
        r.remaining = std::max(0.0, r.due - engine_.clock().now());
        r.paused = true;
    }
    return r.remaining;
}

double Timers::resume(const TimerHandle& h) {
    if (!h.isValid()) return 0;
    TimerRecord& r = *h.rec_;
    if (r.paused) {
        r.paused = false;
        r.due = engine_.clock().now() + r.remaining;
    }
    return r.remaining;
}

void Timers::cancelAll() {
    for (auto& r : timers_) {
        // Handles outside share these records, so marking them done is what makes those handles
        // invalid.
        r->done = true;
        r->fn = nullptr;
    }
    timers_.clear();
}

std::size_t Timers::active() const {
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& r) { return !r->done; }));
}

void Timers::fireDue() {
    std::erase_if(timers_, [](const auto& r) { return r->done; });
    const double t = engine_.clock().now();
    const long frame = engine_.clock().frame();
    // Shared copies keep the records alive and the loop steady if a callback makes timers or calls
    // cancelAll.
    std::vector<std::shared_ptr<TimerRecord>> due;
    for (const auto& r : timers_)
        if (!r->paused && r->madeInFrame < frame && r->due <= t + kEpsilon) due.push_back(r);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->serial < b->serial;
    });
    for (const auto& r : due) {
        // An earlier callback of this frame may have cancelled or paused it.
        if (r->done || r->paused || r->lastFiredFrame == frame) continue;
        r->lastFiredFrame = frame;
        ++r->count;
        const bool last = r->iterations != 0 && r->count >= r->iterations;
        if (!last) {
            r->due += r->period;
            // For period 100, due 100 and t 450, due first becomes 200; 300 is still before 450,
            // so it is moved to 550. At t 250 it stays 200, and the timer can fire again in the
            // next frame.
            if (r->due + r->period < t) r->due = t + r->period;
        }
        // A local function survives a callback that cancels its own timer, which clears r->fn. On
        // the last firing it is moved out and done is set before the call, so the event's handle
        // is already invalid.
        TimerFn fn = last ? std::move(r->fn) : r->fn;
        if (last) r->done = true;
        TimerHandle h(r);
        TimerEvent ev{r->count, t, r->name, &h};
        if (fn) fn(ev);
    }
}

namespace timer {
TimerHandle performWithDelay(double delayMs, TimerFn fn, long iterations) {
    return Engine::current().service<Timers>().performWithDelay(delayMs, std::move(fn), iterations);
}
double cancel(const TimerHandle& h) { return Engine::current().service<Timers>().cancel(h); }
double pause(const TimerHandle& h) { return Engine::current().service<Timers>().pause(h); }
double resume(const TimerHandle& h) { return Engine::current().service<Timers>().resume(h); }
} // namespace timer

} // namespace engine
