#pragma once
// The animated object kinds: getSequence turns a kind and a sheet's frame
// index into the sprite sequences its owner plays by name.
#include <optional>
#include <string>
#include <vector>

#include "assets/SheetDescriptor.h"
#include "engine/display/Image.h"

namespace game::animation {

// The kind's sequences, built afresh at each call; nothing (and a log line) for
// a kind the game does not animate. Frame names the index lacks are skipped.
std::optional<std::vector<engine::SpriteSequence>> getSequence(const std::string& kind,
                                                              const assets::FrameIndex& frames);

} // namespace game::animation
