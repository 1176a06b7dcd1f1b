#pragma once
// The red mark and the message over a friendly creature that was killed.
#include "interactions/EventSeams.h"

namespace game::interactions {

void showFriendlyMark(EventSeams& seams, const Obj& creature);

} // namespace game::interactions
