#pragma once
// What the front end's screens share: the click of an accepted (or dropped)
// tap, the focus guard of the menus, plain delays, tap listeners entered in
// LG's object-listener list so that the teardown removes them, and images
// drawn from a sheet that may have failed to load.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Display.h"
#include "engine/runtime/Event.h"
#include "shell/LG.h"
#include "shell/l_localization.h"

namespace game {

// One of "click_1" to "click_3" at random, at the ui volume.
void playClick();

// The tap guard the menus, the carousel, the grids and the skill screen
// share: false while focus is set; otherwise sets it, clears it 100 ms later
// (plain timer) and gives true.
bool takeFocus();

// fn once, ms later on a plain engine timer (1 ms: the next frame).
void after(double ms, std::function<void()> fn);

// Adds a tap listener to obj that runs fn and reports the tap handled, and
// enters it in the object-listener list.
void addTap(const engine::ObjRef<>& obj, std::function<void(engine::Event&)> fn);

// Frame `frame` of the sheet at w x h in parent; absent (with nothing drawn)
// when the sheet did not load or lacks the frame, so a screen is built
// without that picture.
engine::ObjRef<engine::Image> frameImage(const std::shared_ptr<ImageSheetEntry>& sheet, const std::string& frame,
                                         double w, double h, engine::Parent parent);


// The visible area in content points: its left and top edges and its size.
struct VisibleArea {
    double left, top, W, H;
};
VisibleArea visibleArea();

} // namespace game
