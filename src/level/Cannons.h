#pragma once
// Cannons: a placed object that turns on a hidden pivot with a motor, takes
// one load (the loading handler puts it in), swings while loaded and fires
// the load out of its muzzle when the player taps its hit circle. Each wiring
// (start and replay) empties the cannon and makes its pivot joint afresh; the
// anchors, smoke, spark and hit circle are made once per level.
#include "engine/core/ObjRef.h"
#include "engine/runtime/Event.h"

namespace game::level {

class level;

void wireCannon(level& l, const engine::ObjRef<>& cannon);
// The tap on a cannon's hit circle.
void fireCannon(level& l, const engine::ObjRef<>& hitCircle);
// One reversal check of a loaded cannon's swing.
void cannonReversal(level& l, const engine::ObjRef<>& cannon);

// The cannon's timings, in ms.
inline constexpr double kCannonWireMs = 10, kCannonShotMs = 1, kCannonUnloadMs = 200, kCannonRefireMs = 1200;

} // namespace game::level
