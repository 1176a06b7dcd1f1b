#pragma once
// The resize handles of collision shapes: a box's four side tabs and a
// circle's radius handle. The size follows the finger from the size the
// shape had when the drag began (no jump at the first move); a box keeps at
// least 2 points a side, a circle a radius of 1.
#include "engine/runtime/Event.h"

namespace game::editor {

class edit;

class ResizeTabs {
public:
    explicit ResizeTabs(edit& owner) : owner_(owner) {}

    bool tab_move(engine::Event& event);
    bool tab_moveCircle(engine::Event& event);

private:
    edit& owner_;
};

inline constexpr double kMinBoxSide = 2, kMinRadius = 1;

} // namespace game::editor
