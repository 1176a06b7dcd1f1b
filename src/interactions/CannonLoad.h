#pragma once
// Cannon loading: an empty cannon takes the first moving, visible body that
// touches it, draws it into its pivot at a quarter of its size, lights its
// fuse sound and starts to swing. Firing is the level's (on a tap).
#include "interactions/EventSeams.h"

namespace game::interactions {

class ScoreBoard;

class CannonLoad {
public:
    CannonLoad(SeamsPtr seams, ScoreBoard& board) : seams_(std::move(seams)), board_(board) {}

    void COL_CANNON(const Obj& a, const Obj& b);
    static constexpr double kDrawInMs = 250, kFuseDelayMs = 800;

private:
    static bool takes(const engine::DisplayObject& cannon, const engine::DisplayObject& load);
    void drawIn(const Obj& cannon, const Obj& load);
    void loaded(const Obj& cannon, const Obj& load);

    SeamsPtr seams_;
    ScoreBoard& board_;
};

} // namespace game::interactions
