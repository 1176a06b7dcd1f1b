/*
 * Holds the particle types and emitters as tables and turns a type row into the engine's settings.
 * Emitter rows refer to particle rows by name. typeDef resolves frame names through the caller's
 * lookup and scales sizes by the catcher's measurements, so its result depends on the sizes passed
 * in while the tables stay constant.
 */
#include "level/ParticleTable.h"

#include <algorithm>

namespace game::level {
namespace {

using engine::particles::kShapeDisc;
using engine::particles::kShapePoint;
using engine::particles::kShapeRing;

constexpr double kAny = 360;

// With s = 0.5, w = 136 and h = 340: SOver with k = 1.8 gives about 0.28, OverS with 8 gives 16,
// OverW with 68 gives 0.5 and HOver with 3.4 gives 100. OverS and OverW divide by a measurement,
// so a 0 there gives infinity.
double sized(By by, double k, const PortalSizes& z) {
    switch (by) {
    case By::SOver: return z.s / k;
    case By::OverS: return k / z.s;
    case By::OverW: return k / z.w;
    case By::HOver: return z.h / k;
    case By::Fixed: break;
    }
    return k;
}

} // namespace

// name, frames, speed+var, emitter angle, spread, rotation+var, alpha, fade in, fade out after,
// scale, growth, turning, weight, emission, off-screen kill, life, colour change, additive
const std::vector<ParticleRow>& particleRows() {
    // Built at the first call and kept for the program's life, so references to rows stay valid.
    // The values are matched to ParticleRow's members by position: a member added or moved there
    // needs the same change in every row.
    static const std::vector<ParticleRow> rows = {
        {"PORTAL", {"star_fx_1", "star_fx_2", "star_fx_3", "star_fx_4", "star_fx_5"}, 20, 40, true, 0, 0, 0,
         0, 1, 0, 0, By::SOver, 1.8, 0.4, 0, 0, 0, 0, 0, 0, kShapeRing, By::HOver, 3.4, true, 1400, -255, -150, 0,
         true},
        {"PORTAL2", {"star_fx_1", "star_fx_2", "star_fx_3", "star_fx_4", "star_fx_5"}, 20, 40, true, 0, 0, 0,
         0, 1, 0, 0, By::SOver, 2, 0.4, 0, 0, 0, 0, 0, 0, kShapeRing, By::HOver, 3.4, true, 1400, 0, 0, 0, true},
        {"STAR_1", {"star_base_blk"}, 20, 10, false, kAny, 0, 0, 1, 0.5, 0.01, 120, By::SOver, 8, 0.2, 0, 0, 0,
         0, 45, 0.01, kShapeRing, By::Fixed, 1, true, 1500, 90, 90, 90, true},
        {"STAR_2", {"Flare7"}, 0, 0, false, 0, 0, 360, 1, 0, 0.2, 10, By::OverS, 8, 0, 1, 0.4, 0.7, 250, 0, 0,
         kShapePoint, By::Fixed, 0, false, 2000, 0, 0, 0, true},
        {"FEATHER_1", {"feather_1", "feather_2", "feather_3", "feather_4", "feather_5"}, 9, 5, false, kAny, 0, 0,
         1, 0, 1, 3000, By::SOver, 2, 0.2, 0, 0, 0, 0, 15, 0.004, kShapeRing, By::Fixed, 8, true, 40000, 0, 0, 0,
         false},
        {"GLASS_1", {"glass_01", "glass_02", "glass_03", "glass_04", "glass_05", "glass_06"}, 40, 10, true, 45, 0,
         0, 1, 0.5, 0.1, 80, By::SOver, 1, 0.25, 0, 0, 0, 0, 90, 0.3, kShapeDisc, By::Fixed, 32, true, 1400, 0, 0,
         0, false},
        {"LINK_1", {"link_1", "link_5", "link_6"}, 60, 10, true, kAny, 0, 0, 0.5, 0.1, 0.3, 500, By::OverW, 68, 0,
         0, 0, 0, 0, 90, 0.2, kShapePoint, By::Fixed, 0, true, 1000, 0, 0, 0, false},
    };
    return rows;
}

const std::vector<EmitterRow>& emitterRows() {
    // An attachment reads type, rate, duration, delay. Its type repeats a name from particleRows,
    // so renaming a row there means renaming it here.
    static const std::vector<EmitterRow> rows = {
        {"E1", true, 6, true, {{"PORTAL", 3, 3000, 0}, {"PORTAL2", 3, 3000, 0}}},
        {"E_WISP_COL", false, 7, false, {{"STAR_1", 3, 1500, 0}, {"STAR_2", 1, 2000, 0}}},
        {"E_FEATHER_COL", false, 7, false, {{"FEATHER_1", 4, 4000, 0}}},
        {"E_GLASS_COL", false, 7, false, {{"GLASS_1", 4, 1200, 0}}},
        {"E_LINK_COL", false, 7, false, {{"LINK_1", 3, 1000, 0}}},
    };
    return rows;
}

engine::particles::ParticleTypeDef typeDef(const ParticleRow& row, const PortalSizes& sizes,
                                           int (*frameOf)(const std::string&)) {
    engine::particles::ParticleTypeDef d;
    // Frames keep the row's order, and an unknown name shortens the list: a row of five with one
    // missing yields four.
    for (const char* f : row.frames)
        if (int n = frameOf(f)) d.frames.push_back(n);
    d.velocityStart = row.speed;
    d.velocityVariation = row.speedVar;
    d.useEmitterRotation = row.emitterAngle;
    d.directionVariation = row.directionVar;
    d.startRotation = row.startRotation;
    d.rotationVariation = row.rotationVar;
    d.rotationChange = row.turning;
    d.alphaStart = row.alphaStart;
    d.fadeInSpeed = row.fadeIn;
    d.fadeOutSpeed = row.fadeOut;
    d.fadeOutDelay = row.fadeOutDelay;
    // For STAR_2 with s = 0.5 this gives 8 / 0.5 = 16, which the limit below brings down to its
    // scaleMax of 0.4. Rows with a scaleMax of 0 are not limited.
    d.scaleStart = sized(row.scaleBy, row.scaleK, sizes);
    d.scaleVariation = row.scaleVar;
    d.scaleInSpeed = row.scaleIn;
    d.scaleMax = row.scaleMax;
    // The taken-wisp flare's start (8 over the ring's scale) would be many
    // times the screen's height with our ring art and whites the screen out
    // for two seconds; it starts at its own maximum instead, a bright spark.
    if (row.scaleMax > 0) d.scaleStart = std::min(d.scaleStart, row.scaleMax);
    d.scaleOutSpeed = row.scaleOut;
    d.scaleOutDelay = row.scaleOutDelay;
    d.weight = row.weight;
    d.emissionShape = row.shape;
    // PORTAL's ring follows the catcher's height, 340 / 3.4 = 100, while GLASS_1 keeps its fixed
    // 32.
    d.emissionRadius = sized(row.radiusBy, row.radiusK, sizes);
    d.killOutsideScreen = row.killOutside;
    d.lifeTime = row.life;
    d.colorChange = {row.dr, row.dg, row.db, 0};
    d.blend = row.additive ? engine::BlendMode::Add : engine::BlendMode::Normal;
    // Runs last, when the sizes are final. A w of 0 makes LINK_1's 68 / w infinite, and with a
    // scaleMax of 0 the limit above does not catch it.
    engine::particles::sanitize(d);  // a zero-sized ring makes no infinite scale
    return d;
}

} // namespace game::level
