#pragma once
// The one random source of a game context: xoshiro256**, seeded from the
// operating system in live runs and from --seed (or a test) headless, so
// scripted runs repeat exactly. Ranges use explicit formulas, never the
// standard distributions, whose results differ between standard libraries.
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    // A seed the operating system supplies, different in every run.
    static std::uint64_t osSeed();

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // 1 + floor(u * m): a whole number in 1..m (m >= 1).
    long random(long m);
    // m + floor(u * (n - m + 1)): a whole number in m..n.
    long random(long m, long n);

private:
    std::array<std::uint64_t, 4> s_{};
};

} // namespace engine
