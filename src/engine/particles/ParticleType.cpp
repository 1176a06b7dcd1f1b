/*
 * Sets and mends the settings of a particle type through tables that pair a setting's name with a
 * pointer to its member. setProperty() looks the name up table by table, then tries the four
 * settings that need code of their own; sanitize() walks the number and colour tables again to
 * replace what is not finite. Both work on the caller's def in place and neither logs, so
 * reporting a refusal or a mended name is left to the caller.
 */
#include "engine/particles/ParticleType.h"

#include <cmath>

namespace engine::particles {
namespace {

struct NumberField {
    std::string_view name;
    double ParticleTypeDef::*member;
};
// A new double needs a row here to be settable by name and checked by sanitize(). emissionShape is
// an int, so it cannot be listed and has its own branch below.
constexpr NumberField kNumbers[] = {
    {"velocityStart", &ParticleTypeDef::velocityStart},
    {"velocityVariation", &ParticleTypeDef::velocityVariation},
    {"directionVariation", &ParticleTypeDef::directionVariation},
    {"randomMotionInterval", &ParticleTypeDef::randomMotionInterval},
    {"startRotation", &ParticleTypeDef::startRotation},
    {"rotationVariation", &ParticleTypeDef::rotationVariation},
    {"rotationChange", &ParticleTypeDef::rotationChange},
    {"alphaStart", &ParticleTypeDef::alphaStart},
    {"fadeInSpeed", &ParticleTypeDef::fadeInSpeed},
    {"fadeOutSpeed", &ParticleTypeDef::fadeOutSpeed},
    {"fadeOutDelay", &ParticleTypeDef::fadeOutDelay},
    {"scaleStart", &ParticleTypeDef::scaleStart},
    {"scaleVariation", &ParticleTypeDef::scaleVariation},
    {"scaleInSpeed", &ParticleTypeDef::scaleInSpeed},
    {"scaleMax", &ParticleTypeDef::scaleMax},
    {"scaleOutSpeed", &ParticleTypeDef::scaleOutSpeed},
    {"scaleOutDelay", &ParticleTypeDef::scaleOutDelay},
    {"weight", &ParticleTypeDef::weight},
    {"emissionRadius", &ParticleTypeDef::emissionRadius},
    {"lifeTime", &ParticleTypeDef::lifeTime},
};

struct FlagField {
    std::string_view name;
    bool ParticleTypeDef::*member;
};
constexpr FlagField kFlags[] = {
    {"useEmitterRotation", &ParticleTypeDef::useEmitterRotation},
    {"autoOrientation", &ParticleTypeDef::autoOrientation},
    {"killOutsideScreen", &ParticleTypeDef::killOutsideScreen},
};

struct ColorField {
    std::string_view name;
    Color ParticleTypeDef::*member;
};
constexpr ColorField kColors[] = {
    {"colorStart", &ParticleTypeDef::colorStart},
    {"colorChange", &ParticleTypeDef::colorChange},
};

bool finite(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

template <class T>
const T* as(const ParticleValue& v) {
    // Null when the value holds another kind; nothing is converted, so a bool given for a number
    // is refused.
    return std::get_if<T>(&v);
}

} // namespace

bool setProperty(ParticleTypeDef& def, std::string_view prop, const ParticleValue& value) {
    for (const NumberField& f : kNumbers) {
        if (f.name != prop) continue;
        const double* v = as<double>(value);
        if (!v || !std::isfinite(*v)) return false;
        def.*f.member = *v;
        return true;
    }
    for (const FlagField& f : kFlags) {
        if (f.name != prop) continue;
        const bool* v = as<bool>(value);
        if (!v) return false;
        def.*f.member = *v;
        return true;
    }
    for (const ColorField& f : kColors) {
        if (f.name != prop) continue;
        const Color* v = as<Color>(value);
        if (!v || !finite(*v)) return false;
        def.*f.member = *v;
        return true;
    }
    if (prop == "emissionShape") {
        const double* v = as<double>(value);
        if (!v || !std::isfinite(*v)) return false;
        // The fraction is dropped: 3.7 is stored as 3, a disc.
        def.emissionShape = static_cast<int>(*v);
        return true;
    }
    if (prop == "frames") {
        const auto* v = as<std::vector<int>>(value);
        if (!v) return false;
        // The numbers are not compared with a sheet here; ParticleSheet::has() does that per
        // frame.
        def.frames = *v;
        return true;
    }
    if (prop == "imageSize") {
        const ImageSize* v = as<ImageSize>(value);
        if (!v || !std::isfinite(v->width) || !std::isfinite(v->height)) return false;
        def.imageSize = *v;
        return true;
    }
    if (prop == "blend") {
        const BlendMode* v = as<BlendMode>(value);
        if (!v) return false;
        def.blend = *v;
        return true;
    }
    return false;
}

std::vector<std::string> sanitize(ParticleTypeDef& def) {
    // A fresh def supplies the defaults, so they are written down once, in the struct.
    const ParticleTypeDef defaults;
    std::vector<std::string> mended;
    for (const NumberField& f : kNumbers) {
        if (std::isfinite(def.*f.member)) continue;
        def.*f.member = defaults.*f.member;
        mended.emplace_back(f.name);
    }
    for (const ColorField& f : kColors) {
        if (finite(def.*f.member)) continue;
        def.*f.member = defaults.*f.member;
        mended.emplace_back(f.name);
    }
    if (!std::isfinite(def.imageSize.width) || !std::isfinite(def.imageSize.height)) {
        def.imageSize = {};
        mended.emplace_back("imageSize");
    }
    // Runs after the loops above: NaN < 0 is false, so a NaN would slip past here. Thus -5 becomes
    // 0, while a NaN or an infinite life has already become the default 1000. No name is listed
    // twice, as the defaults are not negative.
    if (def.lifeTime < 0) {
        def.lifeTime = 0;
        mended.emplace_back("lifeTime");
    }
    if (def.emissionRadius < 0) {
        def.emissionRadius = 0;
        mended.emplace_back("emissionRadius");
    }
    return mended;
}

} // namespace engine::particles
