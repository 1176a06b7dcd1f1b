/*
 * Moves numeric properties of display objects from start to end values over frame time. make turns
 * the parameters into a shared record with an optional start and end per property, and the
 * engine's transition phase calls step, which samples the running records, writes the values and
 * then runs the completions. The target is looked up again at each sample, since it may be gone by
 * then. Cancelling one transition only marks its record, and the next step drops it from the list.
 */
#include "engine/timer/Transition.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/display/DisplayObject.h"

namespace engine {

namespace {

// The order indexes the start and end arrays and has to match the list in targetsOf. It is also
// the write order within a sample, so Width is written after XScale.
enum Prop { X, Y, XScale, YScale, Rotation, Alpha, Width, Height, StrokeWidth, kPropCount };

double read(const DisplayObject& o, int p) {
    switch (p) {
        case X: return o.x;
        case Y: return o.y;
        case XScale: return o.xScale;
        case YScale: return o.yScale;
        case Rotation: return o.rotation;
        case Alpha: return o.alpha;
        case Width: return o.width();
        case Height: return o.height();
        case StrokeWidth: return o.strokeWidth;
    }
    return 0;
}

void write(DisplayObject& o, int p, double v) {
    switch (p) {
        case X: o.x = v; break;
        case Y: o.y = v; break;
        case XScale: o.xScale = v; break;
        case YScale: o.yScale = v; break;
        case Rotation: o.rotation = v; break;
        case Alpha: o.alpha = v; break;
        case Width: o.setWidth(v); break;
        case Height: o.setHeight(v); break;
        case StrokeWidth: o.strokeWidth = v; break;
    }
}

std::array<std::optional<double>, kPropCount> targetsOf(const TransitionParams& p) {
    return {p.x, p.y, p.xScale, p.yScale, p.rotation, p.alpha, p.width, p.height, p.strokeWidth};
}

// Absorbs rounding in frame times, so an end at 500 ms is met by a frame at 499.9999999.
constexpr double kEpsilon = 1e-6;

} // namespace

double ease(Easing e, double u) {
    // At u 0.25 InQuad gives 0.0625, OutQuad 0.4375 and InOutQuad 0.125; the two halves of
    // InOutQuad meet at 0.5.
    u = std::clamp(u, 0.0, 1.0);
    switch (e) {
        case Easing::Linear: return u;
        case Easing::InQuad: return u * u;
        case Easing::OutQuad: return u * (2 - u);
        case Easing::InOutQuad: return u < 0.5 ? 2 * u * u : -1 + (4 - 2 * u) * u;
    }
    return u;
}

struct TransitionRecord {
    ObjRef<> target;
    std::array<std::optional<double>, kPropCount> start{}, end{};
    double begin = 0;       // frame time the transition was made
    long madeInFrame = 0;
    double time = 0, delay = 0;
    Easing easing = Easing::Linear;
    std::function<void(DisplayObject&)> onComplete;
    bool started = false;   // start values read
    bool done = false;
    bool paused = false;
    double pausedAt = 0;
};

bool TransitionHandle::isValid() const { return rec_ && !rec_->done; }
bool TransitionHandle::isPaused() const { return isValid() && rec_->paused; }

Transitions::Transitions(Engine& e) : engine_(e) {
    hook_ = engine_.addPhaseHook(Phase::Transitions, [this] { step(); });
}

Transitions::~Transitions() {
    // Removed first because the hook's lambda holds this.
    engine_.removePhaseHook(hook_);
    cancelAll();
}

TransitionHandle Transitions::make(const ObjRef<>& target, TransitionParams p, bool isFrom) {
    auto r = std::make_shared<TransitionRecord>();
    r->target = target;
    r->begin = engine_.clock().now();
    r->madeInFrame = engine_.clock().frame();
    r->time = std::max(0.0, p.time);
    r->delay = std::max(0.0, p.delay);
    r->easing = p.easing;
    r->onComplete = std::move(p.onComplete);
    const auto targets = targetsOf(p);
    DisplayObject* obj = target.get();
    if (!obj) {
        // With no object the record is born done and is not listed, so the handle is invalid and
        // onComplete does not run.
        r->done = true;
        return TransitionHandle(r);
    }
    if (isFrom) {
        // Animate from the given values back to the current ones; the object
        // jumps to the given values now.
        for (int k = 0; k < kPropCount; ++k) {
            if (!targets[k]) continue;
            r->end[k] = read(*obj, k);
            r->start[k] = *targets[k];
            write(*obj, k, *targets[k]);
        }
        // Keeps step from reading start values when the delay ends, which would replace the given
        // ones with whatever the object holds at that time.
        r->started = true;
        if (afterWrite) afterWrite(*obj);
    } else {
        r->end = targets;
    }
    list_.push_back(r);
    return TransitionHandle(r);
}

TransitionHandle Transitions::to(const ObjRef<>& target, TransitionParams p) { return make(target, std::move(p), false); }
TransitionHandle Transitions::from(const ObjRef<>& target, TransitionParams p) {
    return make(target, std::move(p), true);
}

void Transitions::cancel(const TransitionHandle& h) {
    if (!h.isValid()) return;
    h.rec_->done = true;
    h.rec_->onComplete = nullptr;
}

void Transitions::pause(const TransitionHandle& h) {
    if (!h.isValid() || h.rec_->paused) return;
    h.rec_->paused = true;
    h.rec_->pausedAt = engine_.clock().now();
}

void Transitions::resume(const TransitionHandle& h) {
    if (!h.isValid() || !h.rec_->paused) return;
    h.rec_->paused = false;
    // Begun at 1000, paused at 1200 and resumed at 1500, begin becomes 1300 and the time run is
    // still 200.
    h.rec_->begin += engine_.clock().now() - h.rec_->pausedAt;  // the paused span does not count
}

void Transitions::cancelAll() {
    for (auto& r : list_) {
        r->done = true;
        r->onComplete = nullptr;
    }
    list_.clear();
}

std::size_t Transitions::active() const {
    return static_cast<std::size_t>(std::count_if(list_.begin(), list_.end(), [](const auto& r) { return !r->done; }));
}

void Transitions::step() {
    std::erase_if(list_, [](const auto& r) { return r->done; });
    const double t = engine_.clock().now();
    const long frame = engine_.clock().frame();
    // A copy, since code called through afterWrite may make transitions and so change list_ during
    // the loop.
    const auto snapshot = list_;
    std::vector<std::shared_ptr<TransitionRecord>> finished;
    for (const auto& r : snapshot) {
        if (r->done || r->paused || r->madeInFrame >= frame) continue;
        auto obj = r->target.lock();
        if (!obj) {
            r->done = true;  // a removed target ends quietly
            r->onComplete = nullptr;
            continue;
        }
        const double elapsed = t - r->begin - r->delay;
        // Below zero the delay is still running. Start values are read at the first sample after
        // it, so changes made to the object in the meantime count.
        if (elapsed < -kEpsilon) continue;
        if (!r->started) {
            for (int k = 0; k < kPropCount; ++k)
                if (r->end[k]) r->start[k] = read(*obj, k);
            r->started = true;
        }
        // With time 0 this holds from the first sample, so the division below is not reached.
        // Halfway through a linear 500 ms move from 0 to 100, elapsed is 250, u is 0.5 and 50 is
        // written.
        const bool atEnd = elapsed >= r->time - kEpsilon;
        const double u = atEnd ? 1.0 : ease(r->easing, elapsed / r->time);
        for (int k = 0; k < kPropCount; ++k) {
            if (!r->end[k]) continue;
            write(*obj, k, atEnd ? *r->end[k] : *r->start[k] + (*r->end[k] - *r->start[k]) * u);
        }
        if (afterWrite) afterWrite(*obj);
        if (atEnd) {
            // Set before completions run, so a completion that cancels another finished transition
            // does not stop its onComplete, while cancelAll still clears it.
            r->done = true;
            finished.push_back(r);
        }
    }
    // Completions run after the whole sample.
    for (const auto& r : finished) {
        // Moved out so that the captures are released after the call. The target is locked again
        // because an earlier completion may have removed it.
        auto fn = std::move(r->onComplete);
        r->onComplete = nullptr;
        if (auto obj = r->target.lock(); obj && fn) fn(*obj);
    }
}

namespace transition {
TransitionHandle to(const ObjRef<>& target, TransitionParams p) {
    return Engine::current().service<Transitions>().to(target, std::move(p));
}
TransitionHandle from(const ObjRef<>& target, TransitionParams p) {
    return Engine::current().service<Transitions>().from(target, std::move(p));
}
void cancel(const TransitionHandle& h) { Engine::current().service<Transitions>().cancel(h); }
void pause(const TransitionHandle& h) { Engine::current().service<Transitions>().pause(h); }
void resume(const TransitionHandle& h) { Engine::current().service<Transitions>().resume(h); }
} // namespace transition

} // namespace engine
