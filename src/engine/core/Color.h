#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// A colour with channels 0-255 as the game writes them.
struct Color {
    double r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;

    static std::uint8_t clampByte(double v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5);
    }
};

} // namespace engine
