#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/particles/ParticleKit.h"
#include "engine/particles/ParticleScenes.h"

namespace {

// 2,000 live particles: spinning, tinted, additive stars and dots held about
// the centre by a field, as a busy level's effects would be, on a headless
// engine of 480 x 320 points at pixelsPerPoint.
struct TwoThousand {
    explicit TwoThousand(int pixelsPerPoint) : engine(config(pixelsPerPoint)), kit(engine) {
        using namespace engine::particles;
        auto sheet = particlescenes::makeParticleSheet();
        kit.setSheet(sheet, sheet->options());
        ParticleTypeDef d;
        d.frames = {particlescenes::kStar, particlescenes::kDot, particlescenes::kSmallDot};
        d.velocityStart = 20;
        d.velocityVariation = 40;
        d.directionVariation = 360;
        d.rotationChange = 90;
        d.alphaStart = 0.3;
        d.fadeInSpeed = 0.2;
        d.scaleStart = 0.4;
        d.scaleVariation = 0.4;
        d.emissionShape = kShapeDisc;
        d.emissionRadius = 140;
        d.lifeTime = 1e12;
        d.colorChange = {-2, -1, 0, 0};
        d.blend = engine::BlendMode::Add;
        kit.createParticleType("SPARK", d);
        kit.createEmitter("E", 240, 160, 0, false, false);
        kit.attach("E", "SPARK", 2000, 1000, 0);
        kit.createField("A", "attract", 240, 160, 0.75, 200, false);
        kit.start("E", true);
        kit.update();
    }
    static engine::EngineConfig config(int pixelsPerPoint) {
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.windowWidth = 480 * pixelsPerPoint;
        cfg.windowHeight = 320 * pixelsPerPoint;
        return cfg;
    }
    engine::Engine engine;
    engine::particles::ParticleKit kit;
};

} // namespace

// One kit update and one software draw. Argument: pixels per point (2 is the
// desktop's default 960 x 640 window).
static void BM_ParticlesUpdateAndDraw2000(benchmark::State& state) {
    TwoThousand scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.engine.stepFrame();
        scene.kit.update();
        scene.engine.render();
    }
    state.counters["particles"] = static_cast<double>(scene.kit.count());
}
BENCHMARK(BM_ParticlesUpdateAndDraw2000)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The update alone: what the level's 25 ms timer costs without the renderer.
static void BM_ParticlesUpdate2000(benchmark::State& state) {
    TwoThousand scene(1);
    for (auto _ : state) {
        scene.engine.stepFrame();
        scene.kit.update();
    }
    state.counters["particles"] = static_cast<double>(scene.kit.count());
}
BENCHMARK(BM_ParticlesUpdate2000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
