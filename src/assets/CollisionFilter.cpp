#include "assets/CollisionFilter.h"

#include <utility>

namespace assets {

std::optional<engine::physics::CollisionFilter> collisionFilter(std::string_view name) {
    static constexpr std::pair<std::string_view, engine::physics::CollisionFilter> kNamed[] = {
        {"worldSolid", filters::worldSolid},     {"worldOpen", filters::worldOpen},
        {"spiritTarget", filters::spiritTarget}, {"spiritBody", filters::spiritBody},
        {"linkCut", filters::linkCut},           {"noCollision", filters::noCollision},
        {"touchHalo", filters::touchHalo},
    };
    for (const auto& [n, f] : kNamed)
        if (n == name) return f;
    return std::nullopt;
}

} // namespace assets
