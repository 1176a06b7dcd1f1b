/*
 * Turns a pan position into two side levels: 0.5 gives left 128 and right 255.
 */
#include "engine/audio/Pan.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

double clampPan(double p) { return std::isnan(p) ? 0.0 : std::clamp(p, -1.0, 1.0); }

PanLevels panLevels(double p) {
    const double c = clampPan(p);
    const auto side = [](double f) { return static_cast<std::uint8_t>(std::lround(255.0 * std::min(1.0, f))); };
    return {side(1.0 - c), side(1.0 + c)};
}

} // namespace engine::audio
