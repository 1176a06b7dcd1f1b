#pragma once
// The level-complete panel's layout: the bordered body with its title and
// level label, three star places, the score and best boxes, the four rows
// (time bonus, gems, freezes, skill points) with their flashes, and the side
// column of buttons. Built at y 0 of its group; the caller places the group.
#include <array>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "ingame/LevelArt.h"

namespace game::ingame {

struct StarPlace {
    engine::ObjRef<> black, flare, gold;
    double orgScale = 1;  // the gold star's built scale
};

struct TallyRow {
    engine::ObjRef<> label, value, flash;
};

enum Row { TimeRow, GemRow, FreezeRow, SkillRow };

struct CompletePanel {
    engine::ObjRef<engine::Group> group;
    engine::ObjRef<> title, levelInfo, obj_score, scoreLabel, newBest, num_highscore;
    // The best box's own label; "New Best!" takes its place, clear of the stars above.
    engine::ObjRef<> bestLabel;
    std::array<StarPlace, 3> stars;
    std::array<TallyRow, 4> rows;  // by Row
    engine::ObjRef<> scoreFlash, centreFlash;
    engine::ObjRef<> spiritExcape, GemRec, skillPointsBox;
    engine::ObjRef<> lvlMenuBut, nextLevelBut, replayBut;
};

// Builds the panel into group, its buttons routed to the level's LevelGUItap.
CompletePanel buildCompletePanel(const engine::ObjRef<engine::Group>& group, FrameArt& art, double skillPoints);

} // namespace game::ingame
