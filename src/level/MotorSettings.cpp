/*
 * Turns loosely typed record values into motor settings and applies them to joints and timers.
 * Numbers go through settingIfNumber, so text and numeric values follow the same rules everywhere
 * here.
 */
#include "level/MotorSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"
#include "level/level.h"

namespace game::level {

std::optional<double> settingIfNumber(const leveldata::LevelValue& v) {
    std::optional<double> n = v.asNumber();
    if (!n)
        if (const std::string* t = v.asText()) n = engine::text::toNumber(*t);
    // Parsed text can be infinite or NaN too, so the test comes after both sources.
    if (n && !std::isfinite(*n)) n.reset();
    return n;
}

double settingNumber(const leveldata::LevelValue& v) { return settingIfNumber(v).value_or(0); }

bool settingTrue(const leveldata::LevelValue& v) {
    const std::string* t = v.asText();
    return (t && *t == "true") || v.isSet();
}

bool settingGiven(const leveldata::LevelValue& v) {
    if (v.isAbsent() || v.isF()) return false;
    const std::string* t = v.asText();
    // One "f" anywhere is enough: "false" counts as not given, "12" as given.
    return !(t && t->find('f') != std::string::npos);
}

void applyLimitRule(engine::physics::Joint& joint, double left, double right) {
    // A single 0 is a real limit: 0 and 90 leave the limits on.
    if (left == 0 && right == 0) {
        joint.setLimitEnabled(false);
        return;
    }
    joint.setRotationLimits(left, right);
    joint.setLimitEnabled(true);
}

// A speed of 30 becomes -29, and the next call brings back 30.
void reverseMotor(engine::physics::Joint& joint) { joint.setMotorSpeed(1 - joint.motorSpeed()); }

TimerHandle reversalTimer(level& l, const leveldata::LevelValue& delaySeconds, const std::string& who,
                          std::function<void(level&)> tick, std::string name) {
    const std::optional<double> delay = settingIfNumber(delaySeconds);
    if (!delay || *delay <= 0) {
        engine::log("no reversal for " + who + ": ReverseDelay is not a number above 0");
        return {};
    }
    return pausableAfter(l, *delay * 1000, std::move(tick), 0, std::move(name));
}

} // namespace game::level
