#pragma once
// Small steps on the HUD that the button router, the time freeze and the
// spirit bomb share: fades, the dark overlay, the settings record and the
// bomb's busy flag.
#include <functional>

#include "engine/core/ObjRef.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "shell/SaveRecords.h"

namespace game::level {

class level;

// A plain alpha transition (nothing for a missing object); done at its end.
void fade(const engine::ObjRef<>& obj, double alpha, double ms,
          std::function<void(engine::DisplayObject&)> done = {});
// The dark overlay back over the visible area, or off screen at x -2000.
void overlay(level& l, bool on);
// The player's record (sound, music, skills and stocks), changed in memory only.
GlobalSaveRecord& settings();
// A stock's count text shows n (nothing for a missing text).
void setCount(const engine::ObjRef<engine::Group>& text, double n);
// A frame of the HUD sheet is_lm_level_ui sized w x h at (x, y) in parent;
// null, with a log line, when the sheet lacks the frame.
engine::ObjRef<engine::DisplayObject> uiImage(const char* frame, double w, double h, double x, double y,
                                              const engine::ObjRef<engine::Group>& parent);
// A spirit bomb is falling or has burst less than 1500 ms ago.
bool bombMoving();

} // namespace game::level
