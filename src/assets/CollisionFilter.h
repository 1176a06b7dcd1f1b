#pragma once
// The seven collision filters the whole game uses, by name. Two fixtures meet
// when each one's category bits AND the other's mask bits is non-zero; bodies
// built in code take these pairs as they stand (group 0). Standard library
// only, so the asset generator can name filters in its shape data too.
#include <optional>
#include <string_view>

#include "engine/physics/FixtureDef.h"

namespace assets {

namespace filters {
using engine::physics::CollisionFilter;
inline constexpr CollisionFilter worldSolid{1, 1, 0};
inline constexpr CollisionFilter worldOpen{1, 65535, 0};  // also meets the spirit's touch halo
inline constexpr CollisionFilter spiritTarget{8, 16, 0};
inline constexpr CollisionFilter spiritBody{16, 8, 0};
inline constexpr CollisionFilter linkCut{32768, 32768, 0};
inline constexpr CollisionFilter noCollision{0, 0, 0};
inline constexpr CollisionFilter touchHalo{666, 333, 0};
} // namespace filters

// The filter of that name ("worldSolid", ...), or nothing for any other name.
std::optional<engine::physics::CollisionFilter> collisionFilter(std::string_view name);

} // namespace assets
