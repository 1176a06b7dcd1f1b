#pragma once
// The settings of a named particle type. Every number is read per particle at
// birth (start values and variations) or over its life (changes per second).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/display/DisplayObject.h"

namespace engine::particles {

// A particle's unscaled size in points; zero takes its frame rectangle's size.
struct ImageSize {
    double width = 0, height = 0;
};

// Emission shapes by their numbers: 0 point, 2 ring, 3 disc. Others act as a point.
inline constexpr int kShapePoint = 0;
inline constexpr int kShapeRing = 2;
inline constexpr int kShapeDisc = 3;

struct ParticleTypeDef {
    std::vector<int> frames;  // 1-based sheet frames (names go through the sheet's frame index);
                              // one is drawn at random per particle
    ImageSize imageSize;      // overrides the frame's rectangle when set

    double velocityStart = 0;      // points/s, plus up to velocityVariation
    double velocityVariation = 0;
    double directionVariation = 0; // degrees, spread as +-v/2 around the start direction
    bool useEmitterRotation = false;  // start direction and rotation follow the emitter's; else 0 (up)
    double randomMotionInterval = 0;  // ms between fresh random directions; 0 never

    double startRotation = 0;      // degrees, plus up to rotationVariation
    double rotationVariation = 0;
    double rotationChange = 0;     // degrees/s
    bool autoOrientation = false;  // the image faces its direction of flight

    double alphaStart = 1;
    double fadeInSpeed = 0;   // alpha/s, up to 1, until the fade-out starts
    double fadeOutSpeed = 0;  // alpha/s, its magnitude; 0 never fades out
    double fadeOutDelay = 0;  // ms of life before the fade-out

    double scaleStart = 1;    // plus up to scaleVariation
    double scaleVariation = 0;
    double scaleInSpeed = 0;  // scale/s until the shrink starts
    double scaleMax = 0;      // growth stops here (a larger start scale stays); 0 no cap
    double scaleOutSpeed = 0; // scale/s, its magnitude; 0 never shrinks
    double scaleOutDelay = 0; // ms of life before the shrink

    double weight = 0;        // times the kit's gravity
    int emissionShape = kShapePoint;
    double emissionRadius = 0;
    double lifeTime = 1000;   // ms
    bool killOutsideScreen = false;

    Color colorStart{255, 255, 255, 255};
    Color colorChange{0, 0, 0, 0};  // per second, r g b only; results clamp to 0-255
    BlendMode blend = BlendMode::Normal;
};

// A value for setTypeProperty: numbers (emissionShape too), flags, colours,
// frame lists, sizes and blend modes.
using ParticleValue = std::variant<double, bool, Color, std::vector<int>, ImageSize, BlendMode>;

// Sets one setting by its name. False, leaving def unchanged, when the name is
// unknown or the value is of the wrong kind or not finite.
bool setProperty(ParticleTypeDef& def, std::string_view prop, const ParticleValue& value);

// Replaces every non-finite number by its default and makes counts and times
// usable (no negative life); returns the names it had to mend.
std::vector<std::string> sanitize(ParticleTypeDef& def);

} // namespace engine::particles
