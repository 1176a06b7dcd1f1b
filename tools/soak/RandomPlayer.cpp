/*
 * Turns a seeded random stream into timed input for the engine. Once a frame, beforeFrame() may
 * start a gesture through begin(), which queues its steps under the frames they are due in, then
 * hands the engine the steps now due. Gestures share one queue and one busy-until frame, which
 * spaces them out. The choices draw from a single generator, so adding, removing or reordering a
 * draw changes what a given seed plays.
 */
#include "RandomPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/HitTest.h"

namespace soak {
namespace {

using Kind = engine::InjectedInput::Kind;

constexpr double kW = 480, kH = 320;  // the content area

// The weights of the gestures, in the order begin() picks them.
enum Gesture { tap, slash, path, button, backKey, volumeKey, suspend };
// Relative weights, not percentages: they sum to 95, so a tap comes up 22 times in 95. The order
// must match Gesture, since the drawn index is cast to it.
constexpr double kWeights[] = {22, 22, 16, 24, 5, 4, 2};

// Whatever a finger could press now: visible objects listening for taps or
// touches whose centre a tap would reach.
void buttonsUnder(engine::DisplayObject& root, engine::DisplayObject& at, std::vector<engine::Point>& out) {
    // A hidden object ends the walk here, so its children are skipped too.
    if (!at.isVisible || at.alpha <= 0) return;
    if (at.hasEventListener("tap") || at.hasEventListener("touch")) {
        engine::Point centre;
        if (engine::display::canTapCentre(root, at, &centre)) out.push_back(centre);
    }
    // Children are searched even when the group itself listens or its centre can't be reached.
    if (auto* group = dynamic_cast<engine::Group*>(&at))
        for (const auto& child : group->children()) buttonsUnder(root, *child, out);
}

engine::InjectedInput touch(const char* phase, long id, double x, double y) {
    return {.kind = Kind::Touch, .phase = phase, .x = x, .y = y, .id = id};
}

engine::InjectedInput key(const char* name, const char* phase) {
    return {.kind = Kind::Key, .phase = phase, .keyName = name};
}

} // namespace

void RandomPlayer::push(long frame, engine::InjectedInput in) {
    // upper_bound lands after steps of the same frame, so a key's down stays ahead of an up queued
    // for that frame.
    const auto at = std::upper_bound(steps_.begin(), steps_.end(), frame,
                                     [](long f, const Step& s) { return f < s.frame; });
    steps_.insert(at, {frame, std::move(in)});
}

void RandomPlayer::beforeFrame(engine::Engine& engine) {
    const long frame = engine.clock().frame() + 1;  // the frame about to run
    // While busy, the short circuit skips the draw as well.
    if (frame >= busyUntil_ && uniform(0, 1) < 0.12) begin(engine, frame);
    while (!steps_.empty() && steps_.front().frame <= frame) {
        engine.input().push(std::move(steps_.front().input));
        steps_.pop_front();
    }
}

// Resets the time to 0, so one suspend is not counted twice.
double RandomPlayer::takeSuspend() { return std::exchange(suspendMs_, 0); }

void RandomPlayer::begin(engine::Engine& engine, long frame) {
    std::discrete_distribution<int> pick(std::begin(kWeights), std::end(kWeights));
    // Now and then a gesture leaves the way open, so a second finger joins in.
    const bool overlap = uniform(0, 1) < 0.1;
    const long id = between(1, 3);
    busyUntil_ = frame + between(1, 12);
    switch (static_cast<Gesture>(pick(rng_))) {
        case tap:
            ++taps;
            push(frame, {.kind = Kind::Tap, .x = uniform(0, kW), .y = uniform(0, kH), .numTaps = between(1, 2)});
            break;
        case slash: {
            ++slashes;
            const double x = uniform(0, kW), y = uniform(0, kH), turn = uniform(0, 2 * std::numbers::pi);
            const double length = uniform(60, 420);
            stroke(frame, id, x, y, x + length * std::cos(turn), y + length * std::sin(turn), between(3, 10), 0);
            break;
        }
        case path: {
            ++paths;
            const double x = uniform(0, kW), y = uniform(0, kH);
            stroke(frame, id, x, y, uniform(0, kW), uniform(0, kH), between(15, 90), 25);
            break;
        }
        // With nothing to press, this queues and counts nothing, yet the pause set above still
        // holds.
        case button: tapButton(engine, frame); break;
        case backKey:
            ++keys;
            push(frame, key("back", "down"));
            push(frame + between(0, 3), key("back", "up"));
            break;
        case volumeKey: {
            ++keys;
            const char* name = uniform(0, 1) < 0.5 ? "volumeUp" : "volumeDown";
            push(frame, key(name, "down"));
            push(frame + between(0, 20), key(name, "up"));
            break;
        }
        case suspend:
            ++suspends;
            push(frame, {.kind = Kind::System, .type = "applicationSuspend"});
            suspendMs_ = uniform(100, 8000);
            break;
    }
    // Must follow the switch, as it overrides the longer wait stroke() sets.
    if (overlap) busyUntil_ = frame + 1;
}

// A touch from (x0, y0) to (x1, y1), one move a frame over steps frames,
// drifting sideways by up to wobble points; now and then cancelled.
void RandomPlayer::stroke(long frame, long id, double x0, double y0, double x1, double y1, int steps, double wobble) {
    push(frame, touch("began", id, x0, y0));
    double dx = 0, dy = 0;
    for (int i = 1; i <= steps; ++i) {
        // The drift adds up from frame to frame: a wobble of 25 shifts each axis by at most 6.25
        // points per move.
        dx += uniform(-wobble, wobble) / 4;
        dy += uniform(-wobble, wobble) / 4;
        const double f = static_cast<double>(i) / steps;
        push(frame + i, touch("moved", id, x0 + (x1 - x0) * f + dx, y0 + (y1 - y0) * f + dy));
    }
    const bool cancel = uniform(0, 1) < 0.05;
    push(frame + steps + 1, touch(cancel ? "cancelled" : "ended", id, x1 + dx, y1 + dy));
    // With 4 steps, moves fall on frame + 1 to + 4, the end on + 5, and the next gesture may start
    // at + 6.
    busyUntil_ = std::max(busyUntil_, frame + steps + 2);
}

void RandomPlayer::tapButton(engine::Engine& engine, long frame) {
    std::vector<engine::Point> targets;
    buttonsUnder(engine.stage(), engine.stage(), targets);
    // between() needs lo <= hi, which an empty list would break with 0 and -1.
    if (targets.empty()) return;
    ++buttons;
    const engine::Point p = targets[static_cast<std::size_t>(between(0, static_cast<int>(targets.size()) - 1))];
    push(frame, {.kind = Kind::Tap, .x = p.x, .y = p.y});
}

} // namespace soak
