#pragma once
// The editor's drop of a new or duplicated object into the level it edits.
#include <optional>

#include "engine/core/ObjRef.h"

namespace game::level {

class level;

// Places obj at the view centre on the editor's current layer and selects
// it. The second point of a new mover path ("point_2") lands 30 points to
// the right of the first. x and y replace the place only when both are given.
void addObjectToLevel(level& l, const engine::ObjRef<>& obj, std::optional<double> x = std::nullopt,
                      std::optional<double> y = std::nullopt);

} // namespace game::level
