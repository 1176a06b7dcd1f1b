#pragma once
// What the skill screen draws: the panel, the avatar, the three track rows, the
// bomb row, the reset, exit and next-level controls, with every control's
// tap sent to skillTap.
#include "engine/display/Group.h"
#include "shell/ScreenServices.h"

namespace game {

// The picture over a control that its tap animates (plus, sign, cross).
struct ControlImage : engine::Component {
    engine::ObjRef<> image;
};

// Builds the screen into group and fills the fields' controls, texts and bars.
void buildSkillScreen(const engine::ObjRef<engine::Group>& group, SkillScreenFields& fields);

} // namespace game
