#pragma once
// The curve module: a cubic Bezier from end A to end B of a curve record,
// its inner control points from the record's path field ("x,y~x,y"; a third
// and two thirds along AB when that is "f" or malformed), cut into temp2
// segments (a whole number from 2 to 100, else 25). In play one kinematic body
// of edge fixtures, worldSolid, friction 1, bounce 0, on the group; in the
// editor the group only carries the curve's numbers. The level editor's
// palette makes its curves with the same function.
#include <array>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/display/Group.h"
#include "leveldata/LevelFormat.h"

namespace game::leveldata::bezier {

inline constexpr int kDefaultSegments = 25;

// The segment count temp2 gives.
int segmentsOf(const LevelValue& temp2);
// A, the two inner control points and B, in level coordinates; nothing when
// an end is not a usable number.
std::optional<std::array<engine::Point, 4>> controlPoints(const LevelRecord& record);
// The curve's points, segments + 1 of them from A to B.
std::vector<engine::Point> points(const std::array<engine::Point, 4>& control, int segments);

// Fills the group (which stands at the record's x, y) with the curve; false
// when the record has no usable ends or the body cannot be made.
bool CreateBezier(const LevelValue& temp2, const LevelRecord& record, bool isEditor, engine::Group& group);

} // namespace game::leveldata::bezier
