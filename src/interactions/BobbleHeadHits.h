#pragma once
// Bobble-head hits: a body that hits a bobble knocks its head off. The head
// hops away every two seconds and is the part that counts and releases the
// spirit; the body vanishes without either. A hitter knocks off one head only.
#include <string>

#include "engine/runtime/Event.h"
#include "interactions/EventSeams.h"

namespace game::interactions {

class Damage;
class ScoreBoard;

class BobbleHeadHits {
public:
    BobbleHeadHits(SeamsPtr seams, ScoreBoard& board, Damage& damage)
        : seams_(std::move(seams)), board_(board), damage_(damage) {}

    // direction is "left" when the hitter moved rightwards or stood still.
    void COL_BOBBLEHEAD(const Obj& a, const Obj& b, const std::string& direction);
    // The head leaves its body: marked off and dead, its body releasing no
    // spirit; one frame later the pivot goes, the head is tracked, its hop is
    // armed and the body is killed (killer credited with it).
    void knockOff(const Obj& head, const std::string& hopDir, const Obj& killer);
    // Each hop's upward push: -40 by the level's zoom against the camera's.
    static double hopStrength();
    static constexpr double kHopWaitMs = 2000;

private:
    void detach(const Obj& head, const Obj& killer);

    SeamsPtr seams_;
    ScoreBoard& board_;
    Damage& damage_;
};

} // namespace game::interactions
