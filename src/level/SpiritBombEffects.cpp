// The spirit bomb's particle types, as the bomb's trail and burst ask for them.
#include "level/CatcherPortal.h"
#include "level/SpiritBomb.h"

namespace game::level {
namespace {

using engine::particles::ParticleTypeDef;

// Looks each name up with spiritFrame and leaves out those that give 0, so the list can come back
// shorter than the names, or empty, with the rest still in order.
std::vector<int> frames(std::initializer_list<const char*> names) {
    std::vector<int> out;
    for (const char* n : names)
        if (int f = spiritFrame(n)) out.push_back(f);
    return out;
}

// White, fading towards yellow: the trail and the burst's stars.
constexpr engine::Color kWhite{255, 255, 255, 255};

} // namespace

ParticleTypeDef bombTrailType() {
    ParticleTypeDef d;
    d.frames = frames({"Flare7"});
    d.velocityStart = 5;
    d.velocityVariation = 1;
    d.directionVariation = 180;
    d.randomMotionInterval = 5;
    d.alphaStart = 1;
    d.fadeInSpeed = 1;
    d.fadeOutSpeed = 0.9;
    d.scaleStart = 0.01;
    d.scaleVariation = 0.1;
    d.rotationChange = 90;
    d.useEmitterRotation = true;
    d.emissionShape = engine::particles::kShapeRing;
    d.emissionRadius = 5;
    d.killOutsideScreen = true;
    d.lifeTime = 1800;
    d.colorStart = kWhite;
    // Lowers the first two channels and leaves the third and the alpha alone, so white heads for
    // {0, 0, 255, 255}; the fade-out itself comes from fadeOutSpeed.
    d.colorChange = {-255, -255, 0, 0};
    // Additive blending makes overlapping particles brighten each other instead of covering one
    // another.
    d.blend = engine::BlendMode::Add;
    return d;
}

ParticleTypeDef bombBurstType(double zoom, bool highRes) {
    ParticleTypeDef d;
    d.frames = frames({"star_fx_1", "star_fx_2", "star_fx_3", "star_fx_4", "star_fx_5"});
    // Speed follows the level's zoom, and high-resolution art doubles it: at zoom 0.5 it is 30
    // with that art and 15 without.
    d.velocityStart = (highRes ? 60 : 30) * zoom;
    d.directionVariation = 360;
    d.randomMotionInterval = 360;
    d.alphaStart = 1;
    d.fadeOutSpeed = 0.6;
    d.fadeOutDelay = 800;
    d.scaleStart = 0.04;
    d.scaleVariation = 0.2;
    d.rotationChange = 360;
    d.emissionShape = engine::particles::kShapeDisc;
    d.emissionRadius = 5;
    d.killOutsideScreen = true;
    d.lifeTime = 6000;
    d.colorStart = kWhite;
    // A far smaller shift than the trail's: white heads for {200, 200, 255, 255}, so the burst
    // stays pale.
    d.colorChange = {-55, -55, 0, 0};
    d.blend = engine::BlendMode::Add;
    return d;
}

ParticleTypeDef bombHaloType() {
    ParticleTypeDef d;
    d.frames = frames({"Halo3"});
    d.imageSize = {64, 64};
    d.alphaStart = 0.5;
    d.fadeInSpeed = 0.01;
    d.fadeOutSpeed = 0.05;
    d.fadeOutDelay = 800;
    d.scaleStart = 0.001;
    // Growth starts from next to nothing and is capped by scaleMax, 4000 times scaleStart.
    d.scaleInSpeed = 0.7;
    d.scaleMax = 4;
    d.rotationVariation = 360;
    d.emissionShape = engine::particles::kShapePoint;
    d.emissionRadius = 140;
    d.lifeTime = 6000;
    // No colorStart is set here, so the shift applies to whatever colour ParticleTypeDef starts
    // with.
    d.colorChange = {-50, -100, -10, 0};
    d.blend = engine::BlendMode::Add;
    return d;
}

ParticleTypeDef bombStarType() {
    ParticleTypeDef d;
    d.frames = frames({"Flare7"});
    d.imageSize = {64, 64};
    d.alphaStart = 0.9;
    d.fadeInSpeed = 0.01;
    d.fadeOutSpeed = 0.7;
    d.fadeOutDelay = 1200;
    d.scaleStart = 4;
    d.scaleVariation = 1;
    d.scaleOutDelay = 140;
    d.scaleOutSpeed = 0.05;
    d.scaleInSpeed = 1;
    d.scaleMax = 0.2;
    d.rotationVariation = 360;
    d.emissionShape = engine::particles::kShapePoint;
    d.emissionRadius = 12;
    d.lifeTime = 6000;
    d.colorStart = kWhite;
    d.colorChange = {-55, -55, 0, 0};
    d.blend = engine::BlendMode::Add;
    return d;
}

} // namespace game::level
