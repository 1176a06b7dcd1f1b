#pragma once
// Input as a player gives it: one touch phase queued for the next frame's
// input phase, delivered through real hit-testing.
#include <string>

#include "engine/harness/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"

namespace testsupport {

inline void queueTouch(engine::TestApp& app, const std::string& phase, double x, double y, long id = 0) {
    engine::InjectedInput in;
    in.kind = engine::InjectedInput::Kind::Touch;
    in.phase = phase;
    in.x = x;
    in.y = y;
    in.id = id;
    app.engine().input().push(in);
}

} // namespace testsupport
