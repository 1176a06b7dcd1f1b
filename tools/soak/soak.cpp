// sp_soak: every level it is given, played by a random player (RandomPlayer.h)
// for a stretch of simulated time, headless on the virtual clock.
//
//   sp_soak [--seconds S] [--seed N] [--levels-dir DIR] [--resources DIR]
//           [--heap-limit-mb M] [--verbose] [LEVEL...]
//
// Without LEVELs it plays every *.lvl of the levels directory (or of the
// resource directory), by episode and number. S (default 600) counts only
// the frames spent in the level. When the random input quits the game, the
// game is launched again; when it leaves the level (a menu, the next level)
// for 3 s, the game is launched again on that level; both are counted. The
// game reads copies of the level files, so nothing it writes reaches them.
//
// It runs in-process rather than driving the game binary with scripts: a
// script cannot follow the game out of its level and back, and the live heap
// can only be read from inside. Each level gets launches of its own, seeded
// from N and the level's name alone, so the line printed before a level
// replays it by itself. In a build without the address sanitizer the live
// heap is read after each level's last launch has been torn down; more than
// M MB (default 2) over the first level's fails the run.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RandomPlayer.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/system/System.h"
#include "support/GameLaunch.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    double seconds = 600;
    std::uint64_t seed = 1;
    std::string levelsDir, resourceDir = SP_DEFAULT_RES_DIR;
    double heapLimitMb = 2;
    bool verbose = false;
    std::vector<std::string> levels;
};

constexpr double kOutsideMs = 3000;      // out of the level this long: it was left
constexpr double kFirstStartMs = 30000;  // a launch whose level has not started by then fails

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapReadable = false;  // the sanitizer's allocator is not malloc's
#else
constexpr bool kHeapReadable = true;
#endif

std::size_t liveHeap() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

std::uint64_t seedFor(std::uint64_t seed, const std::string& level) {
    std::uint64_t h = 1469598103934665603ull ^ seed;  // FNV-1a over the name
    for (const unsigned char c : level) h = (h ^ c) * 1099511628211ull;
    return h;
}

// "ep_2_lvl_10" sorts after "ep_2_lvl_9" and before "ep_3_lvl_1".
std::pair<int, int> episodeAndNumber(const std::string& level) {
    int e = 0, n = 0;
    std::sscanf(level.c_str(), "ep_%d_lvl_%d", &e, &n);
    return {e, n};
}

std::vector<std::string> levelsIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return episodeAndNumber(a) < episodeAndNumber(b) || (episodeAndNumber(a) == episodeAndNumber(b) && a < b);
    });
    return names;
}

struct Tally {
    double playedMs = 0;
    long launches = 0, quits = 0, leaves = 0;
    std::size_t heapInGame = 0;  // at the end, with the level still up
};

enum class Outcome { timeUp, quit, left, neverStarted };

// One launch of the game on level: frames until the level's time is used
// up, the game quits or the level is left.
Outcome launch(const Options& o, const std::string& level, std::uint64_t seed, const std::string& docs,
               soak::RandomPlayer& player, Tally& tally) {
    testsupport::GameLaunch game({.level = level, .seed = seed, .resourceDir = o.resourceDir,
                                  .documentsDir = docs, .levelsDir = o.levelsDir});
    engine::Engine& engine = game.engine();
    engine::Input& input = engine.service<engine::Input>();
    player.relaunch();
    bool started = false;
    double outsideMs = 0;
    while (tally.playedMs < o.seconds * 1000) {
        if (engine.quitRequested()) return Outcome::quit;
        const bool in = game.inLevel();
        started = started || in;
        outsideMs = in ? 0 : outsideMs + engine.clock().frameMs();
        if (!started && engine.clock().now() > kFirstStartMs) return Outcome::neverStarted;
        if (started && outsideMs >= kOutsideMs) return Outcome::left;
        if (started) player.beforeFrame(engine);
        engine.stepFrame();
        if (in) tally.playedMs += engine.clock().frameMs();
        if (input.suspended()) {
            const double away = player.takeSuspend();
            engine::system::advanceWallClock(away / 1000);  // the wall clock runs on while away
            input.sendSystem("applicationResume");
        }
    }
    if (kHeapReadable) tally.heapInGame = liveHeap();
    return Outcome::timeUp;
}

