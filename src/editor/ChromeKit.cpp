/*
 * Turns a ControlSpec into a display object in the given group, with its fields set, its listener
 * attached and, if asked for, itself handed to the editor's storeButtons. Listeners hold a member
 * function of the editor and not the editor itself, which is looked up at each event. A pair is
 * two such controls on one spot, with the second hidden.
 */
#include "editor/ChromeKit.h"

#include "editor/ChromeFields.h"
#include "editor/edit.h"
#include "engine/display/Display.h"
#include "engine/display/Shapes.h"
#include "shell/Game.h"

namespace game::editor {
namespace {

// The listeners find the editor when they fire, so a control that outlives
// its editor does nothing.
engine::ListenerHandle editorCall(bool (edit::*fn)(engine::Event&)) {
    return engine::makeListener([fn](engine::Event& e) {
        auto e2 = Game::current().modules.loaded<edit>();
        return e2 && ((*e2).*fn)(e);
    });
}

} // namespace

engine::ListenerHandle ChromeKit::listener(Listen how) const {
    switch (how) {
    case Listen::Tap: return editorCall(&edit::tapCb);
    case Listen::Touch: return editorCall(&edit::tochLayer);
    case Listen::Link: return editorCall(&edit::linkSettings);
    case Listen::LoadObjects: return editorCall(&edit::loadObjects);
    case Listen::None: break;
    }
    return {};
}

engine::DisplayObject& ChromeKit::add(engine::Group& group, const ControlSpec& spec) {
    namespace d = engine::display;
    // A missing sheet and an unknown frame both end as 0 here, which selects the plain box.
    const int frame = sheet_ ? sheet_->frame(spec.frame) : 0;
    engine::DisplayObject* obj = nullptr;
    if (frame > 0) {
        obj = d::newImageRect(sheet_->obj, frame, spec.size, spec.size, &group).get();
    } else {
        auto box = d::newRect(0, 0, spec.size, spec.size, &group);
        box->setFillColor(90, 90, 100);
        box->setStrokeColor(200, 200, 210);
        box->strokeWidth = 1;
        obj = box.get();
    }
    obj->x = spec.x;
    obj->y = spec.y;
    obj->id = spec.id;
    // The name is the frame asked for, even on a plain box. Callers may replace it afterwards, as
    // layerRow does.
    obj->name = spec.frame;
    obj->isVisible = !spec.hidden;
    ChromeControl& fields = obj->data<ChromeControl>();
    fields.toggle = spec.flash;
    if (spec.listen != Listen::None) {
        addObjEvent(*obj, spec.listen == Listen::Touch ? "touch" : "tap", listener(spec.listen));
    }
    if (spec.registered) edit_.storeButtons(obj);
    return *obj;
}

void ChromeKit::pair(engine::Group& group, const char* off, const char* on, const std::string& id, double x,
                     double y, bool flash, bool registered, double size) {
    add(group, {.frame = off, .id = id, .x = x, .y = y, .size = size, .flash = flash, .registered = registered});
    // The on image takes no flash flag, but it listens for taps like the off image, because
    // ControlSpec defaults to Tap.
    add(group, {.frame = on, .id = id + "on", .x = x, .y = y, .size = size, .hidden = true, .registered = registered});
}

} // namespace game::editor
