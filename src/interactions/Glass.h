#pragma once
// Glass: a fully drawn glass object shatters at the first touch of any phase
// that reaches it while the level is played, and the touch goes on to the
// slash listener.
#include "interactions/EventSeams.h"

namespace game::interactions {

class ScoreBoard;

class Glass {
public:
    Glass(SeamsPtr seams, ScoreBoard& board) : seams_(std::move(seams)), board_(board) {}

    // Always false: the touch is not taken.
    bool onTouchKillSelf(const Obj& glass);

private:
    bool playing() const;
    void shatter(const Obj& glass);

    SeamsPtr seams_;
    ScoreBoard& board_;
};

} // namespace game::interactions
