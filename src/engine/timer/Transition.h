#pragma once
// Property transitions on the frame clock. Start values are read when the
// delay ends (a "from" sets its start values at once). Sampling begins at the
// next frame; at the first frame at or past start + delay + time the end
// values are set exactly and onComplete runs. Several transitions on one
// property all write, in creation order, so the newest wins. A removed target
// drops its transition without onComplete.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"

namespace engine {

class Engine;
class DisplayObject;

enum class Easing { Linear, InQuad, OutQuad, InOutQuad };
double ease(Easing e, double u);

struct TransitionParams {
    std::optional<double> x, y, xScale, yScale, rotation, alpha, width, height, strokeWidth;
    double time = 500;
    double delay = 0;
    Easing easing = Easing::Linear;
    std::function<void(DisplayObject&)> onComplete;
};

struct TransitionRecord;

// Copies refer to the same transition; invalid once ended or cancelled.
class TransitionHandle {
public:
    TransitionHandle() = default;
    bool isValid() const;
    bool isPaused() const;
    bool operator==(const TransitionHandle& o) const { return rec_ == o.rec_; }
    explicit operator bool() const { return isValid(); }

private:
    friend class Transitions;
    explicit TransitionHandle(std::shared_ptr<TransitionRecord> r) : rec_(std::move(r)) {}
    std::shared_ptr<TransitionRecord> rec_;
};

class Transitions {
public:
    explicit Transitions(Engine& e);
    ~Transitions();
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

    TransitionHandle to(const ObjRef<>& target, TransitionParams p);
    TransitionHandle from(const ObjRef<>& target, TransitionParams p);
    void cancel(const TransitionHandle& h);
    void pause(const TransitionHandle& h);
    void resume(const TransitionHandle& h);
    void cancelAll();
    std::size_t active() const;

    // Writes of x, y and rotation go through this when set (bodies follow
    // their objects this way).
    std::function<void(DisplayObject&)> afterWrite;

private:
    TransitionHandle make(const ObjRef<>& target, TransitionParams p, bool isFrom);
    void step();
    Engine& engine_;
    std::vector<std::shared_ptr<TransitionRecord>> list_;
    int hook_ = 0;
};

namespace transition {
TransitionHandle to(const ObjRef<>& target, TransitionParams p);
TransitionHandle from(const ObjRef<>& target, TransitionParams p);
void cancel(const TransitionHandle& h);
void pause(const TransitionHandle& h);
void resume(const TransitionHandle& h);
} // namespace transition

} // namespace engine
