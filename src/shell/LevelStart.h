#pragma once
// What every level start marks in the shell: the frame time that headless
// "at level T" commands count from, and in developer runs with --seed the
// random source restarted from that seed and the level's name, so a recorded
// solution plays the same whether its level is entered alone or after others.
#include <cstdint>
#include <string_view>

namespace game {

// The seed a level start restarts the random source from: the run's seed
// mixed with the level's name (FNV-1a), the same in every run.
std::uint64_t levelSeed(std::uint64_t runSeed, std::string_view levelName);

// Called by the level as it starts levelName.
void markLevelStart(std::string_view levelName);

} // namespace game
