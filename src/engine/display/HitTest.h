#pragma once
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class DisplayObject;
namespace display {

// Objects under a content point, topmost first. An object can be hit when
// every ancestor is visible with alpha above 0 and the object itself is
// visible with alpha above 0, or is hit-testable. Groups are hit through their
// children and are not listed themselves.
std::vector<DisplayObject*> hitTest(DisplayObject& root, Point content);

// Whether a tap at the centre of target's content bounds would reach it: an
// object hit there is target or lies inside it (a group is hit through its
// children). centre, when given, receives that point.
bool canTapCentre(DisplayObject& root, const DisplayObject& target, Point* centre = nullptr);

} // namespace display
} // namespace engine
