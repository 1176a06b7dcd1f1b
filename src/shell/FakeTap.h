#pragma once
// The tap the back key sends to a screen's own button. It names the id to act
// on in the event instead of writing it into the button, so a button keeps its
// own id for later real taps. Tap routers read the id through tapId().
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/runtime/Event.h"

namespace game {

// A tap event on button, acting as id, counted as a single tap.
engine::Event FakeTap(const engine::ObjRef<>& button, const std::string& id);

// The id a tap acts on: the one a FakeTap names, else its target's own id.
std::string tapId(const engine::Event& tap);

} // namespace game
