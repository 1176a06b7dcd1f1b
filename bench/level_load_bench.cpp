#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/harness/TestApp.h"
#include "engine/physics/World.h"
#include "level/MakeLayers.h"
#include "leveldata/editLoadLevel.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/cleangroup.h"
#include "shell/l_gameMain.h"

namespace {

// 300 records of every kind: the every-kind fixture's lines (the camera once)
// over and over, each copy moved along and given its own uuid.
std::string generatedLevel() {
    std::ifstream in(std::string(SP_BENCH_SOURCE_DIR) + "/tests/leveldata/fixtures/ep_1_lvl_3.lvl");
    std::vector<std::string> kinds;
    std::string camera;
    for (std::string line; std::getline(in, line);) {
        if (line.find("|camera|") != std::string::npos) camera = line;
        else kinds.push_back(line);
    }
    std::string text = camera + "\n";
    for (int n = 1; n < 300; ++n) {
        std::string line = kinds[static_cast<std::size_t>(n) % kinds.size()];
        char uuid[24];
        std::snprintf(uuid, sizeof uuid, "B%07X-0000-4000-8000", n);
        if (auto at = line.find("A0000"); at != std::string::npos && line.compare(at + 8, 15, "-0000-4000-8000") == 0)
            line.replace(at, 23, uuid);
        text += line + "\n";
    }
    return text;
}

// loadLevel in play mode, as the level start runs it inside one frame. With
// state.range(0) 1 the sheets and shape tables the level names are loaded
// beforehand (the builders alone); with 0 their first use decodes them.
void BM_LoadLevel300Records(benchmark::State& state) {
    engine::LogQuiet quiet;
    const std::string text = generatedLevel();
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::TestApp app;
            game::Game ctx;
            ctx.g.switches.useTester = true;
            ctx.g.dis_scale = "@15x";
            ctx.g.img_scale = 0.5;
            game::require<game::cleangroup>();
            engine::physics::start(true);
            game::regenGameCore();
            game::level::makeLevelLayers(false);
            auto reader = game::require<game::leveldata::editLoadLevel>();
            if (state.range(0) == 1) {
                for (const char* sheet : {"is_lm_ep1_foliage", "is_lm_spirits", "is_lm_creatures", "is_lm_ep1_gameplay",
                                          "is_lm_links"})
                    game::require<game::LG>()->getImageSheet(sheet);
                for (const char* table : {"col_creatures@15x", "col_ep1_objcts@15x", "col_chain_links@15x"})
                    game::requireShapes(table);
            }
            state.ResumeTiming();
            benchmark::DoNotOptimize(reader->loadText(text, false).built);
            state.PauseTiming();
            ctx.modules.clear();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel300Records)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
