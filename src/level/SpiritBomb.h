#pragma once
// The spirit bomb: bought with skill points, dropped from the pause panel.
// It falls from the top edge to the centre of the screen and bursts, killing
// every enemy and jumper creature still fully in view. Its trail and burst
// emitters are made once per level and reused by later bombs.
#include "engine/particles/ParticleType.h"

namespace game::level {

class level;

// "bomb": panel item 5 folds the panel and opens the bomb pop-up.
void bombItem(level& l);
// "bombexit": the pop-up's cancel (the back key in "spiritBomb").
void bombExit(level& l);
// "usebomb": the pop-up's confirm drops a bomb.
void useBomb(level& l);

// The fall from screen origin y to the content centre, before the manager's factor.
double bombFallMs(double originY);

// The particle types of the trail ("bomb_in") and of the burst ("B_BURST",
// "HALO", "STAR"); zoom is the level's x scale, highRes the high-resolution art.
engine::particles::ParticleTypeDef bombTrailType();
engine::particles::ParticleTypeDef bombBurstType(double zoom, bool highRes);
engine::particles::ParticleTypeDef bombHaloType();
engine::particles::ParticleTypeDef bombStarType();

} // namespace game::level
