// The level's particle table turned into particle types for a catcher ring.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "level/ParticleTable.h"

namespace {

using game::level::particleRows;
using game::level::PortalSizes;

int anyFrame(const std::string&) { return 1; }

const game::level::ParticleRow& row(const std::string& name) {
    for (const auto& r : particleRows())
        if (name == r.name) return r;
    throw std::runtime_error("no particle row " + name);
}

// Our ring art is drawn at about half scale; a taken wisp's flare must stay
// a spark at the wisp, not a screen-sized white square.
TEST(ParticleTable, StartScalesFollowTheRingAndTheFlareStaysWithinItsMaximum) {
    const PortalSizes ring{0.45, 143, 143};
    const auto flare = game::level::typeDef(row("STAR_2"), ring, anyFrame);
    EXPECT_DOUBLE_EQ(flare.scaleStart, 0.4);
    EXPECT_DOUBLE_EQ(flare.scaleMax, 0.4);
    const auto portal = game::level::typeDef(row("PORTAL"), ring, anyFrame);
    EXPECT_DOUBLE_EQ(portal.scaleStart, 0.45 / 1.8);
    const PortalSizes bigRing{40, 143, 143};  // 8 / 40 is below the maximum: kept
    EXPECT_DOUBLE_EQ(game::level::typeDef(row("STAR_2"), bigRing, anyFrame).scaleStart, 0.2);
}

} // namespace
