#pragma once
// The handles that editor objects of the shaped kinds carry, whether placed
// from the palette or read from a level file: a box's side tabs, a circle's
// radius handle, the listening ends of links and lines, a gear's four target
// circles and a mover's points and handle. The reader's editor views are
// filled with them when an editor visit opens.
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace game::editor {

// The shape handles of an object, by their field names.
struct ShapeHandles : engine::Component {
    engine::ObjRef<> tab_right, tab_left, tab_up, tab_down, handle_1;
};

// Four tabs of "btn-rightArrow-on" at half size, the rectangle's width / 1.4
// from its centre; false without the editor's sheet.
bool squareTabs(engine::Group& obj, engine::DisplayObject& rec);
// The radius handle right of the circle by its width / 1.2.
bool circleHandle(engine::Group& obj, engine::Circle& disc);
// The drag and pick listeners on a link's two ends.
void armLinkEnds(engine::Group& link);
// The drag listener on a line's two ends.
void armLineEnds(engine::Group& line);
// The four target circles at (+-32, +-32) from the pivot at (px, py).
void gearHandles(engine::Group& gear, double px, double py);

// The reader's editor views filled with these (kept for the visit).
void installEditorViews();

} // namespace game::editor
