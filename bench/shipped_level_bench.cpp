// The shipped levels in the whole game, launched as the binary launches it
// (support/GameLaunch.h), headless at 480 x 320:
//
// BM_BusiestLevelUpdate / BM_BusiestLevelUpdateAndRender: one frame of the
// busiest shipped level (the most bodies, joints and live particles 3 s after
// its start, when play has begun) alone, and with a software render. Each
// repetition launches afresh and times 150 frames (5 s of play).
//
// BM_BiggestLevelLoadAndWiring: the level start's frame that runs loadLevel
// and wireObjects for the shipped level with the most records, and the next
// frame (the tracking pass and the main walk of the wiring), each drawn; the
// counters give each frame alone.
//
// BM_StartUpToFirstLogoFrame (windowed; run it under Xvfb): from nothing to
// the first frame presented with the logo screen: SDL, the window, every
// subsystem's registration, the synchronous start-up and one frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/World.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/detail/Texture.h"
#include "engine/physics/detail/WorldBackend.h"
#include "level/LevelMarks.h"
#include "leveldata/LevelCamera.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/l_gameMain.h"
#include "support/GameLaunch.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kLevels = fs::path(SP_BENCH_SOURCE_DIR) / "data" / "levels";
constexpr double kPlayMs = 3000;  // after the start: the start timeline is done and play has begun
constexpr int kFrames = 150;

std::vector<std::string> shippedLevels() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kLevels))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A documents directory of its own for each launch, so no save carries over.
class Docs {
public:
    Docs() : path_(fs::temp_directory_path() / ("sp-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n_++))) {
        fs::create_directories(path_);
    }
    ~Docs() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }

private:
    static inline int n_ = 0;
    fs::path path_;
};

testsupport::LaunchConfig configFor(const std::string& level, const Docs& docs) {
    return {.level = level, .documentsDir = docs.str(), .levelsDir = kLevels.string()};
}

struct Census {
    int bodies = 0, joints = 0;
    long particles = 0;
    long total() const { return bodies + joints + particles; }
};

Census census() {
    Census c;
    if (const b2World* w = engine::physics::world().backend().world.get()) {
        c.bodies = w->GetBodyCount();
        c.joints = w->GetJointCount();
    }
    c.particles = game::level::particles().count();
    return c;
}

struct Busiest {
    std::string level;
    Census census;
};

// Every shipped level 3 s after its start, counted once per run.
const Busiest& busiestLevel() {
    static const Busiest busiest = [] {
        engine::LogQuiet quiet;
        Busiest b;
        for (const std::string& level : shippedLevels()) {
            Docs docs;
            testsupport::GameLaunch launch(configFor(level, docs));
            if (!launch.runIntoLevel(kPlayMs)) continue;
            if (const Census c = census(); b.level.empty() || c.total() > b.census.total()) b = {level, c};
        }
        return b;
    }();
    return busiest;
}

void countersOf(benchmark::State& state, const Busiest& b) {
    state.SetLabel(b.level);
    state.counters["bodies"] = b.census.bodies;
    state.counters["joints"] = b.census.joints;
    state.counters["particles"] = static_cast<double>(b.census.particles);
}

void busiestFrames(benchmark::State& state, bool render) {
    const Busiest& b = busiestLevel();
    engine::LogQuiet quiet;
    Docs docs;
    testsupport::GameLaunch launch(configFor(b.level, docs));
    if (!launch.runIntoLevel(kPlayMs)) {
        state.SkipWithError("the level did not start");
        return;
    }
    engine::Engine& e = launch.engine();
    for (auto _ : state) {
        e.stepFrame();
        if (render) e.render();
    }
    countersOf(state, b);
}

void BM_BusiestLevelUpdate(benchmark::State& state) { busiestFrames(state, false); }
void BM_BusiestLevelUpdateAndRender(benchmark::State& state) { busiestFrames(state, true); }

