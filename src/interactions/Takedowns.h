#pragma once
// What lets go of an object when it is hit or dies: the gear joints that hold
// it, the links hanging on it, the mover that carries it, and, for a kill
// zone's victim without health, the link it hangs from. Everything here reads
// the fields the level's wiring left (level/MachineFields.h). Handles are weak:
// a part already gone is skipped. Joint and body-type changes made inside a
// contact wait for the end of the step; the physics layer defers them.
#include "engine/display/DisplayObject.h"
#include "interactions/EventSeams.h"

namespace game::interactions {

// Every gear joint that holds the object goes, and its back-reference with it.
void releaseGears(engine::DisplayObject& obj);
// The links hanging on a dying object: each is hidden with its rivets, made
// static and let go of it; the list is dropped.
void dropHangingLinks(engine::DisplayObject& obj);
// The mover that carries the object stops for good: its leg and arrival
// check, its pending timers, and the carrier's hold on it. Other movers keep
// travelling.
void stopCarrier(const Obj& obj, EventSeams& seams);
// The first link the object hangs from comes down: hidden, a sensor, static,
// untracked and deactivated a frame later; its end joints destroyed and its
// rivets hidden and held still.
void takeDownHeldLink(const Obj& obj, const SeamsPtr& seams);

} // namespace game::interactions
