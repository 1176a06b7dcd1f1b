#pragma once
// Movers: a hidden carrier's path of points along which one object travels
// leg by leg at a set speed. Each leg starts on a pausable timer and runs
// under its own object's arrival check in the mover slot; on arrival the
// path's mode ("bounce", "loop", or one way) picks the next leg. Several
// movers travel at once, each with its own check.
#include "engine/core/ObjRef.h"

namespace game::level {

class level;

void wireMover(level& l, const engine::ObjRef<>& carrier);
// A leg of m towards (x, y) at speed; a level not running leaves m at rest.
void startMoverLeg(level& l, const engine::ObjRef<>& m, double x, double y, double speed);
// At an arrival: the next leg by the travel state, or none.
void nextMoverLeg(level& l, const engine::ObjRef<>& m);
// The mover loop on its channel stops and the global is cleared.
void stopMoverSound();

} // namespace game::level
