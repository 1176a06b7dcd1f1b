#pragma once
// The invisible sensor bars only spirits meet: four borders around the
// camera's view, where a spirit escapes, and three over the HUD buttons,
// where a passing spirit makes its button transparent.
namespace game::level {

class level;

// "top", "bottom", "left", "right" in the physics layer; the top one is also
// TOPBORDER. Nothing without a camera.
void makeBorderSensors(level& owner);
// "GEAR", "REPLAY", "SPIRIT" over the HUD controls, through the camera's scale.
void makeHudSensors(level& owner);

} // namespace game::level
