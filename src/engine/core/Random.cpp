/*
 * Expands one 64-bit seed into four state words and steps them to produce numbers. Range draws go
 * through uniform and next, one step per call, so adding or reordering calls changes the results
 * that follow.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
} // namespace

void Random::reseed(std::uint64_t seed) {
    for (auto& word : s_) word = splitmix64(seed);
}

std::uint64_t Random::osSeed() {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53.
double Random::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

long Random::random(long m) { return 1 + static_cast<long>(uniform() * static_cast<double>(m)); }

// For 3..5 and u = 0.5, 0.5 * 3 = 1.5 truncates to 1, giving 4.
long Random::random(long m, long n) {
    return m + static_cast<long>(uniform() * static_cast<double>(n - m + 1));
}

} // namespace engine
