#pragma once
// The HUD-button sensors: the pause, replay and time-freeze buttons fade out
// while a spirit's core flies over them and come back when it has passed.
#include "engine/runtime/Event.h"
#include "interactions/EventSeams.h"

namespace game::interactions {

// The collision listener of the sensors "GEAR", "REPLAY" and "SPIRIT".
void buttonCollision(const Obj& sensor, const engine::Event& event);

} // namespace game::interactions