// The shipped level with the most records (lines).
std::string biggestLevel() {
    std::string biggest;
    long most = -1;
    for (const std::string& level : shippedLevels()) {
        std::ifstream in(kLevels / (level + ".lvl"));
        const long lines = std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
        if (lines > most) biggest = level, most = lines;
    }
    return biggest;
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// This thread's processor time in ms: the figure a busy machine leaves alone.
double cpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall and processor time of one frame, drawn as a window draws every frame
// (a picture is decoded when first drawn, so a level's sheets are decoded
// in the drawing of the frame that builds it).
struct FrameTime {
    double wall = 0, cpu = 0;
};
FrameTime timedFrame(engine::Engine& e) {
    const Clock::time_point t = Clock::now();
    const double c = cpuMs();
    e.stepFrame();
    e.render();
    return {msSince(t), cpuMs() - c};
}

// Episode 1's sheets and shape tables, decoded ahead of the level's file.
void warmEpisodeOne() {
    for (const char* sheet : {"is_lm_ep1_foliage", "is_lm_spirits", "is_lm_creatures", "is_lm_ep1_gameplay", "is_lm_links"})
        if (auto entry = game::require<game::LG>()->getImageSheet(sheet); entry && entry->obj && entry->obj->texture())
            entry->obj->texture()->sdl();  // decoded now, not when first drawn
    for (const char* table : {"col_creatures", "col_ep1_objcts", "col_chain_links"})
        game::requireShapes(std::string(table) + game::globals().dis_scale);
}

// Starts the level again as its replay button does, once the first start has
// been drawn (its pictures decoded) and run for a while; steps to the new start.
void startAgain(testsupport::GameLaunch& launch, const std::string& level) {
    engine::Engine& e = launch.engine();
    launch.runIntoLevel(kPlayMs);
    e.render();
    const double firstAt = *game::globals().levelNewAt;
    game::require<game::l_gameMain>()->CoreScreens("nextlevel", level);
    while (!(launch.inLevel() && *game::globals().levelNewAt > firstAt) && e.clock().now() < 60000) e.stepFrame();
}

// range(0) 0: the first level start of a launch, whose first use of each
// sheet in the load frame decodes it, as in the game; 1: likewise with the
// sheets and shape tables decoded before the load frame (the builders and the
// wiring alone); 2: the level started again in the same launch (a replay, or
// the next level of the episode), which finds the pictures kept.
void BM_BiggestLevelLoadAndWiring(benchmark::State& state) {
    const std::string level = biggestLevel();
    engine::LogQuiet quiet;
    FrameTime load, walk;
    for (auto _ : state) {
        Docs docs;
        testsupport::GameLaunch launch(configFor(level, docs));
        engine::Engine& e = launch.engine();
        while (!launch.inLevel()) e.stepFrame();
        if (state.range(0) == 1) warmEpisodeOne();
        if (state.range(0) == 2) startAgain(launch, level);
        // Frames until the one that has read the file (it sets the camera).
        while (!game::leveldata::CAM() && e.clock().now() < 60000) load = timedFrame(e);
        walk = timedFrame(e);
        state.SetIterationTime((load.wall + walk.wall) / 1000);
    }
    state.SetLabel(level);
    state.counters["load_frame_ms"] = load.wall;
    state.counters["walk_frame_ms"] = walk.wall;
    state.counters["load_walk_cpu_ms"] = load.cpu + walk.cpu;
}

void BM_StartUpToFirstLogoFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (run under Xvfb)");
        return;
    }
    engine::LogQuiet quiet;
    // SDL and its libraries start once per process: the first launch pays for them.
    static double firstMs = -1;
    for (auto _ : state) {
        Docs docs;
        const Clock::time_point t = Clock::now();
        testsupport::GameLaunch launch({.documentsDir = docs.str(), .headless = false, .width = 960, .height = 640});
        launch.engine().stepFrame();  // live: drawn and presented
        const double ms = msSince(t);
        if (firstMs < 0) firstMs = ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["first_launch_ms"] = firstMs;
}

} // namespace

BENCHMARK(BM_BusiestLevelUpdate)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BusiestLevelUpdateAndRender)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BiggestLevelLoadAndWiring)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartUpToFirstLogoFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
