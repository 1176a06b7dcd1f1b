/*
 * Holds each request with the number of the frame it was made in, and answers it from an
 * input-phase hook in a later frame. Only the address is filled in, so the response keeps its
 * defaults: isError true and status 0.
 */
#include "engine/net/Http.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine::network {
namespace {

class Requests {
public:
    explicit Requests(Engine& engine) : engine_(engine) {
        hook_ = engine_.addPhaseHook(Phase::Input, [this] { deliver(); });
    }
    // The hook captures this, so it must go before the object does.
    ~Requests() { engine_.removePhaseHook(hook_); }

    void add(const std::string& url, ResponseListener listener) {
        waiting_.push_back({url, std::move(listener), engine_.clock().frame()});
    }

private:
    struct Waiting {
        std::string url;
        ResponseListener listener;
        long madeInFrame;
    };

    // Answers what was asked before this frame; a listener may ask again,
    // which is answered a frame later.
    void deliver() {
        std::vector<Waiting> due, later;
        // A request made in frame 7 is held back if the hook runs in frame 7, and is answered in
        // frame 8.
        for (Waiting& w : waiting_) (w.madeInFrame < engine_.clock().frame() ? due : later).push_back(std::move(w));
        // Replaced before the listeners run, because a listener that asks again pushes into
        // waiting_.
        waiting_ = std::move(later);
        for (Waiting& w : due) {
            Response r;
            r.url = w.url;
            if (w.listener) w.listener(r);
        }
    }

    Engine& engine_;
    std::vector<Waiting> waiting_;
    int hook_ = 0;
};

} // namespace

void request(const std::string& url, const std::string& method, ResponseListener listener) {
    if (!url.empty()) log("Network requests are not built in: " + method + " request answers with an error");
    Engine::current().service<Requests>().add(url, std::move(listener));
}

} // namespace engine::network
