#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/display/detail/Renderer.h"
#include "support/Scenes.h"

// One frame of a busy menu-like scene: every phase, then a software render at
// 480 x 320 (one pixel per point), flushed so that the frame is drawn whole
// (the renderer batches until asked). The same scene on plain SDL2 is in
// reference_render_bench.cpp.
static void BM_FrameUpdateAndRender(benchmark::State& state) {
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.windowWidth = 480;
    cfg.windowHeight = 320;
    engine::Engine e(cfg);
    testsupport::buildBusyScene(testsupport::makeStripSheet(8, 32, 32));
    for (auto _ : state) {
        e.stepFrame();
        e.render();
        SDL_RenderFlush(e.renderer().sdl());
    }
}
BENCHMARK(BM_FrameUpdateAndRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
