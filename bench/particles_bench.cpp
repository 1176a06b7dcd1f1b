#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/particles/ParticleKit.h"
#include "engine/particles/ParticleScenes.h"

// One kit update and one software draw of 2,000 live particles in the
// desktop's default 960 x 640 window: spinning, tinted, additive stars and
// dots held about the centre by a field, as a busy level's effects would be.
static void BM_ParticlesUpdateAndDraw2000(benchmark::State& state) {
    using namespace engine::particles;
    engine::EngineConfig cfg;
    cfg.headless = true;
    engine::Engine e(cfg);
    ParticleKit kit(e);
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
    for (auto _ : state) {
        e.stepFrame();
        kit.update();
        e.render();
    }
    state.counters["particles"] = static_cast<double>(kit.count());
}
BENCHMARK(BM_ParticlesUpdateAndDraw2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
