/*
 * Holds the provider in use and a queue of answers that must not run inside the call that asked
 * for them. The free functions reach both through a service object of the current engine, which
 * makes the local provider on first use unless another was put in. Work given to
 * detail::onNextFrame is stamped with the current frame and run in the input phase of a later one.
 * The recording provider answers through the same queue, so its listeners are never called from
 * within a request.
 */
#include "engine/gamenet/GameNetwork.h"

#include "engine/Engine.h"
#include "engine/gamenet/LocalGameNetwork.h"
#include "engine/gamenet/detail/NextFrame.h"

namespace engine::gamenet {
namespace {

// The provider in use and the answers waiting for their frame.
class Service {
public:
    explicit Service(Engine& engine) : engine_(engine) {
        hook_ = engine_.addPhaseHook(Phase::Input, [this] { runDue(); });
    }
    ~Service() { engine_.removePhaseHook(hook_); }

    void later(std::function<void()> fn) { waiting_.push_back({engine_.clock().frame(), std::move(fn)}); }

    IGameNetwork& provider() {
        if (!provider_) provider_ = std::make_shared<LocalGameNetwork>(engine_);
        return *provider_;
    }
    void use(std::shared_ptr<IGameNetwork> p) { provider_ = std::move(p); }
    // Null until provider() or use() has set one; asking here does not make the local provider.
    IGameNetwork* current() const { return provider_.get(); }

private:
    struct Waiting {
        long frame;
        std::function<void()> fn;
    };
    // An entry queued in frame 10 stays while the clock reads 10 and runs once it reads 11. Both
    // lists are settled before the first callback, because later() pushes to waiting_ and would
    // upset a loop still walking it.
    void runDue() {
        // An answer may ask again; what it asks waits for the frame after.
        std::vector<Waiting> due, later;
        for (Waiting& w : waiting_) (w.frame < engine_.clock().frame() ? due : later).push_back(std::move(w));
        waiting_ = std::move(later);
        for (Waiting& w : due) w.fn();
    }

    Engine& engine_;
    std::shared_ptr<IGameNetwork> provider_;
    std::vector<Waiting> waiting_;
    int hook_ = 0;
};

Service& service() { return Engine::current().service<Service>(); }

} // namespace

namespace detail {
void onNextFrame(std::function<void()> fn) { service().later(std::move(fn)); }
} // namespace detail

IGameNetwork& get() { return service().provider(); }
void use(std::shared_ptr<IGameNetwork> provider) { service().use(std::move(provider)); }
// The cast of a null pointer is null, so this also holds before any provider exists.
RecordingGameNetwork* recording() { return dynamic_cast<RecordingGameNetwork*>(service().current()); }

void RecordingGameNetwork::init(const std::string& provider, InitListener listener) {
    calls_.push_back({.op = "init", .identifier = provider});
    waiting_.push_back(std::move(listener));
}

void RecordingGameNetwork::setHighScore(const std::string& leaderboardId, double value, PostListener listener) {
    calls_.push_back({.op = "setHighScore", .identifier = leaderboardId, .value = value});
    if (listener) detail::onNextFrame(std::move(listener));
}

void RecordingGameNetwork::unlockAchievement(const std::string& identifier, double percentComplete, bool banner) {
    calls_.push_back({.op = "unlockAchievement", .identifier = identifier, .value = percentComplete, .banner = banner});
}

void RecordingGameNetwork::resetAchievements() { calls_.push_back({.op = "resetAchievements"}); }

void RecordingGameNetwork::show(const std::string& screen, const std::string& message) {
    calls_.push_back({.op = "show", .identifier = screen, .message = message});
}

// Clearing the list means a second call answers only the inits asked since the first.
void RecordingGameNetwork::completeInit(bool ok) {
    for (InitListener& l : waiting_)
        if (l) detail::onNextFrame([l = std::move(l), ok] { l({.isError = !ok}); });
    waiting_.clear();
}

} // namespace engine::gamenet
