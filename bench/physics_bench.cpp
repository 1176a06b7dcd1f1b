#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "engine/physics/PhysicsScenes.h"
#include "engine/physics/World.h"

namespace {

using namespace engine;
namespace ph = engine::physics;

// One frame of the 200-body, 40-joint scene once its pile has formed: the
// step, the objects following their bodies and the contact events delivered
// to a runtime listener.
void BM_PhysicsStep200Bodies40Joints(benchmark::State& state) {
    LogQuiet quiet;
    TestApp app;
    ph::start();
    ph::setGravity(0, 10);
    physics_scenes::buildMixedScene();
    long events = 0;
    app.engine().runtime().addEventListener("collision", makeListener([&events](Event&) {
        ++events;
        return false;
    }));
    app.advanceFrames(90);
    events = 0;
    for (auto _ : state) app.advanceFrames(1);
    state.counters["events/frame"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep200Bodies40Joints)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
