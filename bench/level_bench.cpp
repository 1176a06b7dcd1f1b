/*
 * Times one stepped and drawn frame of a running level that the benchmark assembles itself. A
 * one-record level file goes into a temporary directory, a headless engine is pointed at it, and
 * the game modules start the level from that file. The 150 bodies are added straight to the
 * running game, not through the file, so physics must be started and the level begun first.
 * Stepping to the measured moment happens outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "level/LevelMarks.h"
#include "level/Register.h"
#include "level/level.h"
#include "leveldata/LevelFormat.h"
#include "leveldata/LevelObject.h"
#include "leveldata/Register.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"
#include "shell/l_gameMain.h"

namespace {

namespace fs = std::filesystem;
using game::leveldata::LevelValue;

// A level file of one camera record.
std::string cameraLevel() {
    // Every field starts as "f" and the calls below overwrite the ones the camera needs, so the
    // record keeps its full field count and its positions.
    std::vector<std::string> v(game::leveldata::kWrittenFields, "f");
    const auto set = [&](game::leveldata::Field f, const char* value) { v[static_cast<std::size_t>(f)] = value; };
    using game::leveldata::Field;
    set(Field::name, "cam_1");
    set(Field::objType, "camera");
    set(Field::x, "240");
    set(Field::y, "160");
    set(Field::xScale, "1");
    set(Field::yScale, "1");
    set(Field::rotation, "0");
    set(Field::layer, "7");
    set(Field::isSaved, "true");
    set(Field::s_spawndeath, "1");
    std::string line;
    // The separator goes before every field but the first, so the line has no leading or trailing
    // bar.
    for (std::size_t i = 0; i < v.size(); ++i) line += (i ? "|" : "") + v[i];
    return line + "\n";
}

// 149 bodies and a catcher in the physics layer, as the builders make them.
void addObjects(game::Globals& g) {
    for (int i = 0; i < 150; ++i) {
        // A grid of 15 columns by 10 rows: i = 37 is column 7, row 2, at x = 20 + 7 * 30 = 230 and
        // y = 20 + 2 * 28 = 76.
        auto r = engine::display::newRect(20 + (i % 15) * 30, 20 + (i / 15) * 28, 16, 16, g.ground_dis);
        auto& f = r->data<game::leveldata::LevelObject>();
        f.objType = LevelValue::text("spawn");
        const bool catcher = i == 0;
        if (catcher) f.Cmode = LevelValue::text("catcher");
        else f.myEvent = LevelValue::text("TrackVel");
        r->name = catcher ? "catcher" : "stone";
        auto body = engine::physics::addBody(*r, catcher ? engine::physics::BodyType::Dynamic
                                                          : engine::physics::BodyType::Static);
        // The catcher is the only dynamic body here; with no gravity scale it is not pulled out of
        // the grid during the run.
        if (catcher) body.setGravityScale(0);
        game::require<game::level::level>()->addResetObject(engine::ObjRef<>(r));
    }
}

} // namespace

// One frame of a started level (physics, the particle tick with the portal's
// shimmer, and a software render at 480 x 320).
static void BM_StartedLevelFrame(benchmark::State& state) {
    engine::LogQuiet quiet;
    const fs::path dir = fs::temp_directory_path() / ("sp-level-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // level is read.
    std::ofstream(dir / "ep_1_lvl_2.lvl") << cameraLevel();
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.windowWidth = 480;
    cfg.windowHeight = 320;
    cfg.levelsDir = dir.string();
    cfg.documentsDir = (dir / "docs").string();
    engine::Engine e(cfg);
    {
        // The inner block ends the game before the engine it runs on.
        game::Game ctx;
        ctx.g.switches.useTester = true;
        ctx.g.dis_scale = "@15x";
        ctx.g.img_scale = 0.5;
        ctx.g.g_saveData.push_back(game::GlobalSaveRecord::fresh());
        game::registerLeveldata(*ctx.screens);
        game::registerLevel(*ctx.screens);
        game::require<game::cleangroup>();
        engine::physics::start(true);
        game::regenGameCore();
        auto lvl = game::require<game::level::level>();
        lvl->setLevel("ep_1_lvl_2");
        lvl->newLevel();
        addObjects(ctx.g);
        while (e.clock().now() < 4000) e.stepFrame();
        for (auto _ : state) {
            e.stepFrame();
            e.render();
        }
        // What the frame held: the started level's lists and the shimmer.
        state.counters["tracked"] = static_cast<double>(lvl->state().trackedObjects().size());
        // Read after timing but before the modules are cleared.
        state.counters["particles"] = static_cast<double>(game::level::particles().count());
        state.counters["started"] = lvl->state().levelStarted ? 1 : 0;
        ctx.modules.clear();
    }
    fs::remove_all(dir);
}
// Each repetition runs the whole setup again, in the same process and so under the same directory
// name.
BENCHMARK(BM_StartedLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
