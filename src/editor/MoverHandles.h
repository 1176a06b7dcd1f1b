#pragma once
// A mover in the editor: its numbered path points, dragged in whole points
// with the path line redrawn in the mover's colour, and its handle, whose tap
// starts picking the object the mover drives (stored in targetA).
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

// On a path point and on the handle: the mover record they belong to, and
// which point (0 for the handle).
struct MoverPart : engine::Component {
    engine::ObjRef<engine::Group> myParent;
    int number = 0;
    bool focused = false;
    double x0 = 0, y0 = 0;
};

// On the mover record: its path line and handle, both in layers.
struct MoverView : engine::Component {
    engine::ObjRef<engine::Line> path;
    engine::ObjRef<engine::Group> handle;
};

class MoverHandles {
public:
    explicit MoverHandles(edit& owner) : owner_(owner) {}

    bool objMoverTouch(engine::Event& event);
    bool objMoverTap(engine::Event& event);
    bool attachMover(engine::Event& event);

private:
    edit& owner_;
};

// A numbered point of the record's colour, in layer, at x, y; listening.
engine::ObjRef<engine::Group> moverPoint(engine::Group& record, int number, engine::Group& layer, double x, double y);
// The yellow handle around point 1, in layer 6.
void moverHandle(engine::Group& record);
// The path line through the points, in the first point's layer, redrawn.
void redrawPath(engine::Group& record);
// Completes a target pick a mover handle started; false for other sources.
bool completeMoverPick(edit& owner, engine::DisplayObject& source, engine::Group& target);

} // namespace game::editor
