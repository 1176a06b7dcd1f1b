#pragma once
// Links: a chain that hangs an object from the link's fixed point or joins two
// objects, by the form of its targets (A only, A and B, B only). Each form
// makes its pivots afresh, with the end's limits, motor and reversal, and
// leaves the back-references the death and cut handlers read. A link whose
// targets are missing is not wired.
#include "engine/core/ObjRef.h"
#include "engine/physics/Joint.h"

namespace game::level {

class level;

void wireLink(level& l, const engine::ObjRef<>& link);

// Appends {link, joint} to the target's attachedLinkList.
void addLinkAttachment(const engine::ObjRef<>& target, const engine::ObjRef<>& link,
                       const engine::physics::Joint& joint);

} // namespace game::level
