#pragma once
#include <string>

namespace engine {
class DisplayObject;
namespace display {

// The tree under root, one object a line: depth, kind, id and name where set,
// content position, size, alpha and visibility.
std::string dumpTree(const DisplayObject& root);

} // namespace display
} // namespace engine
