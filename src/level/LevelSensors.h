#pragma once
// The invisible sensor bars only spirits meet: four borders around the
// camera's view, where a spirit escapes, and three over the HUD buttons,
// where a passing spirit makes its button transparent.
#include "engine/runtime/Event.h"
#include "shell/ScreenServices.h"

namespace game::level {

class level;

// A collision listener that reaches the dispatcher's module when the event
// comes (nothing happens while it is not loaded).
engine::ListenerHandle eventsListener(bool (LevelEvents::*fn)(engine::Event&));

// "top", "bottom", "left", "right" in the physics layer; the top one is also
// TOPBORDER. Nothing without a camera.
void makeBorderSensors(level& owner);
// "GEAR", "REPLAY", "SPIRIT" over the HUD controls, through the camera's scale.
void makeHudSensors(level& owner);

} // namespace game::level
