#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/detail/PitchCache.h"

// The first play of a sound at a new pitch resamples it inside the frame: one
// second of stereo sound (an effect is 0.1 to 3 s), per pitch x 100.
static void BM_PitchedCopyOfOneSecond(benchmark::State& state) {
    const engine::audio::DeviceSpec spec;
    std::vector<std::int16_t> pcm(44100 * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(12000 * std::sin(static_cast<double>(i / 2) * 0.0627)));
    const double pitch = static_cast<double>(state.range(0)) / 100.0;
    for (auto _ : state) {
        auto out = engine::audio::resample(reinterpret_cast<const std::uint8_t*>(pcm.data()), pcm.size() * 2, spec,
                                           pitch);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PitchedCopyOfOneSecond)->Arg(50)->Arg(130)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
