#pragma once
// The level's seven particle types and its five emitters, as constants. Some
// sizes follow the first catcher: s is its ring's x scale, w the ring frame's
// unscaled width, h the catcher's content height.
#include <string>
#include <vector>

#include "engine/particles/ParticleType.h"

namespace game::level {

struct PortalSizes {
    double s = 1, w = 1, h = 1;
};

// How a start scale or an emission radius follows the sizes.
enum class By { Fixed, SOver, OverS, OverW, HOver };

struct ParticleRow {
    const char* name;
    std::vector<const char*> frames;  // of sheet is_lm_spirits
    double speed, speedVar;
    bool emitterAngle;
    double directionVar;  // degrees of spread (360: any direction)
    double startRotation, rotationVar;
    double alphaStart, fadeIn, fadeOut, fadeOutDelay;
    By scaleBy;
    double scaleK, scaleVar;
    double scaleIn, scaleMax, scaleOut, scaleOutDelay;
    double turning, weight;
    int shape;
    By radiusBy;
    double radiusK;
    bool killOutside;
    double life;
    double dr, dg, db;  // colour change per second
    bool additive;
};

struct Attachment {
    const char* type;
    double rate, duration, delay;
};

struct EmitterRow {
    const char* name;
    bool atCatcher;  // else at the content centre
    int layer;       // 6 or 7
    bool loop;
    std::vector<Attachment> attached;
};

const std::vector<ParticleRow>& particleRows();
const std::vector<EmitterRow>& emitterRows();

// A row as the kit's settings, its frames through frameOf (0: not in the sheet, left out).
engine::particles::ParticleTypeDef typeDef(const ParticleRow& row, const PortalSizes& sizes,
                                           int (*frameOf)(const std::string&));

} // namespace game::level
