#pragma once
// Fills the seams of the machine wiring (cannons, gears, links, movers) and
// of the replay, once per game.
namespace game::level {

void registerMachines();

} // namespace game::level