// The level files copied into dir: the random player reaches the developer
// panel's editor, whose save writes the level it has open.
std::string privateLevels(const Options& o, const fs::path& dir) {
    const fs::path levels = dir / "levels";
    fs::create_directories(levels);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(o.levelsDir.empty() ? o.resourceDir : o.levelsDir, ec))
        if (entry.path().extension() == ".lvl") fs::copy_file(entry.path(), levels / entry.path().filename(), ec);
    return levels.string();
}

// Every launch of one level; false when a launch never reached it.
bool soakLevel(const Options& shared, const std::string& level, Tally& tally, soak::RandomPlayer& player) {
    char docs[] = "/tmp/sp-soak-XXXXXX";
    if (!::mkdtemp(docs)) return false;
    Options o = shared;
    o.levelsDir = privateLevels(shared, docs);
    const std::uint64_t seed = seedFor(o.seed, level);
    bool ok = true;
    while (ok && tally.playedMs < o.seconds * 1000) {
        const Outcome out = launch(o, level, seed + static_cast<std::uint64_t>(tally.launches), docs, player, tally);
        ++tally.launches;
        if (out == Outcome::quit) ++tally.quits;
        if (out == Outcome::left) ++tally.leaves;
        ok = out != Outcome::neverStarted;
    }
    fs::remove_all(docs);
    return ok;
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seconds" && hasValue) o.seconds = std::atof(argv[++i]);
        else if (a == "--seed" && hasValue) o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--levels-dir" && hasValue) o.levelsDir = argv[++i];
        else if (a == "--resources" && hasValue) o.resourceDir = argv[++i];
        else if (a == "--heap-limit-mb" && hasValue) o.heapLimitMb = std::atof(argv[++i]);
        else if (a == "--verbose") o.verbose = true;
        else if (!a.empty() && a[0] != '-') o.levels.push_back(a);
        else return std::nullopt;
    }
    if (o.seconds <= 0) return std::nullopt;
    if (o.levels.empty()) o.levels = levelsIn(o.levelsDir.empty() ? o.resourceDir : o.levelsDir);
    return o;
}

void report(const std::string& level, const Tally& t, const soak::RandomPlayer& p) {
    std::printf("soak: %s: %.1f s in the level, %ld launches (%ld quit, %ld left the level); "
                "%ld taps, %ld slashes, %ld paths, %ld buttons, %ld keys, %ld suspends\n",
                level.c_str(), t.playedMs / 1000, t.launches, t.quits, t.leaves, p.taps, p.slashes, p.paths,
                p.buttons, p.keys, p.suspends);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "usage: sp_soak [--seconds S] [--seed N] [--levels-dir DIR] [--resources DIR] "
                             "[--heap-limit-mb M] [--verbose] [LEVEL...]\n");
        return 2;
    }
    const Options& o = *parsed;
    if (o.levels.empty()) {
        std::fprintf(stderr, "sp_soak: no levels to play\n");
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::optional<engine::LogQuiet> quiet;
    if (!o.verbose) quiet.emplace();
    int status = 0;
    std::optional<std::size_t> firstHeap;
    for (const std::string& level : o.levels) {
        // Printed first, so a crash leaves the way to replay it on the screen.
        std::printf("soak: %s seed %llu (replay: sp_soak --seed %llu --seconds %g %s)\n", level.c_str(),
                    static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(o.seed), o.seconds,
                    level.c_str());
        std::fflush(stdout);
        Tally tally;
        soak::RandomPlayer player(seedFor(o.seed, level) ^ 0x5eedu);
        if (!soakLevel(o, level, tally, player)) {
            std::printf("soak: %s FAILED: a launch never reached the level\n", level.c_str());
            status = 1;
        }
        report(level, tally, player);
        if (!kHeapReadable) continue;
        const std::size_t heap = liveHeap();
        if (!firstHeap) firstHeap = heap;
        const double over = megabytes(static_cast<double>(heap) - static_cast<double>(*firstHeap));
        std::printf("soak: %s: live heap %.2f MB (%+.2f MB on the first level's); %.2f MB at the end in the level\n",
                    level.c_str(), megabytes(static_cast<double>(heap)), over,
                    megabytes(static_cast<double>(tally.heapInGame)));
        if (over > o.heapLimitMb) {
            std::printf("soak: %s FAILED: the live heap grew more than %g MB\n", level.c_str(), o.heapLimitMb);
            status = 1;
        }
        std::fflush(stdout);
    }
    return status;
}
