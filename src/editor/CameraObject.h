#pragma once
// A tap on one of a palette camera's ten counters: the shown number stepped
// and the camera field it stands for written. False for any other control.
#include "engine/display/DisplayObject.h"

namespace game::editor {

bool cameraCounterTap(engine::DisplayObject& control);

} // namespace game::editor
