#pragma once
// The interactions' calls into the running level (level::current()): its
// lists, rule counters, loss and play generation. Every call does nothing, or
// answers "nothing", while no level is loaded.
#include "interactions/EventSeams.h"

namespace game::interactions {

LevelCalls levelLink();

} // namespace game::interactions
