/*
 * Works out birth times by arithmetic from the schedule alone, keeping no state between calls.
 */
#include "engine/particles/Emission.h"

#include <cmath>

namespace engine::particles {
namespace {
// Tolerates rounding in rate x duration, so 3 per second for 3000 ms is 9.
constexpr double kSlack = 1e-9;
} // namespace

long birthsPerRun(const Schedule& s) {
    if (s.rate <= 0 || s.duration <= 0) return 0;
    // Birth k falls k intervals after the delay and must come before the duration ends: 3 per
    // second for 1100 ms gives ceil(3.3) = 4 births, at 0, 333, 667 and 1000.
    return static_cast<long>(std::ceil(s.duration * s.rate / 1000 - kSlack));
}

long burstCount(const Schedule& s) {
    if (s.rate <= 0) return 0;
    return static_cast<long>(std::floor(s.rate + kSlack));
}

std::vector<double> births(const Schedule& s, double cycle, double from, double to) {
    std::vector<double> out;
    const long n = birthsPerRun(s);
    if (n == 0 || to <= from) return out;
    const double interval = 1000 / s.rate;
    const double span = static_cast<double>(n - 1) * interval;
    const bool repeats = cycle > 0;
    // Skips passes that ended before the window. With cycle 1000, no delay, span 667 and from
    // 2500, floor(1.83) starts at pass 1.
    long c = repeats ? std::max(0L, static_cast<long>(std::floor((from - s.delay - span) / cycle))) : 0;
    for (;; ++c) {
        const double base = static_cast<double>(c) * (repeats ? cycle : 0) + s.delay;
        if (base > to) break;
        // The same expression decides every comparison, so neighbouring windows agree.
        const auto at = [&](long k) { return base + static_cast<double>(k) * interval; };
        // Only an estimate, which the two loops below correct for rounding.
        long k = from < base ? 0 : static_cast<long>(std::floor((from - base) / interval));
        while (k > 0 && at(k - 1) > from) --k;
        while (k < n && at(k) <= from) ++k;
        for (; k < n && at(k) <= to; ++k) out.push_back(at(k));
        if (!repeats) break;
    }
    return out;
}

} // namespace engine::particles
