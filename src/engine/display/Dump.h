#pragma once
#include <functional>
#include <string>

namespace engine {
class DisplayObject;
namespace display {

// What other facilities add to an object's line (" body=dynamic"), or "".
using DumpNote = std::function<std::string(const DisplayObject&)>;

// The tree under root, one object a line: depth, kind, id and name where set,
// content position, size, alpha and visibility, then the note.
std::string dumpTree(const DisplayObject& root, const DumpNote& note = {});

} // namespace display
} // namespace engine
