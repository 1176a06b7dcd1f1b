#pragma once
// Gems: a solid body passing through a gem takes it into the gem box. The
// gem pops, flies at 400 points a second to the slot of its colour (a new
// slot for a new colour) and is counted there; it scores nothing now, the
// result tally counts each slot later.
#include "interactions/EventSeams.h"

namespace game::interactions {

class Gems {
public:
    explicit Gems(SeamsPtr seams) : seams_(std::move(seams)) {}

    void COL_GEM(const Obj& a, const Obj& b);
    // The slot (1 to 5) a gem of that colour goes to, taking a new one when
    // no slot in use holds the colour; the box's count of slots follows.
    static int chooseSlot(const std::string& colour);
    // Points per second of the flight to the box.
    static constexpr double kFlightSpeed = 400;

private:
    void pop(const Obj& gem);
    void fly(const Obj& gem);
    static void land(const Obj& gem);

    SeamsPtr seams_;
};

// The gem box's slot n (1 to 5), or null without a HUD.
engine::ObjRef<engine::Group> gemSlot(int n);

} // namespace game::interactions
