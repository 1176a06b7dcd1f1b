#pragma once
// Links: one stretched chain (or bamboo rope) picture from end A to end B,
// chosen among sixteen drawn lengths. In play it has its body, its rivets,
// the fixed anchor of a link not held at both ends and the settings of both
// end joints, which the link wiring reads; in the editor a group with the
// chain, a guide line and the end handles.
#include "leveldata/KindBuilders.h"

namespace game::leveldata {

Built buildLink(LevelRecord& record, const BuildContext& context);

// The chain frame for a link of length L: one more than the unit heights h1
// that fit, 1 to 16; base art (whose frames are shorter) two fewer, and at
// least 1, so that a short link is a chain on every screen.
int linkFrame(double length, double unitHeight, bool baseArt);

// The link's rotation: the angle from B to A in degrees rounded up, plus 90,
// so that a chain hanging straight down from A stands at 0.
double linkAngle(double ax, double ay, double bx, double by);

// The joint settings a link takes where its record holds "f".
void linkJointDefaults(LevelRecord& record);

} // namespace game::leveldata
