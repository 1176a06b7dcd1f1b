#pragma once
// Body and joint changes asked for while collision events are being delivered
// wait here for the deferred phase, so that every handler of one step sees the
// world as the step left it, and no handler runs inside a Box2D call.
#include <functional>
#include <vector>

namespace engine::physics {

class DeferredOps {
public:
    using Op = std::function<void()>;

    bool holding() const { return depth_ > 0; }
    // Runs op now, or queues it while holding.
    void run(Op op) {
        if (holding()) ops_.push_back(std::move(op));
        else op();
    }
    // Queues op whatever the state: for changes to a body whose own creation is still queued.
    void push(Op op) { ops_.push_back(std::move(op)); }
    bool empty() const { return ops_.empty(); }
    void clear() { ops_.clear(); }

    // Runs what is queued, in order; what those ops queue waits for the next call.
    void runQueued() {
        std::vector<Op> batch;
        batch.swap(ops_);
        for (Op& op : batch) op();
    }

    // Holds changes for as long as it lives.
    class Hold {
    public:
        explicit Hold(DeferredOps& ops) : ops_(ops) { ++ops_.depth_; }
        ~Hold() { --ops_.depth_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        DeferredOps& ops_;
    };

private:
    int depth_ = 0;
    std::vector<Op> ops_;
};

} // namespace engine::physics
