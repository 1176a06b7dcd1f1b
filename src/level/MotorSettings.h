#pragma once
// The motor settings that cannons, gears and links read from their records
// (text in the file, "f" when absent), the limit rule and the reversal timer
// they share.
#include <functional>
#include <optional>
#include <string>

#include "engine/physics/Joint.h"
#include "leveldata/LevelFormat.h"
#include "shell/TNT.h"

namespace game::level {

class level;

// A setting as a number: "f", absent or not a finite number read 0.
double settingNumber(const leveldata::LevelValue& v);
// A finite number, or nothing.
std::optional<double> settingIfNumber(const leveldata::LevelValue& v);
// The setting is the text "true".
bool settingTrue(const leveldata::LevelValue& v);
// The setting holds no "f" (and something).
bool settingGiven(const leveldata::LevelValue& v);

// Off when both limits are 0, otherwise on with them.
void applyLimitRule(engine::physics::Joint& joint, double left, double right);

// A speed s becomes 1 - s: a reversal alternates s with 1 - s.
void reverseMotor(engine::physics::Joint& joint);

// A pausable timer of delay seconds repeating for ever. A delay that is not a
// number above 0 makes no timer (a 0 ms repeat would fire every frame) and
// logs one line naming who.
TimerHandle reversalTimer(level& l, const leveldata::LevelValue& delaySeconds, const std::string& who,
                          std::function<void(level&)> tick, std::string name);

} // namespace game::level
