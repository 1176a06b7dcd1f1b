#pragma once
// The selection handles the reader puts on editor objects: a hidden move box
// (drags the object) and move circle (turns it), and the selection fields the
// editor reads and changes. The editor's listeners (pickObject, objTouch) are
// looked up in the screen services when an event fires; with no editor loaded
// they do nothing.
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"

namespace game::leveldata {

// The selection fields of an editor object's group.
struct EditorObject : engine::Component {
    std::string pick = "locked";
    bool isFocuse = true;
    std::string mode = "move";
    std::string isMovable = "true";
    bool isLocked = false;
    bool dupe = false;  // the editor duplicated it
    engine::ObjRef<> box, moveBox, moveCircle;
};

// A move box or move circle: what a drag on it does ("box" moves, "circle" turns).
struct EditorHandle : engine::Component {
    std::string moveType;
    bool isLocked = false;
};

// The selection fields, pickObject as the group's own tap listener, and a
// move box and move circle around target (the object's main picture in
// objectGroup). A background's box is its myW x myH with an outline 2 wide.
void addEditAdorners(engine::DisplayObject& target, engine::Group& objectGroup, const std::string& name);
// The selection fields, pickObject and a move box only; the group takes the
// target's myW and myH.
void addEditBox(engine::DisplayObject& target, engine::Group& objectGroup, const std::string& name);

} // namespace game::leveldata
