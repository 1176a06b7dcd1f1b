#pragma once
// The providers answer on a later frame, never inside the call that asked.
#include <functional>

namespace engine::gamenet::detail {

// Runs fn in the input phase of the next frame of the current engine.
void onNextFrame(std::function<void()> fn);

} // namespace engine::gamenet::detail
