#pragma once
// Pictures of the screen or of one subtree, drawn on demand (headless runs draw
// nothing otherwise) and written as PNG files.
#include <string>

#include "engine/core/ObjRef.h"

namespace engine {
class DisplayObject;
class Image;
namespace display {

// Draws the whole stage and writes it at window resolution.
bool saveScreen(const std::string& path);
// Draws only obj's subtree and writes its content bounds.
bool save(const DisplayObject& obj, const std::string& path);
// The whole screen as a W x H point image on the stage, centred on the
// visible area; absent when it cannot be made.
ObjRef<Image> captureScreen();

} // namespace display
} // namespace engine
