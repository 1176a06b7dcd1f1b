#pragma once
// Wisps: a flying spirit collects a wisp. A run of one colour multiplies its
// points by the run's length; the points go to the score and stay with the
// spirit (taken back if it escapes), and the wisp is drawn into the spirit.
#include "interactions/EventSeams.h"

namespace game::interactions {

class ScoreBoard;

// A spirit's run of one colour, on its halo: it lasts as long as the spirit.
struct WispRun : engine::Component {
    std::string color;
    int times = 0;
};

class Wisps {
public:
    Wisps(SeamsPtr seams, ScoreBoard& board) : seams_(std::move(seams)), board_(board) {}

    void COL_GHOSTWISP(const Obj& a, const Obj& b);
    static constexpr double kPullMs = 350;

private:
    void burst(const engine::DisplayObject& wisp);
    void pull(const Obj& wisp, const Obj& halo);

    SeamsPtr seams_;
    ScoreBoard& board_;
};

// The colour word in a wisp's name, tested green, blue, yellow; "" for none.
std::string wispColour(const std::string& name);

} // namespace game::interactions
