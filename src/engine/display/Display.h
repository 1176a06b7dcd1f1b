#pragma once
// Constructors of display objects. Each takes an optional parent last; without
// one the object goes on the current engine's stage. They hand back weak
// handles: the tree owns what they make.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"

namespace engine::display {

// Puts a freshly made object into its parent (or the stage) and returns its handle.
template <class T>
ObjRef<T> adopt(std::shared_ptr<T> obj, Parent parent);

ObjRef<Group> newGroup(Parent parent = {});
ObjRef<ImageGroup> newImageGroup(std::shared_ptr<ImageSheet> sheet, Parent parent = {});
// A w x h rectangle whose top-left corner is at (left, top).
ObjRef<Rect> newRect(double left, double top, double w, double h, Parent parent = {});
ObjRef<RoundedRect> newRoundedRect(double left, double top, double w, double h, double radius, Parent parent = {});
ObjRef<Circle> newCircle(double x, double y, double radius, Parent parent = {});
// A line from (x1, y1) to (x2, y2); more points with append.
ObjRef<Line> newLine(double x1, double y1, double x2, double y2, Parent parent = {});
// Sheet frame n at its own size, centred on the origin.
ObjRef<Image> newImage(const std::shared_ptr<ImageSheet>& sheet, int frame, Parent parent = {});
// Sheet frame n drawn at w x h points, centred on the origin.
ObjRef<Image> newImageRect(const std::shared_ptr<ImageSheet>& sheet, int frame, double w, double h,
                           Parent parent = {});
// A loose image file at its pixel size, centred on the origin; absent when the file cannot be read.
ObjRef<Image> newImage(const std::string& path, Parent parent = {});
ObjRef<Image> newImageRect(const std::string& path, double w, double h, Parent parent = {});
// Text whose top-left corner is at (left, top).
ObjRef<Text> newText(const std::string& text, double left, double top, const std::string& font, double size,
                     Parent parent = {});
ObjRef<Sprite> newSprite(const std::shared_ptr<ImageSheet>& sheet, std::vector<SpriteSequence> sequences,
                         Parent parent = {});

// Masks obj with an image file, centred on obj's local origin; false when the
// file cannot be read.
bool setMask(DisplayObject& obj, const std::string& path);

// Hidden status bars have no counterpart on the desktop.
inline void hideStatusBar() {}

// ----------------------------------------------------------------------------

Group& parentOrStage(Parent parent);

template <class T>
ObjRef<T> adopt(std::shared_ptr<T> obj, Parent parent) {
    parentOrStage(parent).insert(obj.get());
    return ObjRef<T>(obj);
}

} // namespace engine::display
