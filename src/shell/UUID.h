#pragma once
// Object identifiers: 8-4-4-4 upper-case hex digits with "4" first in the
// third group, e.g. "1F0C9A2B-77D1-4A3E-9B02". Drawn from the engine's one
// random source, which live runs seed from the operating system, so two runs
// never repeat; a headless run with --seed repeats on purpose.
#include <string>

namespace engine {
class Random;
}

namespace game {

std::string UUID();
std::string UUID(engine::Random& random);

} // namespace game
