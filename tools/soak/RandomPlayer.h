#pragma once
// A player who presses anything: seeded random taps, slash strokes, drawn
// paths, taps on whatever button is on screen (the HUD's pause, replay and
// slide-out, the pop-ups' and panels' buttons), the back and volume keys, and
// suspend with a later resume. Each gesture is queued as the input the
// window would send, so it goes through the game's own hit-testing.
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "engine/input/InputQueue.h"

namespace engine {
class Engine;
}

namespace soak {

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}

    // Queues the input due in the coming frame; call before each step.
    void beforeFrame(engine::Engine& engine);
    // A new launch of the game: the gestures under way are dropped.
    void relaunch() {
        steps_.clear();
        busyUntil_ = 0;
    }
    // After a suspend gesture has suspended the game: how long to stay away
    // (ms of wall time), given once.
    double takeSuspend();

    // Gestures begun so far, by kind (for the summary).
    long taps = 0, slashes = 0, paths = 0, buttons = 0, keys = 0, suspends = 0;

private:
    struct Step {
        long frame;
        engine::InjectedInput input;
    };
    void begin(engine::Engine& engine, long frame);
    void stroke(long frame, long id, double x0, double y0, double x1, double y1, int steps, double wobble);
    void tapButton(engine::Engine& engine, long frame);
    void push(long frame, engine::InjectedInput in);
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::mt19937_64 rng_;
    std::deque<Step> steps_;  // in frame order, equal frames in push order
    long busyUntil_ = 0;      // no new gesture before this frame
    double suspendMs_ = 0;
};

} // namespace soak
