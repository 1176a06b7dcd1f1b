#pragma once
// The sprite-sheet grabber over the game's resources: sheets in the sprite-
// sheet data form, and for sheets that only have an image-sheet descriptor
// (the link sheets) the descriptor module and its texture. Each call reads
// the sheet afresh; the editor takes its sheets once per visit.
#include <optional>
#include <string>

#include "engine/display/SpriteGrabber.h"

namespace game {

std::optional<engine::GrabbedSheet> grabSheet(const std::string& name);

} // namespace game
