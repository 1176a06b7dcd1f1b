/*
 * Makes editor objects selectable and gives them hidden handles to drag. Both public functions
 * first reset the group's selection state and install the tap listener, then size the handles from
 * what is currently on display. Callers should therefore fill in the fields that affect the box,
 * objType and isLine, beforehand and change selection fields such as pick afterwards.
 */
#include "leveldata/EditAdorners.h"

#include <algorithm>

#include "engine/display/Display.h"
#include "leveldata/LevelObject.h"
#include "shell/ScreenServices.h"

namespace game::leveldata {
namespace {

namespace d = engine::display;

constexpr double kHandleAlpha = 0.5;
// The limit applies to half the width and half the height before the margin is added.
constexpr double kCircleLimit = 150, kCircleMargin = 10;

// Calls one of the editor's listeners, when an editor is registered.
engine::ListenerFn editorListener(bool (EditorHooks::*hook)(engine::Event&)) {
    // The listener keeps just the member pointer and finds the editor at the time of the event, so
    // handles outlive a change of editor.
    return [hook](engine::Event& e) {
        auto& slot = screenServices().editorHooks;
        auto hooks = slot ? slot.get() : nullptr;
        return hooks && ((*hooks).*hook)(e);
    };
}

void markSelectable(engine::Group& group, const std::string& name) {
    group.name = name;
    // Starts from fresh defaults, dropping any earlier selection state and handle references.
    group.data<EditorObject>() = EditorObject{};
    group.slots["tap"] = editorListener(&EditorHooks::pickObject);
    // The group listens to itself, and the tap is answered by the slot set above.
    group.addEventListener("tap", engine::ObjRef<>(&group));
}

// A hidden, half-transparent yellow outline centred on the target.
template <class Shape>
void styleHandle(Shape& handle, const engine::DisplayObject& target, const std::string& name, const char* moveType,
                 double strokeWidth) {
    handle.setFillColor(0, 0, 0, 0);
    handle.setStrokeColor(255, 255, 0);
    handle.strokeWidth = strokeWidth;
    handle.alpha = kHandleAlpha;
    handle.x = target.x;
    handle.y = target.y;
    handle.isVisible = false;
    handle.isHitTestable = true;  // hidden until the editor selects the object, yet it can be dragged
    handle.name = name;
    handle.template data<EditorHandle>().moveType = moveType;
    handle.addEventListener("touch", engine::makeListener(editorListener(&EditorHooks::objTouch)));
}

engine::ObjRef<engine::Rect> moveBox(engine::Group& group, const engine::DisplayObject& target,
                                     const std::string& name, double w, double h, double strokeWidth) {
    auto box = d::newRect(0, 0, w, h, &group);
    styleHandle(*box, target, name, "box", strokeWidth);
    EditorObject& sel = group.data<EditorObject>();
    sel.moveBox = box;
    return box;
}

} // namespace

void addEditAdorners(engine::DisplayObject& target, engine::Group& objectGroup, const std::string& name) {
    markSelectable(objectGroup, name);
    const double w = target.contentWidth(), h = target.contentHeight();
    // A group without level fields, or with no objType yet, is treated as an ordinary object.
    const LevelObject* fields = objectGroup.findData<LevelObject>();
    const bool background = fields && fields->objType.asText() && *fields->objType.asText() == "backgrounds";
    auto box = background ? moveBox(objectGroup, target, name, fields->myW.numberOr(0), fields->myH.numberOr(0), 2)
                          : moveBox(objectGroup, target, name, w + 5, h + 5, 1);
    // The larger half side, capped, plus the margin: 100 by 40 gives 60, and anything 300 or more
    // on one side gives 160.
    const double radius = std::max(std::min(w / 2, kCircleLimit), std::min(h / 2, kCircleLimit)) + kCircleMargin;
    auto circle = d::newCircle(0, 0, radius, &objectGroup);
    styleHandle(*circle, target, name, "circle", 1);
    EditorObject& sel = objectGroup.data<EditorObject>();
    // box and moveBox refer to the same rectangle here; addEditBox sets moveBox alone.
    sel.box = box;
    sel.moveCircle = circle;
}

void addEditBox(engine::DisplayObject& target, engine::Group& objectGroup, const std::string& name) {
    markSelectable(objectGroup, name);
    LevelObject& fields = objectGroup.data<LevelObject>();
    // A target without fields of its own leaves the group's myW and myH untouched.
    if (const LevelObject* own = target.findData<LevelObject>()) {
        fields.myW = own->myW;
        fields.myH = own->myH;
    }
    const double w = objectGroup.contentWidth(), h = objectGroup.contentHeight();
    const bool link = fields.objType.asText() && *fields.objType.asText() == "link";
    if (fields.isLine) {
        auto box = moveBox(objectGroup, target, name, w / 2, h / 3, 1);
        // Shifts the box along the line from the guide's own position: a guide 120 wide moves it
        // by 50.
        box->x += target.contentWidth() / 2.4;
    } else if (link) {
        // A link's box is lower than the link itself: a height of 60 gives 35.
        moveBox(objectGroup, target, name, w + 5, h - 25, 1);
    } else {
        moveBox(objectGroup, target, name, w + 5, h + 5, 1);
    }
}

} // namespace game::leveldata
