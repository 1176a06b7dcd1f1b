#pragma once
// What the editor's pop-ups share: their group over the chrome with a rounded
// panel, buttons drawn from the editor's grabber sheet ("editorSprites") at
// half the size they are drawn, with their tap listener recorded, the press
// flash of a button's "on" image, a value shown in a black box, and the
// closing that takes a pop-up apart last control first.
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/runtime/Event.h"

namespace game::editor {

inline constexpr double kPopupFlashMs = 150;

// A pop-up group named "tile_pop_dis" (the name every editor pop-up has, so
// none is ever looked up by it) in the editor's display, holding a w x h
// rounded panel centred on the content centre.
engine::ObjRef<engine::Group> newPopup(double w, double h);

struct PopupButton {
    std::string frame;  // with ".png"
    std::string id;
    double x = 0, y = 0;
    bool flash = false, hidden = false;
    double xScale = 1;  // -1 mirrors the picture
};

// The button at half its frame's size, or null when the sheet lacks the frame.
engine::DisplayObject* grabButton(engine::Group& pop, const PopupButton& spec, const engine::ListenerHandle& tap);
// A step button and its hidden "on" image (id + "on") at one spot; the button flashes.
void popupStepPair(engine::Group& pop, const std::string& offFrame, const std::string& onFrame, const std::string& id,
                   double x, double y, const engine::ListenerHandle& tap, double xScale = 1);

// A control marked to flash hides and shows its sibling of id + "on" for
// 150 ms; either may be gone by then.
void flashPopupControl(engine::DisplayObject& control);
// The same flash for ms (the bars' buttons flash for 200).
void flashOnImage(engine::DisplayObject& control, double ms);

// A text centred on (x, y) over a black w x h box.
engine::ObjRef<engine::Text> valueBox(engine::Group& pop, double x, double y, double w, double h,
                                      const std::string& text, double size = 10);
// A text centred on (x, y), in a colour.
engine::ObjRef<engine::Text> popupLabel(engine::Group& pop, const std::string& text, double x, double y, double size,
                                        double r = 255, double g = 255, double b = 255);

// Removes the pop-up's controls from the last to the first, each with its
// recorded listener, then the group.
void closePopup(engine::Group& pop);

} // namespace game::editor
